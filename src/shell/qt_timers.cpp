#include "shell/qt_timers.h"

namespace vq {

QtTimers::QtTimers(std::function<void(TimerId)> tick) {
    for (int i = 0; i < kTimerCount; ++i) {
        timers_[i].setTimerType(Qt::PreciseTimer);
        QObject::connect(&timers_[i], &QTimer::timeout, [tick, i] { tick(static_cast<TimerId>(i)); });
    }
}

void QtTimers::start(TimerId id, int ms) { timers_[static_cast<int>(id)].start(ms); }

void QtTimers::stop(TimerId id) { timers_[static_cast<int>(id)].stop(); }

}  // namespace vq
