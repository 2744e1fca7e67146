/*
 * Plays the game on a simulated clock and checks enemy moves, catches, misses, the bonus, the end
 * of a game and the stored records. Each test sets the state and lights enemies by hand, fires an
 * enemy event through the probe, then waits in milliseconds and checks pictures, timers and logged
 * events. The fixtures build on each other: Play starts a Game B, MissSequence measures time from
 * a miss, and GameOver and Records use it to finish games. Reading the event log also empties it,
 * so an expectation covers just what happened since the previous read.
 */
#include "fixture.h"

#include <algorithm>
#include <functional>

namespace vq::test {
namespace {

// A running game with a screen the test sets up, with sound on so every
// sample played shows as a line.
struct Play : ConsoleTest {
    // Starts Game B with an empty screen and an empty log. The enemies are cleared after the click
    // because a new game brings its own, and events() comes last so that the sounds of starting up
    // do not show in the first plays() of a test.
    void SetUp() override {
        program.setClock(10, 15, 12);  // alarm figure dark: whole misses
        start(SoundMode::WindowsMM);
        click(El::Puls_GameB);
        clearEnemies();
        events();
    }
    std::vector<std::string> plays() {
        std::vector<std::string> p;
        // The prefix is 11 characters long, so "sound Play NW" becomes "NW". Other log lines are
        // dropped, but they are used up as well, so a test that needs them must call events()
        // instead.
        for (auto& e : events())
            if (e.rfind("sound Play ", 0) == 0) p.push_back(e.substr(11));
        return p;
    }
};

TEST_F(Play, WorkedExampleOfThreeEnemyEventsEndingInAMiss) {
    // With a limit of one and one enemy already on the screen, no other enemy may enter, which
    // makes the outcome of the three events fixed whatever is drawn.
    state.EnemyLimit = 1;
    state.EnemyRamp = Position::NW;
    state.CharPos = Position::NE;
    panel.show(El::Im_EnemyNW3);

    std::uint32_t seed = state.RandomSeed;
    probe.TimerEnemyTimer();
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNW4});
    EXPECT_EQ(drawsBetween(seed, state.RandomSeed), 1);
    EXPECT_EQ(plays(), std::vector<std::string>{"NW"});
    EXPECT_EQ(state.EnemyRamp, Position::NE);
    // One ramp is occupied here, and the interval is twice the 325 that the catch test finds with
    // no ramp occupied.
    EXPECT_EQ(c.timers().enemy.interval(), 650);

    seed = state.RandomSeed;
    probe.TimerEnemyTimer();
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNW5});
    // The turn starts at NE, so NE, SW and SE are passed over with one draw each, and the move on
    // NW takes the fourth.
    EXPECT_EQ(drawsBetween(seed, state.RandomSeed), 4);
    EXPECT_EQ(plays(), std::vector<std::string>{"NW"});
    EXPECT_EQ(state.EnemyRamp, Position::NE);

    seed = state.RandomSeed;
    probe.TimerEnemyTimer();
    // Again three ramps are passed over, but the enemy already stands on the last step of NW, and
    // settling it as a miss takes no draw.
    EXPECT_EQ(drawsBetween(seed, state.RandomSeed), 3);
    EXPECT_EQ(plays(), (std::vector<std::string>{"NW", "NW"}));
    EXPECT_FALSE(c.timers().enemy.enabled());
    EXPECT_TRUE(c.timers().missShort.enabled());
    EXPECT_EQ(state.MissSide, Side::W);
    // After a miss the turn stays on the ramp where it happened, whereas a move or a catch hands
    // it to the next ramp.
    EXPECT_EQ(state.EnemyRamp, Position::NW);
    // The event only starts the sequence; the enemy is taken off by the sequence's first step, 50
    // ms later.
    EXPECT_TRUE(lit(El::Im_EnemyNW5));
}

