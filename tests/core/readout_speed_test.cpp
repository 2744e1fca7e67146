#include "fixture.h"

namespace vq::test {
namespace {

using Readout = ConsoleTest;

TEST_F(Readout, NumbersAreRightAlignedWithBlankLeadingPlaces) {
    session.start();
    struct Case { int n; const char* shown; };
    for (auto k : {Case{0, "___0"}, Case{7, "___7"}, Case{42, "__42"}, Case{100, "_100"}, Case{999, "_999"},
                   Case{-5, "___0"}}) {
        int value = k.n;
        c.TrasformaScore(value);
        EXPECT_EQ(readoutText(c), k.shown) << k.n;
        EXPECT_EQ(value, k.n);
    }
}

TEST_F(Readout, AThousandGoesBackToNineNinetyNineAndDrawsNothing) {
    session.start();
    state.Score = 999;
    c.TrasformaScore(state.Score);
    state.Score = 1000;
    panel.setPicture(ImNumPos(4), std::nullopt);  // would show if the call drew anything
    c.TrasformaScore(state.Score);
    EXPECT_EQ(state.Score, 999);
    EXPECT_EQ(readoutText(c), "_99_");
}

TEST_F(Readout, DrawingTwoHundredStartsNoBonusOnlyTheScoreCheckDoes) {
    session.start();
    state.MissCount = 3;
    state.HiscoreA = 200;
    c.TrasformaScore(state.HiscoreA);
    EXPECT_FALSE(c.timers().chance.enabled());
    state.Score = 200;
    c.TrasformaScore(state.Score);
    EXPECT_FALSE(c.timers().chance.enabled());
    c.bonusCheck();
    EXPECT_TRUE(c.timers().chance.enabled());
}

using Speed = ConsoleTest;

TEST_F(Speed, LimitAndIntervalFollowScoreGameAndScreen) {
    session.start();
    struct Case { int score; ConsoleMode mode; int occupiedRamps; int limit; int interval; };
    constexpr ConsoleMode A = ConsoleMode::GameA, B = ConsoleMode::GameB;
    const Case cases[] = {
        {0, A, 0, 1, 390},   {0, B, 0, 1, 325},   {0, A, 1, 1, 780},   {0, B, 1, 1, 650},
        {4, A, 0, 1, 390},   {5, A, 0, 2, 400},   {5, B, 2, 2, 330},   {9, B, 0, 2, 330},
        {10, A, 0, 3, 380},  {49, B, 0, 3, 280},  {50, A, 0, 4, 345},  {89, A, 0, 4, 310},
        {99, A, 0, 5, 290},  {99, B, 0, 5, 230},  {100, A, 0, 3, 330}, {100, B, 0, 3, 265},
        {100, A, 1, 3, 660}, {139, A, 0, 3, 305}, {140, B, 0, 4, 220}, {179, B, 0, 4, 190},
        {180, B, 0, 5, 180}, {185, B, 1, 5, 360}, {229, A, 0, 3, 310}, {230, A, 0, 4, 305},
        {270, B, 0, 4, 190}, {279, B, 0, 4, 190}, {280, B, 0, 5, 180}, {329, A, 0, 3, 310},
        {330, A, 0, 4, 305}, {369, A, 0, 4, 275}, {370, A, 0, 5, 265}, {999, A, 0, 5, 230},
        {999, B, 0, 5, 170}, {999, A, 1, 5, 460}, {999, B, 1, 5, 340}, {999, B, 3, 5, 170},
    };
    for (const Case& k : cases) {
        clearEnemies();
        for (int r = 1; r <= k.occupiedRamps; ++r) panel.show(ImEnemy(kPositions[r - 1], r));
        state.Score = k.score;
        state.GameMode = k.mode;
        c.CalcolaTimerGioco();
        EXPECT_EQ(state.EnemyLimit, k.limit) << k.score << " mode " << modeNumber(k.mode);
        EXPECT_EQ(c.timers().enemy.interval(), k.interval) << k.score << " mode " << modeNumber(k.mode) << " ramps " << k.occupiedRamps;
        c.CalcolaTimerGioco();
        EXPECT_EQ(c.timers().enemy.interval(), k.interval) << "second call, " << k.score;
    }
}

}  // namespace
}  // namespace vq::test
