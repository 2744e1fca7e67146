#pragma once
// A wake-up at an exact instant of the machine's monotonic clock. Qt's own
// timers count whole milliseconds from the moment they are started, so a
// tick armed part-way through a millisecond comes up to a millisecond after
// its due time; a timerfd set to the instant itself does not.

#include <QSocketNotifier>
#include <cstdint>
#include <functional>
#include <memory>

namespace vq {

class MonotonicWake {
public:
    explicit MonotonicWake(std::function<void()> wake);
    ~MonotonicWake();
    MonotonicWake(const MonotonicWake&) = delete;
    MonotonicWake& operator=(const MonotonicWake&) = delete;

    // Whether the machine gave us a timerfd; without one, nothing wakes.
    bool available() const { return notifier_ != nullptr; }
    // Wakes once, when CLOCK_MONOTONIC reaches `ms` whole milliseconds (at
    // once if it has). Replaces any wake-up set before.
    void at(std::int64_t ms);
    void stop();

    // CLOCK_MONOTONIC in whole milliseconds: the scale at() is set on.
    static std::int64_t nowMs();

private:
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> wake_;
};

}  // namespace vq
