// The wake-up the game's ticks ride on, with the machine's own clock: it
// must come, never before its instant, once, and not at all once replaced
// or stopped.

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "shell/qt_timers.h"

namespace vq {
namespace {

TEST(MonotonicWake, ComesOnceNeverEarlyAndOnlyForTheLatestInstant) {
    std::vector<std::int64_t> woke;
    MonotonicWake wake([&] { woke.push_back(MonotonicWake::nowMs()); });
    ASSERT_TRUE(wake.available());

    const std::int64_t start = MonotonicWake::nowMs();
    wake.at(start + 400);
    wake.at(start + 40);  // replaces the first
    ASSERT_TRUE(QTest::qWaitFor([&] { return !woke.empty(); }, 5000));
    QTest::qWait(500);
    ASSERT_EQ(woke.size(), 1u);
    EXPECT_GE(woke[0], start + 40);

    woke.clear();
    wake.at(MonotonicWake::nowMs() - 5);  // already past: at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return !woke.empty(); }, 5000));

    woke.clear();
    wake.at(MonotonicWake::nowMs() + 20);
    wake.stop();
    QTest::qWait(200);
    EXPECT_TRUE(woke.empty());
}

TEST(QtTimersOnTheMachineClock, TicksComeAtTheirDueTimesAndStopWhenStopped) {
    std::vector<std::pair<std::int64_t, std::int64_t>> ticks;  // session time, real time reached
    QtTimers* self = nullptr;
    QtTimers timers([&](TimerId) { ticks.emplace_back(self->now(), self->realNow()); });
    self = &timers;
    timers.start(TimerId::Ship, 30);
    const std::int64_t started = timers.now();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 4; }, 10'000));
    timers.stop(TimerId::Ship);
    const std::size_t seen = ticks.size();
    QTest::qWait(150);
    EXPECT_EQ(ticks.size(), seen);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].first, started + 30 * std::int64_t(i + 1));
        EXPECT_GE(ticks[i].second, ticks[i].first) << "tick " << i << " came before it was due";
    }
}

}  // namespace
}  // namespace vq
