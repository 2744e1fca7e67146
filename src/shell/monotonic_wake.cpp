#include "shell/monotonic_wake.h"

#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace vq {

MonotonicWake::MonotonicWake(std::function<void()> wake) : wake_(std::move(wake)) {
    fd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        std::uint64_t expirations = 0;
        // Empties the fd, or the notifier would fire again at once.
        if (::read(fd_, &expirations, sizeof expirations) != sizeof expirations) return;
        wake_();
    });
}

MonotonicWake::~MonotonicWake() {
    notifier_.reset();
    if (fd_ >= 0) ::close(fd_);
}

void MonotonicWake::at(std::int64_t ms) {
    if (fd_ < 0) return;
    itimerspec when{};
    // 0 would disarm the timer; an instant already past fires at once.
    if (ms <= 0) ms = 1;
    when.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    when.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1'000'000;
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

void MonotonicWake::stop() {
    if (fd_ < 0) return;
    const itimerspec off{};
    ::timerfd_settime(fd_, 0, &off, nullptr);
    // A wake-up that fired but was not read yet must not come after all.
    std::uint64_t expirations = 0;
    [[maybe_unused]] const auto n = ::read(fd_, &expirations, sizeof expirations);
}

std::int64_t MonotonicWake::nowMs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace vq
