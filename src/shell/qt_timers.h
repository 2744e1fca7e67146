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

    // Told of every start (with its interval), stop and tick (before the
    // tick's handler runs), to measure how punctually ticks come. The game
    // sets none.
    enum class Event { Started, Stopped, Ticked };
    using Observer = std::function<void(TimerId, Event, int ms)>;
    void observe(Observer observer) { observer_ = std::move(observer); }

private:
    std::array<QTimer, kTimerCount> timers_;
    Observer observer_;
};

}  // namespace vq