TEST_F(Play, CatchAtTheEndPausesThenScores) {
    state.EnemyRamp = Position::NW;
    state.CharPos = Position::NW;
    panel.show(El::Im_EnemyNW5);
    probe.TimerEnemyTimer();
    EXPECT_TRUE(litEnemies().empty());
    EXPECT_EQ(plays(), std::vector<std::string>{"NW"});
    EXPECT_FALSE(c.timers().enemy.enabled());
    EXPECT_TRUE(c.timers().point.enabled());
    EXPECT_EQ(state.EnemyRamp, Position::NE);
    EXPECT_EQ(c.timers().enemy.interval(), 325);  // no occupied ramp: not doubled
    // The point comes exactly 120 ms after the catch. Checking at 119 and again at 120 pins the
    // moment from both sides, a pattern the timing tests below repeat.
    wait(119);
    EXPECT_EQ(state.Score, 0);
    wait(1);
    EXPECT_EQ(state.Score, 1);
    EXPECT_EQ(plays(), std::vector<std::string>{"Point"});
    EXPECT_TRUE(c.timers().enemy.enabled());
    EXPECT_FALSE(c.timers().point.enabled());
    // No miss has been counted in this game, so the point has no marks to set blinking.
    EXPECT_FALSE(c.timers().mostraMiss.enabled());
}

TEST_F(Play, CatchWithAnotherEnemyOnTheRampPlaysTwice) {
    state.EnemyRamp = Position::SW;
    state.CharPos = Position::SW;
    panel.show(El::Im_EnemySW5);
    // This second enemy is the only difference from a plain catch, which plays the ramp's sound
    // once.
    panel.show(El::Im_EnemySW2);
    probe.TimerEnemyTimer();
    EXPECT_EQ(plays(), (std::vector<std::string>{"SW", "SW"}));
}

TEST_F(Play, EntriesAreBlockedByStepTwoThePrecedingRampAndTheLimit) {
    // Run many events from fixed screens; whatever the draws, the blocked
    // entries never happen.
    for (int trial = 0; trial < 50; ++trial) {
        clearEnemies();
        state.EnemyLimit = 5;
        state.Score = 90;
        state.EnemyRamp = Position::NW;
        panel.show(El::Im_EnemyNW1);
        panel.show(El::Im_EnemyNW3);
        probe.TimerEnemyTimer();
        // The enemy from step 1 now stands on step 2, which blocks a new one on step 1 although
        // the limit of five leaves room.
        EXPECT_EQ(litEnemies(), (std::vector<El>{El::Im_EnemyNW2, El::Im_EnemyNW4})) << trial;

        clearEnemies();
        state.EnemyRamp = Position::NE;
        panel.show(El::Im_EnemyNW1);
        panel.show(El::Im_EnemyNE3);
        probe.TimerEnemyTimer();
        // NW comes just before NE in turn order, and its enemy on the first step keeps NE closed.
        EXPECT_FALSE(lit(El::Im_EnemyNE1)) << trial;

        clearEnemies();
        state.Score = 100;  // limit 3
        state.EnemyRamp = Position::SE;
        for (El e : {El::Im_EnemyNW3, El::Im_EnemyNE3, El::Im_EnemySW5}) panel.show(e);
        // Works out the limit from the new score, replacing the five set at the top of the trial.
        // The fourth enemy is lit only afterwards, so the event starts with the screen already
        // over the limit.
        probe.CalcolaTimerGioco();
        panel.show(El::Im_EnemySE3);
        probe.TimerEnemyTimer();
        EXPECT_FALSE(lit(El::Im_EnemySE1)) << trial;
        state.Score = 0;
    }
}

