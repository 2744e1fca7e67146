/*
 * Checks the rules by which the console's timers count down, using a simulated clock that moves
 * only when advance() is called. Timers are set through ConsoleTimers, and the facility calls the
 * handler with the id of each timer that ticks. Most tests use the enemy timer and compare the
 * times of its ticks in milliseconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/timers.h"
#include "console/virtual_timers.h"

namespace vq {
namespace {

struct TimerRules : ::testing::Test {
    VirtualTimers facility;
    // Built from facility, so it has to be declared after it.
    ConsoleTimers timers{facility};
    std::vector<std::int64_t> ticks;  // times of TimerEnemy ticks
    std::function<void()> onEnemy;

    void wait(std::int64_t ms) {
        facility.advance(ms, [this](TimerId id) {
            if (id != TimerId::Enemy) return;
            // Inside the handler now() is the time of this tick, not the end of the wait.
            ticks.push_back(facility.now());
            if (onEnemy) onEnemy();
        });
    }
};

TEST_F(TimerRules, EnablingARunningTimerDoesNotDelayItsTick) {
    timers.enemy.setInterval(100);
    timers.enemy.enable();
    wait(60);
    timers.enemy.enable();
    // Setting the interval it already has must not restart the countdown either: the tick stays at
    // 100 and does not move to 160.
    timers.enemy.setInterval(100);
    wait(40);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100}));
}

TEST_F(TimerRules, ANewIntervalRestartsTheCountdownFromThatMoment) {
    timers.enemy.setInterval(100);
    timers.enemy.enable();
    wait(60);
    // The 60 ms already waited are dropped: the next tick is at 60 + 50 = 110.
    timers.enemy.setInterval(50);
    wait(200);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{110, 160, 210, 260}));
}

TEST_F(TimerRules, AStoppedTimerKeepsItsNewIntervalAndWaitsItInFullWhenEnabled) {
    timers.enemy.setInterval(300);
    wait(1000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(timers.enemy.enabled());
    // Time spent stopped does not count, so the tick falls at 1000 + 300 = 1300.
    timers.enemy.enable();
    wait(299);
    EXPECT_TRUE(ticks.empty());
    wait(1);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1300}));
}

TEST_F(TimerRules, OneMillisecondTickComesAfterTheStartingHandler) {
    // Started inside a tick, the 1 ms timer does not tick in that millisecond.
    timers.enemy.setInterval(10);
    timers.enemy.enable();
    onEnemy = [this] {
        timers.enemy.disable();
        timers.enemy.setInterval(1);
        timers.enemy.enable();
        onEnemy = nullptr;
    };
    // The restart at 10 ticks at 11, not again at 10, and the wait includes its last millisecond,
    // 12.
    wait(12);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{10, 11, 12}));
}

TEST_F(TimerRules, AHandlerThatDisablesItsOwnTimerGetsNoMoreTicks) {
    timers.enemy.setInterval(5);
    timers.enemy.enable();
    onEnemy = [this] { timers.enemy.disable(); };
    wait(100);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{5}));
}

TEST_F(TimerRules, ClockStartedAtOneMillisecondThenTicksEverySecond) {
    std::vector<std::int64_t> clockTicks;
    timers.clock.setInterval(1);
    timers.clock.enable();
    facility.advance(3001, [&](TimerId id) {
        ASSERT_EQ(id, TimerId::Clock);
        clockTicks.push_back(facility.now());
        // Changing the interval inside the tick counts from that tick, so 1 is followed by 1001.
        timers.clock.setInterval(1000);
    });
    EXPECT_EQ(clockTicks, (std::vector<std::int64_t>{1, 1001, 2001, 3001}));
}

TEST_F(TimerRules, TicksOfOneMillisecondComeInTimerOrderSkippingThoseStoppedEarlier) {
    std::vector<TimerId> order;
    // The timers are started in another order than the expected one, to show that the order of
    // starting does not decide. Over is due in the same millisecond, but Point stops it before its
    // turn.
    timers.chance.setInterval(100);
    timers.chance.enable();
    timers.point.setInterval(100);
    timers.point.enable();
    timers.clock.setInterval(100);
    timers.clock.enable();
    timers.over.setInterval(100);
    timers.over.enable();
    facility.advance(100, [&](TimerId id) {
        order.push_back(id);
        if (id == TimerId::Point) timers.over.disable();
    });
    EXPECT_EQ(order, (std::vector<TimerId>{TimerId::Clock, TimerId::Point, TimerId::Chance}));
}

}  // namespace
}  // namespace vq
