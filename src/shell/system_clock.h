#pragma once
// The desktop's local time of day, as the console reads it: on the session's
// time line (shell/qt_timers.h), so that a tick handled late reads the time
// it fell due at, and a replay on virtual time reads the very same. It starts
// from the whole second at session time 0. When the desktop's clock jumps (a
// suspended machine wakes, daylight saving time, a clock set by hand), it
// follows from the next whole second on.

#include <cstdint>
#include <functional>
#include <vector>

#include "console/host.h"
#include "shell/qt_timers.h"

namespace vq {

class SystemClock : public WallClock {
public:
    explicit SystemClock(const QtTimers& timeline);

    TimeOfDay now() const override;

    // Reads `timeOfDayMs` (ms since midnight, a whole second) at session time
    // `at`, and the time since from then on; the first of them is at 0.
    struct Setting {
        std::int64_t at;
        std::int64_t timeOfDayMs;
    };
    // Told of each jump the clock follows.
    void onSet(Set told) override { onJump_ = std::move(told); }

    // Further apart than this, the desktop's clock has jumped.
    static constexpr std::int64_t kJumpMs = 2000;

private:
    void followJump() const;

    const QtTimers& timeline_;
    // A setting holds for reads after its time (at time 0 for reads at 0 too),
    // so that every event of one millisecond reads one time.
    mutable std::vector<Setting> settings_;
    Set onJump_;
};

}  // namespace vq
