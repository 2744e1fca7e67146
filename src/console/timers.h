#pragma once
// The nine console timers. A Timer holds its interval and enabled flag and
// applies the starting/stopping/re-timing rules itself; the facility behind
// it only runs countdowns, so every facility (Qt or virtual) obeys the same
// rules.

#include <array>
#include <string_view>

#include "console/host.h"

namespace vq {

std::string_view timerName(TimerId id);

class Timer {
public:
    Timer(TimerFacility& facility, TimerId id, int interval) : facility_(facility), id_(id), interval_(interval) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool enabled() const { return enabled_; }
    int interval() const { return interval_; }

    // Setting a value the timer already has must not restart the countdown:
    // the game's rhythm depends on it.
    void setEnabled(bool on);
    void setInterval(int ms);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }

private:
    void restart();

    TimerFacility& facility_;
    TimerId id_;
    int interval_;
    bool enabled_ = false;
};

class ConsoleTimers {
public:
    explicit ConsoleTimers(TimerFacility& facility);

    Timer& operator[](TimerId id) { return *all_[static_cast<int>(id)]; }
    const Timer& operator[](TimerId id) const { return *all_[static_cast<int>(id)]; }

    Timer clock, ship, enemy, point, missLong, missShort, mostraMiss, over, chance;

private:
    std::array<Timer*, kTimerCount> all_;
};

}  // namespace vq