TEST_F(Play, EmptyScreenAlwaysLetsAnEnemyInOnAFreshRampNeverTheDisabledOne) {
    state.GameMode = ConsoleMode::GameA;
    for (int trial = 0; trial < 100; ++trial) {
        clearEnemies();
        state.DisabledRamp = Position::SW;
        // The turn is put on the disabled ramp itself, so the event has to skip it before anything
        // can enter.
        state.EnemyRamp = Position::SW;
        probe.TimerEnemyTimer();
        const auto enemies = litEnemies();
        ASSERT_EQ(enemies.size(), 1u);
        EXPECT_NE(enemies[0], El::Im_EnemySW1);
        std::optional<Position> ramp;
        // Only first steps are compared, so an enemy that appeared further down a ramp would leave
        // the value empty and fail the assertion below.
        for (Position r : kPositions)
            if (enemies[0] == ImEnemy(r, 1)) ramp = r;
        ASSERT_TRUE(ramp);
        EXPECT_EQ(state.EnemyRamp, nextRamp(*ramp));
        EXPECT_EQ(plays().size(), 1u);
    }
}

TEST_F(Play, OneEventPassesOverAtMostThreeRampsInGameA) {
    state.GameMode = ConsoleMode::GameA;
    state.DisabledRamp = Position::NE;
    state.EnemyRamp = Position::SW;
    // The single enemy uses up the limit, so the passed-over ramps cannot let one in, yet each
    // still costs its draw.
    state.EnemyLimit = 1;
    panel.show(El::Im_EnemyNW2);  // the only enemy, on the ramp reached last
    const std::uint32_t seed = state.RandomSeed;
    probe.TimerEnemyTimer();
    // SW and SE passed over (one coin each), then NW moved (one draw).
    EXPECT_EQ(drawsBetween(seed, state.RandomSeed), 3);
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNW3});
}

// Produces a miss on a chosen ramp and remembers when it happened, so that a test can state its
// checkpoints as milliseconds since the miss.
struct MissSequence : Play {
    std::int64_t missAt = 0;
    void missOnRamp(Position ramp) {
        state.EnemyRamp = ramp;
        // The character must stand on another ramp, or the event would be a catch: NE for a miss
        // on NW, and NW for the other three.
        state.CharPos = ramp == Position::NW ? Position::NE : Position::NW;
        panel.show(ImEnemy(ramp, 5));
        panel.show(El::Im_EnemySE2);  // every enemy goes at the first step
        probe.TimerEnemyTimer();
        missAt = program.now();
    }
    // Turns an offset from the miss into the time still to pass: after waitUntil(50),
    // waitUntil(2050) waits 2000 ms. Checkpoints therefore have to be given in rising order.
    void waitUntil(std::int64_t sinceMiss) { wait(missAt + sinceMiss - program.now()); }
};

TEST_F(MissSequence, WholeMissTakesTwoThousandSevenHundredFifty) {
    missOnRamp(Position::NW);
    ASSERT_TRUE(c.timers().missShort.enabled());
    waitUntil(49);
    EXPECT_TRUE(lit(El::Im_EnemyNW5));
    waitUntil(50);
    EXPECT_TRUE(litEnemies().empty());
    EXPECT_TRUE(lit(El::Im_HitW1) && lit(El::Im_HitW2));
    waitUntil(2050);
    EXPECT_FALSE(lit(El::Im_HitW1) || lit(El::Im_HitW2));
    // The count is kept in halves: a whole miss adds two, and a half miss adds one.
    EXPECT_EQ(state.MissCount, 2);
    EXPECT_FALSE(lit(El::Im_Miss1));
    waitUntil(2051);  // the marks are drawn by their own timer, 1 ms later
    EXPECT_TRUE(lit(El::Im_Miss1));
    waitUntil(2749);
    EXPECT_FALSE(c.timers().enemy.enabled());
    waitUntil(2750);
    EXPECT_TRUE(c.timers().enemy.enabled());
    EXPECT_FALSE(c.timers().missShort.enabled());
    // Game B plays on all four ramps, so resuming must not pick a disabled one.
    EXPECT_EQ(state.DisabledRamp, std::nullopt);
}

