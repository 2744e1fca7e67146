#pragma once
// Hears of each input, at its session time, just before the session hands
// it to the console, of each setting of the wall clock, of each stored value
// another copy of the program changed, and of what the player does that
// changes no console state. The game's session recorder listens, and writes it down as a line
// of the headless driver's script. A listener only observes: the time is the
// session's (session/session.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace vq {

class InputListener {
public:
    virtual ~InputListener() = default;

    virtual void pressButton(std::int64_t at, El button, MouseButton b) = 0;
    virtual void releaseButton(std::int64_t at, El button, MouseButton b) = 0;
    virtual void keyDown(std::int64_t at, KeyLetter key) = 0;
    virtual void keyUp(std::int64_t at, KeyLetter key) = 0;
    // After PLAY, with the sound mode selected and the samples that did not
    // load; unless the console started, the program is ending.
    virtual void played(std::int64_t at, std::optional<SoundMode> mode, bool started,
                        const std::vector<Sample>& missing) = 0;
    // Before ACCEPT of the keys dialog takes the letters of the positions'
    // lists (none where a list has nothing selected).
    virtual void keysAccepted(std::int64_t at, const ByPosition<KeyLetter>& letters) = 0;
    virtual void resetHiscores(std::int64_t at) = 0;

    enum class Ending { Close, Exit, StartWindowClosed, Other };
    // Before the program ends; Close before the console's close handling.
    virtual void ending(std::int64_t at, Ending how) = 0;

    // The wall clock was set anew at session time `at`, to read `time`.
    virtual void clockSet(std::int64_t at, TimeOfDay time) = 0;

    // At session time `at`, just before an input, the console read `name`
    // again and took `text`, which another copy of the program stored.
    virtual void settingStored(std::int64_t at, std::string_view name, const std::string& text) = 0;

    // A window drag, the about box, a document: no console state changes.
    virtual void note(std::int64_t at, std::string_view what) = 0;
};

}  // namespace vq
