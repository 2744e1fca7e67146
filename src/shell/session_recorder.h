#pragma once
// Records a session of the real program as a script of the headless driver
// (tools/console-sim, script/script.h), which replays it on virtual time to
// the same state, event for event: the settings as read at start, `start`,
// the clock, the sound choice, and every input to the console with `wait`
// lines between, each at the session time the session gave it
// (session/session.h), and the best scores another copy of the program
// stored meanwhile as `settings` lines at the time the console took them.
// What changes no console state goes in as `#` comments.
// At the end come a `dump`, the ending command, and the real program's final
// state as comments. Each event reaches the file before the program goes on,
// so a crash or a kill leaves a usable script.
//
// A recording costs the player nothing: it never goes onto the settings
// file or the files beside it, it never blocks, and a write that fails is
// reported once on standard error, after which the game goes on unrecorded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/host.h"
#include "session/input_listener.h"
#include "session/session.h"
#include "shell/qt_timers.h"

namespace vq {

class SessionRecorder : public InputListener {
public:
    // Reads the settings at once, so it must come before the session's
    // console writes any; writes nothing before open(). `session` is read
    // only at the end, `timeline` only for how late its ticks came. It hears
    // of the inputs once the session has it as its observer.
    SessionRecorder(const QtTimers& timeline, const SettingsStore& settings, const Session& session);
    ~SessionRecorder() override;

    // Why `path` must not take a recording: it is the settings file at
    // `settingsPath` (or where a link leads to it), its lock or one of its
    // set-aside copies. Nothing when it may.
    static std::optional<std::string> refusal(const std::string& path, const std::string& settingsPath);
    // Starts the recording in `path`, replacing a file there. Refused, with
    // the reason, when it cannot be opened for writing, or when it is
    // neither a file, a character device nor a pipe that something reads.
    // Never waits for a reader.
    std::optional<std::string> open(const std::string& path);
    bool recording() const;

    void pressButton(std::int64_t at, El button, MouseButton b) override;
    void releaseButton(std::int64_t at, El button, MouseButton b) override;
    void keyDown(std::int64_t at, KeyLetter key) override;
    void keyUp(std::int64_t at, KeyLetter key) override;
    void played(std::int64_t at, std::optional<SoundMode> mode, bool started,
                const std::vector<Sample>& missing) override;
    void keysAccepted(std::int64_t at, const ByPosition<KeyLetter>& letters) override;
    void resetHiscores(std::int64_t at) override;
    void ending(std::int64_t at, Ending how) override;
    void clockSet(std::int64_t at, TimeOfDay time) override;
    void settingStored(std::int64_t at, std::string_view name, const std::string& text) override;
    void note(std::int64_t at, std::string_view what) override;
    // A tick due at `at` that the machine let come `lateMs` late: one of
    // QtTimers::kLateMs or more goes in as the comment "tick due @AT came
    // LATE ms late" where the script stands, so that what the tick did (a
    // sound, say) can be placed at its real time.
    void tickCame(std::int64_t at, std::int64_t lateMs);

private:
    class File;

    void write(std::int64_t at, const std::vector<std::string>& lines);
    void waitUntil(std::string& text, std::int64_t at);
    std::vector<std::string> finalState(std::int64_t at) const;

    const QtTimers& timeline_;
    const Session& session_;
    std::vector<std::string> settingsLines_;     // as read at start
    std::unique_ptr<File> out_;
    std::int64_t written_ = 0;                   // session time the script has reached
    struct ClockSetting {
        std::int64_t at;
        TimeOfDay time;
    };
    std::vector<ClockSetting> clocks_;           // settings of the clock not yet written
    bool ended_ = false;
};

}  // namespace vq
