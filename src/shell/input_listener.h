#pragma once
// Hears of each input just before the shell hands it to the console, and of
// what the player does that changes no console state. The session recorder
// listens: it gives each input its session time and, when recording, writes
// it down as a line of the headless driver's script.

#include <array>
#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace vq {

class InputListener {
public:
    virtual ~InputListener() = default;

    virtual void pressButton(El button, MouseButton b) = 0;
    virtual void releaseButton(El button, MouseButton b) = 0;
    virtual void keyDown(std::uint16_t key) = 0;
    virtual void keyUp(std::uint16_t key) = 0;
    // After PLAY, with the sound mode shown; unless the console started, the
    // program is ending.
    virtual void played(std::string_view mode, bool started) = 0;
    // Before ACCEPT of the keys dialog takes the letters of lists 1..4
    // (none where a list has nothing selected).
    virtual void keysAccepted(const ByPosition<KeyLetter>& letters) = 0;
    virtual void resetHiscores() = 0;

    enum class Ending { Close, Exit, StartWindowClosed, Other };
    // Before the program ends; Close before the console's close handling.
    virtual void ending(Ending how) = 0;

    // A window drag, the about box, a document: no console state changes.
    virtual void note(std::string_view what) = 0;
};

}  // namespace vq
