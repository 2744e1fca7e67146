/*
 * Runs repeating countdowns on virtual time, jumping from one due moment to the next.
 */
#include "virtual_timers.h"

#include <limits>

namespace vq::sim {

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

void VirtualTimers::advance(std::int64_t ms, const Tick& tick) {
    const std::int64_t target = now_ + ms;
    for (;;) {
        std::int64_t next = std::numeric_limits<std::int64_t>::max();
        for (const auto& d : due_)
            if (d && d->due < next) next = d->due;
        if (next > target) break;
        now_ = next;
        // Timers due together tick in id order, unless an earlier tick stopped them.
        for (int i = 0; i < kTimerCount; ++i) {
            if (!due_[i] || due_[i]->due != now_) continue;
            const std::uint64_t before = generation_[i];
            tick(static_cast<TimerId>(i));
            // A changed generation means the tick restarted or stopped this timer, which must
            // stand.
            if (generation_[i] == before && due_[i]) due_[i]->due = now_ + due_[i]->interval;
        }
    }
    // A 100 ms timer started at 0 ticks twice in advance(250), leaving 300 due.
    now_ = target;
}

}  // namespace vq::sim
