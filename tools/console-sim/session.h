#pragma once
// The whole program without windows: the console, the start window and the
// keys dialog on virtual time, with every outside call reported as a line.
// The headless driver and the scenario tests both run it.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "dialogs/key_choice.h"
#include "dialogs/sound_choice.h"
#include "fakes.h"

namespace vq::sim {

class Session {
public:
    explicit Session(std::ostream& out);

    // Before start.
    void presetSetting(const std::string& name, const std::string& text) { settings_.preset(name, text); }
    void setMissing(const std::string& stem) { sound_.missing.insert(stem); }
    void setFailingWrites(bool fail) { settings_.failWrites = fail; }

    void start();
    void setClock(int hour, int minute, int second) { clock_.set(hour, minute, second); }
    void play(SoundMode mode);
    void press(El button, MouseButton b) { console_.pressButton(button, b); }
    void release(El button, MouseButton b) { console_.releaseButton(button, b); }
    void keyDown(KeyLetter key) { console_.FormKeyDown(key); }
    void keyUp(KeyLetter key) { console_.FormKeyUp(key); }
    void wait(std::int64_t ms);
    // Called after every tick that wait() delivers, for checks between events.
    void setAfterTick(std::function<void(TimerId)> check) { afterTick_ = std::move(check); }
    // The five lines of the console's state, or only the fields named (see
    // console/state_dump.h).
    void dump(const std::vector<std::string>& fields = {});
    void resetHiscores();
    // Opens the keys dialog, picks four letters and presses ACCEPT. With a
    // clash ACCEPT stays disabled, and the dialog is closed without it.
    void keys(const ByPosition<KeyLetter>& letters);
    void close();
    void exit();

    bool ended() const { return desktop_.ended; }
    int settingsChanges() const { return settings_.changes; }
    std::int64_t now() const { return timers_.now(); }
    Console& console() { return console_; }
    const KeyChoice& keysDialog() const { return keysDialog_; }
    const SoundChoice& startWindow() const { return startWindow_; }

private:
    void line(const std::string& text);

    std::ostream& out_;
    VirtualTimers timers_;
    VirtualWallClock clock_;
    MemorySettings settings_;
    RecordingSound sound_;
    RecordingDesktop desktop_;
    Console console_;
    SoundChoice startWindow_;
    KeyChoice keysDialog_;
    std::function<void(TimerId)> afterTick_;
};

// Runs a script of commands; returns the exit code (0, or 2 after a bad line,
// which is reported on `err`).
int runScript(std::istream& in, std::ostream& out, std::ostream& err);

// Replays a recording of the real program (its text; `name` for messages)
// and compares the state the replay ends in with the one recorded. Prints
// "identical" (0) or the first difference (1); 2 when there is nothing to
// compare, with the reason on `err`.
int checkReplay(const std::string& recording, const std::string& name, std::ostream& out, std::ostream& err);

}  // namespace vq::sim
