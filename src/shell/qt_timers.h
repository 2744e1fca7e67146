#pragma once
// The console's timers on the real clock, under the very rules of virtual
// time (console/virtual_timers.h): each tick falls due a whole interval after
// the last, and one that comes late, because the program was busy, still
// happens, in due order, with its effects placed at its due time.
//
// So every event has a time on the session's own time line: a tick its due
// time, an input the real time it is handled at, but never as late as a tick
// that is already due and not yet delivered, since the input was handled
// first. Timers started by an event count from the event's time. Fed the same
// inputs at the same times, the headless driver replays the session event for
// event. Time 0 of the session is a whole second of the desktop's clock.
//
// A stall of more than kStallMs (the process was stopped, the machine swapped)
// is left out of the session's time, as a suspended machine's sleep is: the
// game goes on where it stood instead of making up for it in a burst of ticks.

#include <QTimer>
#include <cstdint>
#include <functional>

#include "console/virtual_timers.h"
#include "shell/monotonic_wake.h"

namespace vq {

// What the shell reads of real time.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual std::int64_t monotonicMs() const = 0;  // never goes back, not even when the desktop's clock is set
    virtual std::int64_t timeOfDayMs() const = 0;  // the desktop's local time, ms since midnight
    // Whether monotonicMs() is the machine's CLOCK_MONOTONIC, so that a
    // wake-up can be set for the very instant a tick falls due.
    virtual bool isMachineMonotonic() const { return false; }
};

// The machine's clocks.
const RealClock& desktopClock();

class QtTimers : public TimerFacility {
public:
    explicit QtTimers(std::function<void(TimerId)> tick, const RealClock& real = desktopClock());

    void start(TimerId id, int ms) override;
    void stop(TimerId id) override;

    // The session time of the event in hand, in ms.
    std::int64_t now() const { return schedule_.now(); }
    std::int64_t beginInput() override;
    // Delivers every tick due by now; the wake-up timer runs it.
    void deliverDue();

    // The desktop's time of day at session time 0, a whole second, in ms since midnight.
    std::int64_t timeOfDayAtStart() const { return startTimeOfDay_; }
    // The session time that real time has reached.
    std::int64_t realNow() const { return real_.monotonicMs() - origin_; }
    const RealClock& realClock() const { return real_; }

    // How late the machine let the ticks come, for the record of a session.
    struct Lateness {
        std::int64_t ticks = 0;            // delivered
        std::int64_t late = 0;             // of them, delivered kLateMs or more after their due time
        std::int64_t latestMs = 0;         // the most any tick was late
        std::int64_t inputsBeforeDue = 0;  // inputs handled while a tick was overdue
        std::int64_t stalls = 0;           // left out of the session's time
    };
    static constexpr std::int64_t kLateMs = 10;
    static constexpr std::int64_t kStallMs = 1000;
    const Lateness& lateness() const { return lateness_; }

    // Told of every start (with its interval), stop and tick (before the
    // tick's handler runs), to measure how punctually ticks come. The game
    // sets none.
    enum class Event { Started, Stopped, Ticked };
    using Observer = std::function<void(TimerId, Event, int ms)>;
    void observe(Observer observer) { observer_ = std::move(observer); }

private:
    void arm();
    void leaveOutStall();

    std::function<void(TimerId)> tick_;
    const RealClock& real_;
    std::int64_t origin_;          // monotonic ms at session time 0
    std::int64_t startTimeOfDay_;
    VirtualTimers schedule_;
    // On the machine's clock, the wake-up at the due instant; on any other
    // clock, or without a timerfd, a precise Qt timer.
    MonotonicWake exactWake_;
    bool exact_;
    QTimer wake_;
    bool delivering_ = false;
    Lateness lateness_;
    Observer observer_;
};

}  // namespace vq
