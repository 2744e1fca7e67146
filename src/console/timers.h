#pragma once
// The nine console timers. A Timer holds its interval and enabled flag and
// applies the starting/stopping/re-timing rules itself; the facility behind
// it only runs countdowns, so every facility (Qt or virtual) obeys the same
// rules.

#include <array>
#include <cstdint>
#include <string_view>

namespace vq {

// In the order ticks of one millisecond are delivered.
enum class TimerId : std::uint8_t { Clock, Ship, Enemy, Point, MissLong, MissShort, MostraMiss, Over, Chance };
inline constexpr int kTimerCount = 9;
std::string_view timerName(TimerId id);

// Runs periodic countdowns. start() begins a fresh countdown of `ms` (ticking
// every `ms` from now on until stop() or another start()); the facility calls
// back the console's tick for the id.
class TimerFacility {
public:
    virtual ~TimerFacility() = default;
    virtual void start(TimerId id, int ms) = 0;
    virtual void stop(TimerId id) = 0;
};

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
