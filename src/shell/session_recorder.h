#pragma once
// Records a session of the real program as a script of the headless driver
// (tools/console-sim), which replays it on virtual time to the same state,
// event for event: the settings as read at start, `start`, the clock, the
// sound choice, and every input to the console with `wait` lines between,
// each at its session time (shell/qt_timers.h). What changes no console
// state goes in as `#` comments. At the end come a `dump`, the ending
// command, and the real program's final state as comments: "# " and each
// line that the `dump` prints. Each event reaches the file before the program
// goes on, so a crash or a kill leaves a usable script.
//
// Without a file it records nothing, but still gives every input its
// session time, so that a session runs alike whether recorded or not.

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/settings.h"
#include "shell/input_listener.h"
#include "shell/qt_timers.h"
#include "shell/system_clock.h"
#include "console/host.h"

namespace vq {

class SessionRecorder : public InputListener {
public:
    // Reads the settings at once, so it must come before the console does.
    // `console` is read only at the end; `sound` is what the console plays
    // through, watched via sound() for samples that fail to load.
    SessionRecorder(QtTimers& timeline, SystemClock& clock, const SettingsStore& settings, SoundLibrary& sound,
                    const Console& console, const std::string& path);
    ~SessionRecorder() override;

    bool recording() const { return out_ != nullptr; }
    SoundLibrary& sound();

    void pressButton(El button, MouseButton b) override;
    void releaseButton(El button, MouseButton b) override;
    void keyDown(std::uint16_t key) override;
    void keyUp(std::uint16_t key) override;
    void played(std::string_view mode, bool started) override;
    void keysAccepted(const ByPosition<KeyLetter>& letters) override;
    void resetHiscores() override;
    void ending(Ending how) override;
    void note(std::string_view what) override;

    // The line that comes before the final state's comments.
    static constexpr std::string_view kFinalStateHeading = "# final state of the recorded program:";

private:
    class WatchedSound;

    void input(const std::string& line);
    void write(std::int64_t at, std::string_view line);
    void waitUntil(std::int64_t at);
    void writeFinalState(std::int64_t at);

    QtTimers& timeline_;
    const Console& console_;
    std::unique_ptr<WatchedSound> sound_;
    std::unique_ptr<std::ofstream> out_;
    std::int64_t written_ = 0;                   // session time the script has reached
    std::vector<SystemClock::Setting> clocks_;   // jumps of the clock not yet written
    bool ended_ = false;
};

}  // namespace vq
