/*
 * Turns a changed enabled flag or interval into stop and start calls on the facility. Both setters
 * store the new value first and then go through restart(), which reads the two fields together.
 */
#include "console/timers.h"

namespace vq {

std::string_view timerName(TimerId id) {
    static constexpr std::array<std::string_view, kTimerCount> names = {
        "TimerClock", "TimerShip", "TimerEnemy", "TimerPoint", "TimerMissLong",
        "TimerMissShort", "TimerMostraMiss", "TimerOver", "TimerChance"};
    return names[static_cast<int>(id)];
}

void Timer::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    restart();
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    restart();
}

void Timer::restart() {
    // The old countdown is dropped first, so the new one runs its full length. An interval of 0 or
    // less stays stopped even while enabled.
    facility_.stop(id_);
    if (enabled_ && interval_ > 0) facility_.start(id_, interval_);
}

// all_ must follow the numbering of TimerId, because operator[] uses the id as its index.
ConsoleTimers::ConsoleTimers(TimerFacility& f)
    : clock(f, TimerId::Clock, 1),
      ship(f, TimerId::Ship, 100),
      enemy(f, TimerId::Enemy, 1),
      point(f, TimerId::Point, 120),
      missLong(f, TimerId::MissLong, 1),
      missShort(f, TimerId::MissShort, 1),
      mostraMiss(f, TimerId::MostraMiss, 1),
      over(f, TimerId::Over, 300000),
      chance(f, TimerId::Chance, 350),
      all_{&clock, &ship, &enemy, &point, &missLong, &missShort, &mostraMiss, &over, &chance} {}

}  // namespace vq