TEST_F(MissSequence, HalfMissHopsOutwardAndResumesAfterThreeThousandNineHundredFifty) {
    state.GameMode = ConsoleMode::GameA;
    state.DisabledRamp = Position::NW;
    // The lit alarm figure is what turns the coming miss into a half miss and selects missLong
    // instead of missShort.
    panel.show(El::Im_Alarm1);
    missOnRamp(Position::SE);
    ASSERT_TRUE(c.timers().missLong.enabled());
    struct Step { std::int64_t at; El lit; };
    // The first figure shows at 50 ms, the next follows after 400 ms and the others 560 ms apart.
    // HitE2 is not a step of its own, because it stays lit beside each of them.
    for (auto s : {Step{50, El::Im_HitE1}, Step{450, El::Im_HitE3}, Step{1010, El::Im_HitE4},
                   Step{1570, El::Im_HitE5}, Step{2130, El::Im_HitE6}}) {
        waitUntil(s.at);
        EXPECT_TRUE(lit(s.lit)) << s.at;
        EXPECT_TRUE(lit(El::Im_HitE2)) << s.at;
    }
    waitUntil(2690);
    for (int f = 1; f <= 6; ++f) EXPECT_FALSE(lit(ImHit(Side::E, f)));
    EXPECT_EQ(state.MissCount, 0);
    // The half is counted 560 ms after the figures have gone, and play resumes 700 ms after that,
    // the same gap as between 2050 and 2750 in a whole miss.
    waitUntil(3250);
    EXPECT_EQ(state.MissCount, 1);
    waitUntil(3949);
    EXPECT_FALSE(c.timers().enemy.enabled());
    waitUntil(3950);
    EXPECT_TRUE(c.timers().enemy.enabled());
    EXPECT_NE(state.DisabledRamp, Position::NW);  // Game A: a new disabled ramp
    const auto p = plays();
    EXPECT_EQ(std::count(p.begin(), p.end(), "NE"), 4);  // the four hops
    EXPECT_EQ(std::count(p.begin(), p.end(), "Miss"), 1);
}

TEST_F(MissSequence, KeysStillMoveTheCharacterDuringTheSequence) {
    missOnRamp(Position::NE);
    waitUntil(500);
    // The key A belongs to the SW pad, and the press falls inside the 2750 ms of a whole miss,
    // while the enemy timer is stopped.
    session.keyDown(KeyLetter::fromCharacter('A'));
    session.keyUp(KeyLetter::fromCharacter('A'));
    EXPECT_EQ(state.CharPos, Position::SW);
    EXPECT_TRUE(lit(El::Im_PosSW));
}

struct Marks : Play {
    // Draws the three marks as text, '#' for lit and '.' for dark, so "##." means that the first
    // two are showing.
    std::string marks() const {
        std::string s;
        for (int n = 1; n <= 3; ++n) s += lit(ImMiss(n)) ? '#' : '.';
        return s;
    }
};

TEST_F(Marks, EachCountDrawsItsMarksAndStopsWhenSteady) {
    struct Case { int count; const char* first; const char* second; bool stops; };
    // Each pair of halves is one steady mark, and an odd half is a blinking one: 3 shows "##." and
    // then "#..". Even counts from 2 on have nothing to blink, so the timer stops. A count of 7 is
    // drawn like 6, and 0 shows nothing but leaves the timer running.
    for (auto k : {Case{1, "#..", "...", false}, Case{2, "#..", "#..", true}, Case{3, "##.", "#..", false},
                   Case{4, "##.", "##.", true}, Case{5, "###", "##.", false}, Case{6, "###", "###", true},
                   Case{7, "###", "###", true}, Case{0, "...", "...", false}}) {
        for (int n = 1; n <= 3; ++n) panel.hide(ImMiss(n));
        state.MissCount = k.count;
        // An interval of 1 brings the first tick almost at once; that tick then sets the regular
        // 800 itself, as checked below.
        ConsoleProbe::timers(c).mostraMiss.setInterval(1);
        ConsoleProbe::timers(c).mostraMiss.enable();
        wait(1);
        EXPECT_EQ(marks(), k.first) << k.count;
        EXPECT_EQ(c.timers().mostraMiss.enabled(), !k.stops) << k.count;
        EXPECT_EQ(c.timers().mostraMiss.interval(), 800);
        // The second tick is called directly, so the case need not wait 800 ms and also works
        // where the timer has already stopped.
        probe.TimerMostraMissTimer();
        EXPECT_EQ(marks(), k.second) << k.count;
        ConsoleProbe::timers(c).mostraMiss.disable();
    }
}

