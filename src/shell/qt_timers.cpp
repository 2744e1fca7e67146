#include "shell/qt_timers.h"

namespace vq {

QtTimers::QtTimers(std::function<void(TimerId)> tick) {
    for (int i = 0; i < kTimerCount; ++i) {
        timers_[i].setTimerType(Qt::PreciseTimer);
        QObject::connect(&timers_[i], &QTimer::timeout, [this, tick, i] {
            const auto id = static_cast<TimerId>(i);
            if (observer_) observer_(id, Event::Ticked, timers_[i].interval());
            tick(id);
        });
    }
}

void QtTimers::start(TimerId id, int ms) {
    if (observer_) observer_(id, Event::Started, ms);
    timers_[static_cast<int>(id)].start(ms);
}

void QtTimers::stop(TimerId id) {
    if (observer_) observer_(id, Event::Stopped, 0);
    timers_[static_cast<int>(id)].stop();
}

}  // namespace vq
