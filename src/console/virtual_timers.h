#pragma once
// A timer facility in exact virtual milliseconds. A countdown started at t
// with interval i falls due at t + i; a tick at T starts the next countdown
// at T unless its handler re-timed the timer. Ticks due in the same
// millisecond are delivered in timer order, skipping any timer that an
// earlier handler of that millisecond stopped or re-timed.
//
// The headless driver runs it on virtual time alone; the game runs it on the
// real clock (shell/qt_timers.h), so both deliver the same ticks in the same
// order for the same inputs at the same times.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "console/timers.h"

namespace vq {

class VirtualTimers : public TimerFacility {
public:
    using Tick = std::function<void(TimerId)>;

    void start(TimerId id, int ms) override;
    void stop(TimerId id) override;
    // Virtual time is delivered tick by tick: nothing is ever overdue.
    std::int64_t beginInput() override { return now_; }

    std::int64_t now() const { return now_; }
    // Moves virtual time forward by `ms`, delivering every tick that falls
    // due up to and including the new time.
    void advance(std::int64_t ms, const Tick& tick);
    bool running(TimerId id) const { return due_[static_cast<int>(id)].has_value(); }
    // When the next tick falls due; nothing while every timer is stopped.
    std::optional<std::int64_t> earliestDue() const;

private:
    struct Countdown {
        std::int64_t due;
        int interval;
    };
    std::int64_t now_ = 0;
    std::array<std::optional<Countdown>, kTimerCount> due_{};
    std::array<std::uint64_t, kTimerCount> generation_{};
};

}  // namespace vq