TEST_F(Marks, ACatchKeepsTheBlinkRhythm) {
    state.MissCount = 1;
    ConsoleProbe::timers(c).mostraMiss.setInterval(1);
    ConsoleProbe::timers(c).mostraMiss.enable();
    wait(1);  // lit at 1, then toggles at 801, 1601, ...
    const std::int64_t t0 = program.now();
    wait(500);
    state.EnemyRamp = Position::NW;
    state.CharPos = Position::NW;
    panel.show(El::Im_EnemyNW5);
    probe.TimerEnemyTimer();  // catch; the point 120 ms later enables the marks again
    // The point falls at t0 + 620. If enabling a running timer restarted its interval, the mark
    // would go dark at t0 + 1420 instead of t0 + 800.
    wait(t0 + 799 - program.now());
    EXPECT_EQ(marks(), "#..");
    wait(1);
    EXPECT_EQ(marks(), "...");
}

TEST_F(Marks, BonusAtTwoHundredFlashesSevenTimesAndClearsTheMisses) {
    state.Score = 199;
    // Three halves show as one steady mark and one blinking mark, so the flashes have to bring
    // back "##.".
    state.MissCount = 3;
    panel.show(El::Im_Miss1);
    panel.show(El::Im_Miss2);
    state.EnemyRamp = Position::NW;
    state.CharPos = Position::NW;
    panel.show(El::Im_EnemyNW5);
    panel.show(El::Im_EnemyNE2);
    probe.TimerEnemyTimer();
    wait(120);
    const std::int64_t check = program.now();
    EXPECT_EQ(state.Score, 200);
    auto lines = events();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "sound Play Point");
    EXPECT_EQ(lines.back(), "sound Stop -3");
    EXPECT_FALSE(state.ControlsLive);
    // The bonus freezes the whole console: Chance must be the one timer left running.
    for (int t = 0; t < kTimerCount; ++t)
        EXPECT_EQ(c.timers()[static_cast<TimerId>(t)].enabled(), static_cast<TimerId>(t) == TimerId::Chance) << t;

    session.keyDown(KeyLetter::fromCharacter('P'));
    session.keyUp(KeyLetter::fromCharacter('P'));
    EXPECT_EQ(state.CharPos, Position::NW);  // no moves during the bonus
    // The marks are dark at 700 ms and lit again at 1050 ms, half a flash later. Seven flashes of
    // 700 ms give the 4900 ms after which play resumes.
    wait(700);
    EXPECT_EQ(marks(), "...");
    wait(350);
    EXPECT_EQ(marks(), "##.");
    wait(check + 4899 - program.now());
    EXPECT_EQ(state.MissCount, 3);
    EXPECT_FALSE(c.timers().enemy.enabled());
    wait(1);
    EXPECT_EQ(state.MissCount, 0);
    EXPECT_EQ(marks(), "...");
    EXPECT_TRUE(state.ControlsLive);
    EXPECT_TRUE(c.timers().enemy.enabled());
    EXPECT_TRUE(c.timers().ship.enabled());
    EXPECT_FALSE(c.timers().chance.enabled());
    EXPECT_FALSE(c.timers().mostraMiss.enabled());
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNE2});  // frozen where they stood
    // The log was read when the bonus began, so these seven sounds belong to the flashes alone.
    EXPECT_EQ(plays(), std::vector<std::string>(7, "Miss"));
}

