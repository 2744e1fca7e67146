#pragma once
// The one way from the windows to the console. Every input of the player
// (a console button, a position key, a drag of the picture, PLAY, ACCEPT, a
// menu command, the end of the program) and every timer tick comes here:
// the session gives an input its session time (shell/qt_timers.h), tells the
// observer (the recorder) of it at that time, hands it to the console or the
// dialog that decides it, and gives the windows the elements that changed,
// to repaint. The windows only turn Qt events into these calls, and read the
// console through a const reference: the time, the record and the repaint
// cannot be forgotten by a window.

#include <bitset>
#include <cstdint>
#include <functional>
#include <string_view>

#include "console/console.h"
#include "dialogs/key_choice.h"
#include "dialogs/sound_choice.h"
#include "shell/input_listener.h"
#include "shell/qt_timers.h"

namespace vq {

class Session {
public:
    using Changes = std::bitset<kElementCount>;

    // `timeline` gives inputs their time and delivers ticks to tick().
    Session(Console& console, Desktop& desktop, QtTimers& timeline);

    // Hears of every input at its time, before the console takes it.
    void setObserver(InputListener* observer) { observer_ = observer; }
    // Told of the elements each input or tick changed.
    void onChanges(std::function<void(const Changes&)> repaint) { repaint_ = std::move(repaint); }

    // The creation events, in the order the console needs them: the console
    // window's (reads the keys and high scores, writes the keys back, lights
    // every segment), the start window's (selects the stored sound mode) and
    // the keys dialog's.
    void create();

    // --- the console window ---
    void pressButton(El button, MouseButton b);
    void releaseButton(El button, MouseButton b);
    void keyDown(KeyLetter key);
    void keyUp(KeyLetter key);
    // A press on the picture, at (x, y) in the pressed element: the start of a drag.
    void grabPicture(MouseButton b, int x, int y);

    // --- the start window ---
    void chooseSound(std::optional<SoundMode> mode);
    // PLAY; true when the console started, else the program is ending.
    bool play();

    // --- the keys dialog ---
    void pickKey(Position position, KeyLetter letter);
    void acceptKeys();
    // Closed without ACCEPT: the lists go back to the keys in use.
    void cancelKeys();

    // --- the menu ---
    void resetHiscores();

    // What the player did that changes no console state, for the record.
    void note(std::string_view what);
    // Before the program ends; on Close the console's close handling runs.
    void end(InputListener::Ending how);

    // The facility's tick, at its due time.
    void tick(TimerId id);

    const Console& console() const { return console_; }
    const SoundChoice& startChoice() const { return startChoice_; }
    const KeyChoice& keyChoice() const { return keyChoice_; }

private:
    std::int64_t begin();
    void changed();

    Console& console_;
    QtTimers& timeline_;
    SoundChoice startChoice_;
    KeyChoice keyChoice_;
    InputListener* observer_ = nullptr;
    std::function<void(const Changes&)> repaint_;
};

}  // namespace vq
