#pragma once
// One session of the program: the console, the start window's and the keys
// dialog's logic, and every input of the player on its way to them. Every
// front end drives the program through it alone: the Qt windows of the game,
// and the headless driver that replays a script on virtual time. A session
// creates everything in the order the console needs, gives each input its
// session time (TimerFacility::beginInput), tells the observer (a recorder)
// of it at that time, hands it to the console or the dialog that decides it,
// and tells the front end which elements changed, to repaint. Timer ticks
// come through it too, and the observer hears through it when the wall
// clock is set anew.
//
// Another copy of the program may store a best score, or reset them, while
// this one runs: before a game button's press or release the console reads
// them again, and the observer hears of each value that changed, before the
// input itself, so that a replay reads the same. At the end, whatever the
// settings store could not store yet gets a last try.
//
// Plain C++ on the console's ports, like the console itself.

#include <bitset>
#include <functional>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "dialogs/key_choice.h"
#include "dialogs/sound_choice.h"
#include "session/input_listener.h"

namespace vq {

class Session {
public:
    using Changes = std::bitset<kElementCount>;

    explicit Session(const Ports& ports);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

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
    // A key: a letter's, or none for any other. Anything that presses a
    // position's key (a gamepad) comes here as that key's letter.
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
    // The four letters picked in turn, then ACCEPT; a clash leaves ACCEPT
    // disabled, and the dialog is closed without it. True when accepted.
    bool chooseKeys(const ByPosition<KeyLetter>& letters);

    // --- the menu ---
    void resetHiscores();

    // What the player did that changes no console state, for the record.
    void note(std::string_view what);
    // The end of the program. Close runs the console's close handling first;
    // all but Other, which the program's own end reports, end it.
    void end(InputListener::Ending how);

    // The facility's tick, at its due time.
    void tick(TimerId id);

    const Console& console() const { return console_; }
    const SoundChoice& startChoice() const { return startChoice_; }
    const KeyChoice& keyChoice() const { return keyChoice_; }

private:
    friend class ConsoleProbe;  // tests set the console up directly

    std::int64_t begin();
    void followStore(std::int64_t at, El button);
    void changed();
    std::vector<Sample> samplesMissing() const;

    TimerFacility& timeline_;
    SoundLibrary& sound_;
    SettingsStore& settings_;
    Desktop& desktop_;
    Console console_;
    SoundChoice startChoice_;
    KeyChoice keyChoice_;
    InputListener* observer_ = nullptr;
    std::function<void(const Changes&)> repaint_;
};

}  // namespace vq
