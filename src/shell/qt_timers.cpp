/*
 * Runs a virtual schedule against a real clock. Starting or stopping a timer sets one wake-up for
 * the earliest due time; when it fires, deliverDue() advances the schedule to the session time
 * reached, handing out ticks, and sets the next. beginInput() moves the schedule up to an input's
 * time, so it has to come before the input starts any timer. Session time is the monotonic clock
 * less origin_, which moves only to leave out a stall.
 */
#include "shell/qt_timers.h"

#include <QTime>
#include <algorithm>

#include "shell/zone_follower.h"

namespace vq {

namespace {

class MachineClock : public RealClock {
public:
    std::int64_t monotonicMs() const override { return MonotonicWake::nowMs(); }
    // In the desktop's time zone as it is now.
    std::int64_t timeOfDayMs() const override {
        zone_.follow();
        return QTime::currentTime().msecsSinceStartOfDay();
    }
    bool isMachineMonotonic() const override { return true; }

private:
    mutable ZoneFollower zone_;
};

}  // namespace

const RealClock& desktopClock() {
    static const MachineClock clock;
    return clock;
}

QtTimers::QtTimers(std::function<void(TimerId)> tick, const RealClock& real)
    : tick_(std::move(tick)),
      real_(real),
      exactWake_([this] { deliverDue(); }),
      exact_(real.isMachineMonotonic() && exactWake_.available()) {
    const std::int64_t timeOfDay = real_.timeOfDayMs();
    const std::int64_t intoSecond = timeOfDay % 1000;
    // At 250 ms into a second, with the clock at 9000, origin_ becomes 8750 and session time
    // begins at 250.
    origin_ = real_.monotonicMs() - intoSecond;
    startTimeOfDay_ = timeOfDay - intoSecond;
    // Precise: coarse timers may be off by 5%, which the game's rhythm would feel.
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    QObject::connect(&wake_, &QTimer::timeout, [this] { deliverDue(); });
}

void QtTimers::start(TimerId id, int ms) {
    if (observer_) observer_(id, Event::Started, ms);
    schedule_.start(id, ms);
    // Within a tick's handler the wake-up is left to deliverDue(), which sets it once after the
    // last tick.
    if (!delivering_) arm();
}

void QtTimers::stop(TimerId id) {
    if (observer_) observer_(id, Event::Stopped, 0);
    schedule_.stop(id);
    if (!delivering_) arm();
}

void QtTimers::leaveOutStall() {
    const auto due = schedule_.earliestDue();
    if (!due || realNow() - *due <= kStallMs) return;
    // A tick due at 5000 and met at 8000 shifts origin_ by 3000: it is now just due.
    origin_ += realNow() - *due;
    ++lateness_.stalls;
}

std::int64_t QtTimers::beginInput() {
    leaveOutStall();
    std::int64_t at = realNow();
    if (auto due = schedule_.earliestDue(); due && *due <= at) {
        // With a tick due at 5000, an input at 5003 is put at 4999, unless the schedule already
        // stands later.
        at = *due - 1;
        ++lateness_.inputsBeforeDue;
    }
    // Nothing falls due on the way, so no tick is delivered.
    if (at > schedule_.now()) schedule_.advance(at - schedule_.now(), [](TimerId) {});
    return schedule_.now();
}

void QtTimers::deliverDue() {
    leaveOutStall();
    const std::int64_t target = realNow();
    if (target > schedule_.now()) {
        delivering_ = true;
        schedule_.advance(target - schedule_.now(), [this](TimerId id) {
            const std::int64_t late = realNow() - schedule_.now();
            ++lateness_.ticks;
            if (late >= kLateMs) ++lateness_.late;
            lateness_.latestMs = std::max(lateness_.latestMs, late);
            if (observer_) observer_(id, Event::Ticked, 0);
            tick_(id);
        });
        delivering_ = false;
    }
    arm();
}

void QtTimers::arm() {
    const auto due = schedule_.earliestDue();
    if (!due) {
        exact_ ? exactWake_.stop() : wake_.stop();
        return;
    }
    // The exact wake-up takes an instant on the monotonic clock, the Qt timer an interval, 0 when
    // overdue.
    if (exact_)
        exactWake_.at(origin_ + *due);
    else
        wake_.start(static_cast<int>(std::clamp<std::int64_t>(*due - realNow(), 0, INT32_MAX)));
}

}  // namespace vq
