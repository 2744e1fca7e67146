#pragma once
// The program without windows: the session (session/session.h) on virtual
// time, with an outside world that reports every call as a line
// "@TIME what". The headless driver and the core tests run it.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes.h"
#include "session/session.h"

namespace vq::sim {

class Program {
public:
    explicit Program(std::ostream& out);

    // The outside world: the settings stored (before start, or later by
    // another copy of the program), the samples that will not load, whether
    // settings writes fail.
    void presetSetting(const std::string& name, const std::string& text) { settings_.preset(name, text); }
    void setMissing(const std::string& stem) { sound_.missing.insert(stem); }
    void setFailingWrites(bool fail) { settings_.failWrites = fail; }
    // The store itself, as the console reads and writes it.
    MemorySettings& settings() { return settings_; }
    // The desktop's clock reads this from now on.
    void setClock(int hour, int minute, int second) { clock_.set(hour, minute, second); }

    // Every input goes through the session.
    Session& session() { return session_; }
    const Console& console() const { return session_.console(); }

    // Moves virtual time on by `ms`, delivering the ticks due meanwhile.
    void wait(std::int64_t ms);
    // Called after every tick that wait() delivers, for checks between events.
    void setAfterTick(std::function<void(TimerId)> check) { afterTick_ = std::move(check); }
    // The five lines of the console's state, or only the fields named (see
    // console/state_dump.h).
    void dump(const std::vector<std::string>& fields = {});

    bool ended() const { return desktop_.ended; }
    int settingsChanges() const { return settings_.changes; }
    std::int64_t now() const { return timers_.now(); }

private:
    void line(const std::string& text);

    std::ostream& out_;
    VirtualTimers timers_;
    VirtualWallClock clock_;
    MemorySettings settings_;
    RecordingSound sound_;
    RecordingDesktop desktop_;
    Session session_;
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
