#pragma once
// A gamepad's buttons as the game knows them, what each stands for on the
// console, and which of the pads' presses and releases reach the console.
//
// The console has two buttons on each side, upper and lower; a pad's
// shoulder buttons and triggers sit the same way. A position button stands
// for the key of its position (the letter the keys dialog set), so it
// presses and releases that key exactly as the keyboard does; Start, Back
// and West stand for the console buttons Game A, Game B and Time, pressed
// and released as with the left mouse button.

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "console/key_letter.h"
#include "console/layout.h"
#include "console/position.h"

namespace vq {

// A standard pad's buttons, the face buttons by their place (an Xbox pad's
// A, B, X, Y are South, East, West, North). The triggers count as buttons
// once pulled past a threshold.
enum class PadButton : std::uint8_t {
    South, East, West, North,
    Back, Guide, Start,
    LeftStick, RightStick,
    LeftShoulder, RightShoulder,
    LeftTrigger, RightTrigger,
    DPadUp, DPadDown, DPadLeft, DPadRight,
};

// What a pad button stands for: the key of a position, or a console button.
using PadTarget = std::variant<Position, El>;

// The default mapping, mirroring the console: shoulders upper, triggers
// lower; for a pad held the other way the D-pad's up and left and the face
// buttons North and East; Start, Back and West for Game A, Game B and Time.
// Nothing for any other button.
std::optional<PadTarget> padTarget(PadButton button);

// The button's name in the README's words, for messages and tests.
std::string_view padButtonName(PadButton button);

// An input of the console that pads make.
struct PadInput {
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp };
    Kind kind;
    KeyLetter key;            // KeyDown, KeyUp
    El button = El::Im_Base;  // ButtonDown, ButtonUp
    friend bool operator==(const PadInput&, const PadInput&) = default;
};

// Which presses and releases of the pads reach the console. A key or a
// console button is held while any pad button standing for it is: it goes
// down with the first of them and up with the last, as a key of one
// keyboard, whichever pads they are on. A key keeps the letter it went down
// with until it comes up, even if the keys change meanwhile.
class PadPresses {
public:
    // `keys`: each position's letter now (Console::keyOf); a position
    // without one makes no input, as on the keyboard.
    std::optional<PadInput> press(int pad, PadButton button, const ByPosition<KeyLetter>& keys);
    std::optional<PadInput> release(int pad, PadButton button);
    // A pad gone: whatever only it held comes up.
    std::vector<PadInput> releasePad(int pad);
    // The console without the keyboard: everything comes up.
    std::vector<PadInput> releaseAll();

    // The key a keyboard would repeat: the last one that went down, while
    // it is held.
    std::optional<KeyLetter> repeatingKey() const { return repeating_; }

private:
    struct Held {
        int pad;
        PadButton button;
        PadInput down;  // what went down, or would have if already held
    };
    bool holds(const PadInput& down) const;
    std::optional<PadInput> letGo(std::vector<Held>::iterator at);

    std::vector<Held> held_;
    std::optional<KeyLetter> repeating_;
};

}  // namespace vq
