#pragma once
// Turns the pads' buttons into the session's inputs: a position button
// into the press and release of its position's key, Start, Back and West
// into those of Game A, Game B and Time with the left mouse button. The
// pads drive the console as the keyboard does, only while the console
// window has the keyboard: what they hold is let go when it loses it, and a
// held position button repeats its key as a held key does.
//
// The pad module calls from a thread of its own; every call is handed to
// the window's thread, which alone reaches the session.

#include <QObject>
#include <QTimer>
#include <optional>
#include <string>

#include "input/pad_buttons.h"
#include "pad/module/pad_module.h"
#include "session/session.h"

namespace vq {

class ConsoleWindow;

class GamepadInput final : public QObject, public PadListener {
public:
    // How long a held position button waits before it repeats, as a key on
    // most desktops; it then repeats at the desktop's rate.
    static constexpr int kRepeatDelayMs = 500;

    GamepadInput(Session& session, ConsoleWindow& console);

    // Any thread.
    void padConnected(int pad, const std::string& name) override;
    void padButton(int pad, PadButton button, bool down) override;
    void padDisconnected(int pad) override;
    // Written to standard error at once.
    void padProblem(const std::string& line) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void button(int pad, PadButton button, bool down);
    void deliver(const PadInput& input);
    void letGoAll();
    void followRepeat();
    void repeat();
    bool consoleHasKeyboard() const;
    ByPosition<KeyLetter> keys() const;

    Session& session_;
    ConsoleWindow& console_;
    PadPresses presses_;
    QTimer repeat_;
    std::optional<KeyLetter> repeating_;
};

}  // namespace vq