TEST_F(Marks, NoBonusWithoutMisses) {
    // The catch brings the score to 500 with the miss count still at 0 from the new game, so play
    // simply goes on.
    state.Score = 499;
    state.EnemyRamp = Position::NE;
    state.CharPos = Position::NE;
    panel.show(El::Im_EnemyNE5);
    probe.TimerEnemyTimer();
    wait(120);
    EXPECT_EQ(state.Score, 500);
    EXPECT_FALSE(c.timers().chance.enabled());
    EXPECT_TRUE(c.timers().enemy.enabled());
}

// Adds nothing to MissSequence but a suite name of its own; Records builds on it too.
struct GameOver : MissSequence {};

TEST_F(GameOver, ThirdWholeMissEndsTheGameAndKeepsAStrictlyBetterRecord) {
    struct Case { int missCount; int score; int record; bool written; };
    // Both counts pass the end of the game, 4 + 2 = 6 and 5 + 2 = 7. A score equal to the record
    // leaves it alone, and one point more replaces it.
    for (auto k : {Case{4, 57, 57, false}, Case{5, 58, 57, true}}) {
        click(El::Puls_GameB);
        clearEnemies();
        state.HiscoreB = k.record;
        state.Score = k.score;
        state.MissCount = k.missCount;
        // Empties the log so that the request and the "Over" sound counted below come from this
        // round only.
        events();
        missOnRamp(Position::SW);
        waitUntil(2750);
        EXPECT_FALSE(state.Playing);
        EXPECT_EQ(state.MissCount, k.missCount + 2);
        EXPECT_EQ(state.HiscoreB, k.written ? k.score : k.record);
        // The games here are Game B, so the record of Game A must stay untouched.
        EXPECT_EQ(state.HiscoreA, 0);
        const auto lines = events();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "settings HiScoreB " + std::to_string(k.score) + " if larger"),
                  k.written ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound Play Over"), 1);
        EXPECT_TRUE(c.timers().over.enabled());
        EXPECT_FALSE(c.timers().enemy.enabled());
        EXPECT_TRUE(c.timers().ship.enabled());
        for (int n = 1; n <= 3; ++n) EXPECT_TRUE(lit(ImMiss(n)));
    }
}

TEST_F(GameOver, AFailedRecordWriteStillEndsTheGameWithTheRecordInMemory) {
    program.setFailingWrites(true);
    state.Score = 30;
    state.MissCount = 4;
    missOnRamp(Position::NW);
    waitUntil(2750);
    EXPECT_EQ(state.HiscoreB, 30);
    EXPECT_FALSE(state.Playing);
    EXPECT_TRUE(c.timers().over.enabled());
    EXPECT_FALSE(c.timers().missShort.enabled());
}

// Another copy of the game shares the store: its records stay, and the
// game buttons show and play against what is stored when they are pressed
// and released, never what this copy read at its start.
struct Records : GameOver {
    // Whole miss or half, as the alarm figure stands: the last one.
    void endGame(int score) {
        state.Score = score;
        // One more half gives 6 and a whole miss gives 7, so the game ends either way.
        state.MissCount = 5;
        missOnRamp(Position::NW);
        // This is the length of the longer sequence, so a whole miss, over at 2750 ms, has
        // finished as well.
        waitUntil(3950);
        ASSERT_FALSE(state.Playing);
    }
    // Game B held, then released: a new game.
    std::optional<int> heldGameB() {
        session.pressButton(El::Puls_GameB, MouseButton::Left);
        // The readout has to be taken while the button is down, because releasing it starts the
        // game. An empty result means that no number was shown.
        std::optional<int> shown = c.readout().number();
        session.releaseButton(El::Puls_GameB, MouseButton::Left);
        clearEnemies();
        return shown;
    }
    int count(const std::vector<std::string>& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }
};

