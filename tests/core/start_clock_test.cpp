/*
 * Checks the random generator, the start of a game and the clock, which share state.RandomSeed.
 * The tests compare the seed before and after an action to count how many draws it made. Games are
 * started by clicking the console buttons and cleared again with ACL. The clock is tested by
 * calling its tick handler directly and by letting simulated time run from the Time button.
 */
#include "fixture.h"

namespace vq::test {
namespace {

using Random = ConsoleTest;

TEST_F(Random, FirstDrawsFromProgramStart) {
    std::vector<int> four, two;
    for (int i = 0; i < 10; ++i) four.push_back(probe.RandomInt(4));
    EXPECT_EQ(four, (std::vector<int>{0, 0, 3, 0, 1, 2, 1, 0, 1, 1}));
    state.RandomSeed = 0;
    for (int i = 0; i < 3; ++i) {
        two.push_back(probe.RandomInt(2));
        // A draw advances the seed, then scales it to the range by taking the top 32 bits of seed
        // times range. The third seed, 3698175007, is about 0.86 of 2^32, so it gives 1 out of 2
        // here and 3 out of 4 in the list above.
        EXPECT_EQ(state.RandomSeed, (std::array<std::uint32_t, 3>{1, 134775814, 3698175007u}[i]));
    }
    for (int i = 3; i < 10; ++i) two.push_back(probe.RandomInt(2));
    EXPECT_EQ(two, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(Random, DisabledRampNeverRepeats) {
    // A plain draw from four would repeat about one time in four, so 200 rounds would show a
    // missing check.
    for (int i = 0; i < 200; ++i) {
        const std::optional<Position> before = state.DisabledRamp;
        probe.CalcolaNemicoDisattivato();
        ASSERT_TRUE(state.DisabledRamp);
        EXPECT_NE(state.DisabledRamp, before);
    }
}

using GameStart = ConsoleTest;

TEST_F(GameStart, GameBDrawsOnceAndGameADrawsForTheDisabledRampFirst) {
    start();
    for (int game = 0; game < 40; ++game) {
        const bool gameA = game % 2 == 0;
        const std::uint32_t before = state.RandomSeed;
        click(gameA ? El::Puls_GameA : El::Puls_GameB);
        const int draws = drawsBetween(before, state.RandomSeed);
        if (gameA) {
            // One draw names the disabled ramp and at least one more the enemy's ramp, which must
            // differ from it, so the total is not fixed.
            EXPECT_GE(draws, 2);
            EXPECT_NE(state.EnemyRamp, state.DisabledRamp);
            // The first draw named the disabled ramp.
            ASSERT_TRUE(state.DisabledRamp);
            // Repeats the first draw by hand; the product needs 64 bits. The result runs from 0 to
            // 3 while ramps are numbered from 1, hence the + 1.
            const auto firstDraw = static_cast<int>((static_cast<std::uint64_t>(lcg(before)) * 4) >> 32);
            EXPECT_EQ(number(state.DisabledRamp), firstDraw + 1);
        } else {
            EXPECT_EQ(draws, 1);
            EXPECT_EQ(state.DisabledRamp, std::nullopt);
        }
        EXPECT_EQ(state.EnemyLimit, 1);
        EXPECT_EQ(c.timers().enemy.interval(), gameA ? 390 : 325);
        EXPECT_TRUE(c.timers().enemy.enabled());
        EXPECT_TRUE(c.timers().ship.enabled());
        EXPECT_TRUE(state.Playing && state.ControlsLive);
        // Clears the game so that the next round starts afresh.
        click(El::Puls_ACL);
    }
}

TEST_F(GameStart, AlarmFigureFollowsTheSecondsAtTheStart) {
    start();
    struct Case { int second; bool lit; };
    // The five cases fit one rule: the figure is lit when the last digit of the seconds is 5 or
    // more.
    for (auto k : {Case{4, false}, Case{5, true}, Case{59, true}, Case{10, false}, Case{19, true}}) {
        program.setClock(12, 0, k.second);
        click(El::Puls_GameB);
        EXPECT_EQ(lit(El::Im_Alarm1), k.lit) << k.second;
        click(El::Puls_ACL);
    }
}

using Clock = ConsoleTest;

TEST_F(Clock, ShowsTwelveHourTimeWithAmOrPm) {
    start();
    struct Case { int h, m; const char* digits; bool pm; };
    // Hour 0 reads as 12 AM and hour 12 as 12 PM. A leading zero is blank in the hour but kept in
    // the minutes: 13:00 gives "_100".
    for (auto k : {Case{0, 5, "1205", false}, Case{9, 30, "_930", false}, Case{10, 0, "1000", false},
                   Case{11, 59, "1159", false}, Case{12, 0, "1200", true}, Case{12, 59, "1259", true},
                   Case{13, 0, "_100", true}, Case{23, 59, "1159", true}}) {
        program.setClock(k.h, k.m, 30);
        probe.TimerClockTimer();
        EXPECT_EQ(readoutText(c), k.digits) << k.h << ':' << k.m;
        EXPECT_EQ(lit(El::Im_TimePM), k.pm) << k.h;
        EXPECT_EQ(lit(El::Im_TimeAM), !k.pm) << k.h;
    }
}

TEST_F(Clock, RunsFromTheTimeButtonAcrossMidnightWithOnePoseASecond) {
    start();
    program.setClock(23, 59, 58);
    session.pressButton(El::Puls_Time, MouseButton::Left);
    EXPECT_TRUE(lit(El::Im_TimePM));
    EXPECT_TRUE(lit(El::Im_Alarm2A));
    session.releaseButton(El::Puls_Time, MouseButton::Left);
    EXPECT_FALSE(lit(El::Im_Alarm1));
    // The first tick comes 1 ms after the release and puts up 11:59 PM.
    wait(1);
    EXPECT_EQ(digit(1), 1);
    EXPECT_EQ(digit(4), 9);
    EXPECT_TRUE(lit(El::Im_TimePM));
    // Four ticks, a second apart, take the clock from 23:59:58 past midnight; each may make one
    // random draw and must leave exactly one pose lit.
    for (int second = 0; second < 4; ++second) {
        const std::uint32_t before = state.RandomSeed;
        wait(1000);
        EXPECT_EQ(drawsBetween(before, state.RandomSeed), 1);
        int poses = 0;
        for (Position p : kPositions) poses += lit(ImPos(p));
        EXPECT_EQ(poses, 1);
        ASSERT_TRUE(state.CharPos);
        EXPECT_TRUE(lit(ImPos(*state.CharPos)));
        EXPECT_TRUE(lit(El::Im_TimePP));
        EXPECT_FALSE(lit(El::Im_Alarm1));
    }
    // 00:00:02 now
    EXPECT_TRUE(lit(El::Im_TimeAM));
    EXPECT_EQ(digit(1), 1);
    EXPECT_EQ(digit(2), 2);
    EXPECT_EQ(digit(3), 0);
}

}  // namespace
}  // namespace vq::test
