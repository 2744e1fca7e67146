/*
 * Checks the number in the readout, the marks around it and the pace of the game. The first tests
 * set state fields by hand, call a handler through the probe and read the four places back as
 * text, with "_" for a dark one. The ReadoutShows tests press buttons and compare the snapshot
 * that c.readout() gives. The Speed test works from a table of score, game and occupied ramps, and
 * reads back the enemy limit and the enemy timer's interval. Each test calls session.create() or
 * start() before it draws, presses or reads anything.
 */
#include <functional>

#include "fixture.h"

namespace vq::test {
namespace {

using Readout = ConsoleTest;

TEST_F(Readout, NumbersAreRightAlignedWithBlankLeadingPlaces) {
    session.create();
    struct Case { int n; const char* shown; };
    // A negative number is drawn as 0, yet the variable that held -5 must still hold -5
    // afterwards.
    for (auto k : {Case{0, "___0"}, Case{7, "___7"}, Case{42, "__42"}, Case{100, "_100"}, Case{999, "_999"},
                   Case{-5, "___0"}}) {
        int value = k.n;
        // The call gets a variable, not a literal, so that the check below can tell whether
        // drawing changed it; a score of 1000 is changed, as the next test shows.
        probe.TrasformaScore(value);
        EXPECT_EQ(readoutText(c), k.shown) << k.n;
        EXPECT_EQ(value, k.n);
    }
}

TEST_F(Readout, AThousandGoesBackToNineNinetyNineAndDrawsNothing) {
    session.create();
    // Drawing 999 first fills the last three places. With the units place then blanked the readout
    // is "_99_", and a redraw of the corrected 999 would turn it back into "_999".
    state.Score = 999;
    probe.TrasformaScore(state.Score);
    state.Score = 1000;
    panel.setPicture(ImNumPos(4), std::nullopt);  // would show if the call drew anything
    probe.TrasformaScore(state.Score);
    EXPECT_EQ(state.Score, 999);
    EXPECT_EQ(readoutText(c), "_99_");
}

TEST_F(Readout, DrawingTwoHundredStartsNoBonusOnlyTheScoreCheckDoes) {
    session.create();
    state.MissCount = 3;
    state.HiscoreA = 200;
    probe.TrasformaScore(state.HiscoreA);
    EXPECT_FALSE(c.timers().chance.enabled());
    state.Score = 200;
    probe.TrasformaScore(state.Score);
    EXPECT_FALSE(c.timers().chance.enabled());
    // The score is still 200 and has been drawn twice by now, so the chance timer can only have
    // been started by this call.
    probe.bonusCheck();
    EXPECT_TRUE(c.timers().chance.enabled());
}

// What the readout tells a front end as the player goes from one screen to
// the next: what the number is and which marks are lit.
using ReadoutShows = ConsoleTest;

TEST_F(ReadoutShows, WhatTheNumberIsFollowsTheScreenFromButtonToButton) {
    using Shows = vq::Readout::Shows;
    // The fixture alias Readout hides vq::Readout in this namespace, so the snapshot type has to
    // be written with its full name.
    state.HiscoreA = 57;
    program.setClock(21, 7, 12);  // alarm bird dark
    start();
    struct Step {
        const char* what;
        std::function<void()> act;
        Shows shows;
        std::optional<ConsoleMode> game;
        std::optional<int> number;
    };
    // The steps form one session: each acts on what the one before left behind, so they can't be
    // reordered or run alone. Time held gives the alarm time after ACL but leaves the score
    // showing during a game.
    const Step steps[] = {
        {"after start", [] {}, Shows::Everything, std::nullopt, 1200},
        {"Game A held", [&] { session.pressButton(El::Puls_GameA, MouseButton::Left); }, Shows::HighScore,
         ConsoleMode::GameA, 57},
        {"Game A released", [&] { session.releaseButton(El::Puls_GameA, MouseButton::Left); }, Shows::Score,
         ConsoleMode::GameA, 0},
        {"Time held in the game", [&] { session.pressButton(El::Puls_Time, MouseButton::Left); }, Shows::Score,
         ConsoleMode::GameA, 0},
        {"Time released", [&] { session.releaseButton(El::Puls_Time, MouseButton::Left); }, Shows::Score,
         ConsoleMode::GameA, 0},
        {"ACL", [&] { click(El::Puls_ACL); }, Shows::Everything, std::nullopt, 1200},
        {"Time held", [&] { session.pressButton(El::Puls_Time, MouseButton::Left); }, Shows::AlarmTime, std::nullopt,
         1200},
        {"Time released, a tick later", [&] {
             // The release only sets the clock going; its first tick, 1 ms later, puts up the
             // time. 21:07 is shown as 9:07 and so reads as the number 907.
             session.releaseButton(El::Puls_Time, MouseButton::Left);
             wait(1);
         },
         Shows::Time, std::nullopt, 907},
        {"Game B held", [&] { session.pressButton(El::Puls_GameB, MouseButton::Left); }, Shows::HighScore,
         ConsoleMode::GameB, 0},
    };
    for (const Step& step : steps) {
        step.act();
        const vq::Readout r = c.readout();
        EXPECT_EQ(r.shows, step.shows) << step.what;
        EXPECT_EQ(r.game, step.game) << step.what;
        EXPECT_EQ(r.number(), step.number) << step.what;
    }
    // The loop ended with Game B held and its best score showing, so the clock has to be brought
    // back before its digits and marks can be read.
    const vq::Readout clock = [&] {
        click(El::Puls_Time);
        wait(1);
        return c.readout();
    }();
    EXPECT_TRUE(clock.pm && clock.colon && !clock.am);
    EXPECT_EQ(clock.digits, (std::array<std::optional<int>, 4>{std::nullopt, 9, 0, 7}));
    EXPECT_FALSE(clock.alarm);
}

TEST_F(ReadoutShows, TheMarksAreThoseLitAndABestIsToldOnlyWhenPutUp) {
    start();
    click(El::Puls_GameB);
    // The marks are lit straight on the panel, with no miss counted, so the snapshot must take
    // them from the pictures and keep the gap at the second one.
    panel.show(El::Im_Alarm1);
    panel.show(El::Im_Miss1);
    panel.show(El::Im_Miss3);
    vq::Readout r = c.readout();
    EXPECT_TRUE(r.alarm);
    EXPECT_EQ(r.missMarks, (std::array<bool, 3>{true, false, true}));

    // Puts the game one tick before its end: the short miss timer is due in 1 ms and its handler
    // finishes the game. The ASSERT leaves only this lambda when it fails, not the test.
    auto lastMissEnds = [&] {
        state.MissCount = 6;
        state.MissStep = 3;
        ConsoleProbe::timers(c).missShort.setInterval(1);
        ConsoleProbe::timers(c).missShort.enable();
        wait(1);
        ASSERT_FALSE(state.Playing);
    };
    // Game B's button pressed in the game and held while it ends: the
    // screen still shows the game's score, not its best.
    session.pressButton(El::Puls_GameB, MouseButton::Left);
    lastMissEnds();
    EXPECT_EQ(c.readout().shows, vq::Readout::Shows::Score);
    // The release starts a new Game B, which the second lastMissEnds() needs in order to have a
    // game to end.
    session.releaseButton(El::Puls_GameB, MouseButton::Left);
    ASSERT_TRUE(state.Playing);
    // Pressed in the pause after a game: its best.
    lastMissEnds();
    session.pressButton(El::Puls_GameB, MouseButton::Left);
    EXPECT_EQ(c.readout().shows, vq::Readout::Shows::HighScore);
    EXPECT_EQ(c.readout().game, ConsoleMode::GameB);
}

using Speed = ConsoleTest;

TEST_F(Speed, LimitAndIntervalFollowScoreGameAndScreen) {
    session.create();
    struct Case { int score; ConsoleMode mode; int occupiedRamps; int limit; int interval; };
    constexpr ConsoleMode A = ConsoleMode::GameA, B = ConsoleMode::GameB;
    // The limit falls back at 100: in Game A, 99 gives 5 enemies at 290 ms and 100 gives 3 at 330
    // ms. Within one limit the interval still shrinks, from 345 at 50 to 310 at 89. Exactly one
    // occupied ramp doubles it, 390 to 780, while none, two or three leave it as it is.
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
        // Enemies left lit by the case before would count as occupied ramps and change the
        // interval.
        clearEnemies();
        for (int r = 1; r <= k.occupiedRamps; ++r) panel.show(ImEnemy(kPositions[r - 1], r));
        state.Score = k.score;
        state.GameMode = k.mode;
        probe.CalcolaTimerGioco();
        EXPECT_EQ(state.EnemyLimit, k.limit) << k.score << " mode " << modeNumber(k.mode);
        EXPECT_EQ(c.timers().enemy.interval(), k.interval) << k.score << " mode " << modeNumber(k.mode) << " ramps " << k.occupiedRamps;
        // A repeated call must work from the score again, not from the interval already set;
        // otherwise a doubled 780 would become 1560.
        probe.CalcolaTimerGioco();
        EXPECT_EQ(c.timers().enemy.interval(), k.interval) << "second call, " << k.score;
    }
}

}  // namespace
}  // namespace vq::test