TEST_F(Records, ABetterRecordStoredMeanwhileStaysAndIsShownAndPlayedAgainst) {
    program.presetSetting("HiScoreB", "100");  // stored by the other copy during this game
    endGame(3);
    // This copy still holds a record of 0, so a score of 3 counts as better and is sent. The "if
    // larger" condition keeps the stored 100.
    EXPECT_EQ(count(events(), "settings HiScoreB 3 if larger"), 1);
    // The key is spelled differently from the one preset above, so the test relies on both
    // spellings reaching the same value.
    EXPECT_EQ(readInteger(program.settings(), "HiscoreB", -1), 100);
    EXPECT_EQ(heldGameB(), 100);
    EXPECT_EQ(state.HiscoreB, 100);
    EXPECT_TRUE(state.Playing);
    endGame(100);  // equal: no new record
    EXPECT_EQ(count(events(), "settings HiScoreB 100 if larger"), 0);
    endGame(0);
}

TEST_F(Records, WhatTheOtherCopyStoresIsFollowedOnlyWhileNoGameRuns) {
    program.presetSetting("HiScoreB", "40");
    session.pressButton(El::Puls_GameB, MouseButton::Left);  // a game runs: only the pressed look
    session.releaseButton(El::Puls_GameB, MouseButton::Left);
    // The stored 40 is not taken over during a game; this copy still compares against the 0 it
    // had.
    EXPECT_EQ(state.HiscoreB, 0);
    endGame(50);
    EXPECT_EQ(readInteger(program.settings(), "HiscoreB", -1), 50);
    // A reset made by the other copy is followed as well.
    program.presetSetting("HiScoreB", "0");
    program.presetSetting("HiScoreA", "7");
    EXPECT_EQ(heldGameB(), 0);
    // Pressing the button of Game B refreshes the record of Game A as well.
    EXPECT_EQ(state.HiscoreA, 7);
    EXPECT_EQ(state.HiscoreB, 0);
}

TEST_F(Records, ARecordNotStoredStaysAboveTheStoreAndIsTriedAgainAtEveryGameEnd) {
    program.setFailingWrites(true);
    endGame(30);
    EXPECT_EQ(count(events(), "settings HiScoreB 30 if larger"), 1);
    program.presetSetting("HiScoreB", "10");  // stored by the other copy
    EXPECT_EQ(heldGameB(), 30) << "a record of this run is never lowered";
    // A score of 5 is no record, but the end of the game still tries to store the pending 30.
    endGame(5);  // no record; the store still fails
    EXPECT_EQ(count(events(), "settings retry HiScoreB 30 if larger"), 1);
    const int changes = program.settingsChanges();

    program.setFailingWrites(false);
    EXPECT_EQ(heldGameB(), 30);
    endGame(4);
    EXPECT_EQ(count(events(), "settings retry HiScoreB 30 if larger"), 1);
    // Exactly one change since the baseline: showing and starting a game wrote nothing, and only
    // the retry reached the store.
    EXPECT_EQ(program.settingsChanges(), changes + 1);
    program.presetSetting("HiScoreB", "12");  // once stored, the other copy's later values count
    EXPECT_EQ(heldGameB(), 12);
}

