#include "shell/system_clock.h"

#include <cstdlib>

namespace vq {

namespace {

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

std::int64_t inDay(std::int64_t ms) { return ((ms % kDayMs) + kDayMs) % kDayMs; }

TimeOfDay timeOfDay(std::int64_t msInDay) {
    const std::int64_t sec = msInDay / 1000;
    return {static_cast<int>(sec / 3600), static_cast<int>(sec / 60 % 60), static_cast<int>(sec % 60)};
}

}  // namespace

SystemClock::SystemClock(const QtTimers& timeline) : timeline_(timeline) {
    settings_.push_back({0, timeline.timeOfDayAtStart()});
}

void SystemClock::followJump() const {
    const Setting& last = settings_.back();
    const std::int64_t real = timeline_.realNow();
    const std::int64_t expected = inDay(last.timeOfDayMs + real - last.at);
    std::int64_t off = inDay(timeline_.realClock().timeOfDayMs() - expected);
    if (off > kDayMs / 2) off -= kDayMs;
    if (std::llabs(off) <= kJumpMs) return;
    // The desktop's time at the event in hand, and the next whole second of it.
    const std::int64_t at = timeline_.now();
    const std::int64_t then = inDay(expected + off - (real - at));
    const std::int64_t toSecond = 1000 - then % 1000;
    settings_.push_back({at + toSecond, inDay(then + toSecond)});
    if (onJump_) onJump_(settings_.back().at, timeOfDay(settings_.back().timeOfDayMs));
}

TimeOfDay SystemClock::now() const {
    followJump();
    const std::int64_t at = timeline_.now();
    // Settings that a later one has taken over are of no more use.
    while (settings_.size() > 1 && settings_[1].at < at) settings_.erase(settings_.begin());
    const Setting& s = settings_.front();
    return timeOfDay(inDay(s.timeOfDayMs + at - s.at));
}

}  // namespace vq
