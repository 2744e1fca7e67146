#pragma once
// Countdowns on Qt's precise timers, delivered through the event loop.
// Coarse timers may be off by 5%, which the game's rhythm would feel.

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

#include "console/timers.h"

namespace vq {

class QtTimers : public TimerFacility {
public:
    explicit QtTimers(std::function<void(TimerId)> tick);
    void start(TimerId id, int ms) override;
    void stop(TimerId id) override;

private:
    std::array<QTimer, kTimerCount> timers_;
};

}  // namespace vq