TEST_F(Records, ARecordNotStoredIsTriedAgainByTheNextWriteAndAtTheEnd) {
    // Each case names one occasion that must carry the pending record into the store.
    struct Case { const char* name; std::function<void(Session&)> then; };
    for (const Case& k : {Case{"next write", [](Session& s) { s.chooseKeys(keyLetters("WESD")); }},
                          Case{"close", [](Session& s) { s.end(InputListener::Ending::Close); }},
                          Case{"exit", [](Session& s) { s.end(InputListener::Ending::Exit); }}}) {
        // Every case gets its own program, because two of them end the session and a pending
        // record must not reach the next case.
        sim::Program p(out);
        p.presetSetting("HiScoreA", "20");
        p.session().create();
        p.session().chooseSound(SoundMode::Silent);
        p.session().play();
        p.setFailingWrites(true);
        // The call reports the failure, but the 25 has to be remembered for a later try.
        EXPECT_FALSE(p.settings().keepLarger("HiScoreA", 25));
        // The other copy's 22 is above the old 20 and still below the pending 25, so the retry
        // must win against the newer value.
        p.presetSetting("HiScoreA", "22");
        p.setFailingWrites(false);
        const int changes = p.settingsChanges();
        k.then(p.session());
        EXPECT_EQ(p.settingsChanges(), changes + 1) << k.name;
        EXPECT_EQ(readInteger(p.settings(), "HiScoreA", -1), 25) << k.name;
        // A record still held as pending would show here as 25, being larger than 1.
        p.presetSetting("HiScoreA", "1");  // only the other copy writes now
        EXPECT_EQ(readInteger(p.settings(), "HiScoreA", -1), 1) << k.name << ": nothing left unstored";
    }
}

TEST_F(GameOver, FiveMinutesLaterTheClockShowsWithTheAlarmStillBlinking) {
    state.MissCount = 4;
    missOnRamp(Position::NW);
    waitUntil(2750);
    session.keyDown(KeyLetter::fromCharacter('L'));  // keys still move the character in the pause
    session.keyUp(KeyLetter::fromCharacter('L'));
    EXPECT_EQ(state.CharPos, Position::SE);
    // The pause lasts 300000 ms, counted from the end of the miss sequence at 2750 and not from
    // the miss itself.
    waitUntil(2750 + 300000 - 1);
    EXPECT_EQ(state.GameMode, ConsoleMode::GameB);
    waitUntil(2750 + 300000);
    EXPECT_EQ(state.GameMode, ConsoleMode::Clock);
    EXPECT_TRUE(lit(El::Im_TimePP));
    EXPECT_FALSE(lit(El::Im_Miss1));
    wait(1);
    EXPECT_TRUE(digit(4).has_value());
    // Clock and blink run on: the figure is lit in odd five-second blocks.
    for (int i = 0; i < 40; ++i) {
        wait(500);
        const int second = (12 + static_cast<int>(program.now() / 1000)) % 60;  // started at 10:15:12
        const int tenth = static_cast<int>(program.now() % 1000);
        // Skips the second in which a five-second block changes and the first 100 ms of each
        // second, when the figure may not have settled. At now = 304500, second is 16 and 16 / 5 =
        // 3 is odd, so the figure must be lit.
        if (tenth >= 100 && second % 5 != 0) {
            EXPECT_EQ(lit(El::Im_Alarm1), (second / 5) % 2 == 1) << program.now();
        }
    }
}

TEST_F(GameOver, NewGameReleasedInThePauseIsNotCutOffByIt) {
    state.MissCount = 4;
    missOnRamp(Position::NW);
    // The press falls while the game is still running, and the release comes after it has ended.
    // It is the release that starts the new game.
    session.pressButton(El::Puls_GameA, MouseButton::Left);  // during the sequence: only looks pressed
    waitUntil(2750);
    EXPECT_TRUE(c.timers().over.enabled());
    session.releaseButton(El::Puls_GameA, MouseButton::Left);
    EXPECT_TRUE(state.Playing);
    EXPECT_EQ(state.GameMode, ConsoleMode::GameA);
    EXPECT_FALSE(c.timers().over.enabled());
    EXPECT_TRUE(lit(El::Im_GameA));
    EXPECT_FALSE(lit(El::Im_GameB));
    EXPECT_FALSE(lit(El::Im_Miss1));
    // Waits out the full five minutes: an over timer left running would switch the new game to the
    // clock in this time.
    wait(300000);
    EXPECT_EQ(state.GameMode, ConsoleMode::GameA);
}

}  // namespace
}  // namespace vq::test
