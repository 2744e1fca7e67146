/*
 * Runs countdowns on a counter of virtual milliseconds. start() and stop() edit the table of due
 * times, while advance() jumps from one due time to the next and calls a handler that may itself
 * start or stop timers.
 */
#include "console/virtual_timers.h"

namespace vq {

void VirtualTimers::start(TimerId id, int ms) {
    const int i = static_cast<int>(id);
    due_[i] = Countdown{now_ + ms, ms};
    ++generation_[i];
}

void VirtualTimers::stop(TimerId id) {
    const int i = static_cast<int>(id);
    due_[i].reset();
    ++generation_[i];
}

std::optional<std::int64_t> VirtualTimers::earliestDue() const {
    std::optional<std::int64_t> earliest;
    for (const auto& d : due_)
        if (d && (!earliest || d->due < *earliest)) earliest = d->due;
    return earliest;
}

void VirtualTimers::advance(std::int64_t ms, const Tick& tick) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        const auto due = earliestDue();
        if (!due || *due > target) break;
        const std::int64_t next = *due;
        now_ = next;
        for (int i = 0; i < kTimerCount; ++i) {
            if (!due_[i] || due_[i]->due != now_) continue;
            // An unchanged generation means the handler left this timer alone, so it is renewed
            // from this tick: interval 100 started at 0, then advance(250), ticks at 100 and 200
            // and is next due at 300.
            const std::uint64_t before = generation_[i];
            tick(static_cast<TimerId>(i));
            if (generation_[i] == before && due_[i]) due_[i]->due = now_ + due_[i]->interval;
        }
    }
    now_ = target;
}

}  // namespace vq
