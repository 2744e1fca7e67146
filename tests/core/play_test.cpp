#include "fixture.h"

#include <algorithm>

namespace vq::test {
namespace {

// A running game with a screen the test sets up, with sound on so every
// sample played shows as a line.
struct Play : ConsoleTest {
    void SetUp() override {
        session.setClock(10, 15, 12);  // alarm figure dark: whole misses
        start("Windows MM");
        click(El::Puls_GameB);
        clearEnemies();
        events();
    }
    std::vector<std::string> plays() {
        std::vector<std::string> p;
        for (auto& e : events())
            if (e.rfind("sound Play ", 0) == 0) p.push_back(e.substr(11));
        return p;
    }
};

TEST_F(Play, WorkedExampleOfThreeEnemyEventsEndingInAMiss) {
    c.EnemyLimit = 1;
    c.EnemyRamp = 1;
    c.CharPos = 2;
    c.panel.show(El::Im_EnemyNW3);

    std::uint32_t seed = c.RandomSeed;
    c.TimerEnemyTimer();
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNW4});
    EXPECT_EQ(drawsBetween(seed, c.RandomSeed), 1);
    EXPECT_EQ(plays(), std::vector<std::string>{"NW"});
    EXPECT_EQ(c.EnemyRamp, 2);
    EXPECT_EQ(c.timers.enemy.interval(), 650);

    seed = c.RandomSeed;
    c.TimerEnemyTimer();
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNW5});
    EXPECT_EQ(drawsBetween(seed, c.RandomSeed), 4);
    EXPECT_EQ(plays(), std::vector<std::string>{"NW"});
    EXPECT_EQ(c.EnemyRamp, 2);

    seed = c.RandomSeed;
    c.TimerEnemyTimer();
    EXPECT_EQ(drawsBetween(seed, c.RandomSeed), 3);
    EXPECT_EQ(plays(), (std::vector<std::string>{"NW", "NW"}));
    EXPECT_FALSE(c.timers.enemy.enabled());
    EXPECT_TRUE(c.timers.missShort.enabled());
    EXPECT_EQ(c.MissSide, 1);
    EXPECT_EQ(c.EnemyRamp, 1);
    EXPECT_TRUE(lit(El::Im_EnemyNW5));
}

TEST_F(Play, CatchAtTheEndPausesThenScores) {
    c.EnemyRamp = 1;
    c.CharPos = 1;
    c.panel.show(El::Im_EnemyNW5);
    c.TimerEnemyTimer();
    EXPECT_TRUE(litEnemies().empty());
    EXPECT_EQ(plays(), std::vector<std::string>{"NW"});
    EXPECT_FALSE(c.timers.enemy.enabled());
    EXPECT_TRUE(c.timers.point.enabled());
    EXPECT_EQ(c.EnemyRamp, 2);
    EXPECT_EQ(c.timers.enemy.interval(), 325);  // no occupied ramp: not doubled
    wait(119);
    EXPECT_EQ(c.Score, 0);
    wait(1);
    EXPECT_EQ(c.Score, 1);
    EXPECT_EQ(plays(), std::vector<std::string>{"Point"});
    EXPECT_TRUE(c.timers.enemy.enabled());
    EXPECT_FALSE(c.timers.point.enabled());
    EXPECT_FALSE(c.timers.mostraMiss.enabled());
}

TEST_F(Play, CatchWithAnotherEnemyOnTheRampPlaysTwice) {
    c.EnemyRamp = 3;
    c.CharPos = 3;
    c.panel.show(El::Im_EnemySW5);
    c.panel.show(El::Im_EnemySW2);
    c.TimerEnemyTimer();
    EXPECT_EQ(plays(), (std::vector<std::string>{"SW", "SW"}));
}

TEST_F(Play, EntriesAreBlockedByStepTwoThePrecedingRampAndTheLimit) {
    // Run many events from fixed screens; whatever the draws, the blocked
    // entries never happen.
    for (int trial = 0; trial < 50; ++trial) {
        clearEnemies();
        c.EnemyLimit = 5;
        c.Score = 90;
        c.EnemyRamp = 1;
        c.panel.show(El::Im_EnemyNW1);
        c.panel.show(El::Im_EnemyNW3);
        c.TimerEnemyTimer();
        EXPECT_EQ(litEnemies(), (std::vector<El>{El::Im_EnemyNW2, El::Im_EnemyNW4})) << trial;

        clearEnemies();
        c.EnemyRamp = 2;
        c.panel.show(El::Im_EnemyNW1);
        c.panel.show(El::Im_EnemyNE3);
        c.TimerEnemyTimer();
        EXPECT_FALSE(lit(El::Im_EnemyNE1)) << trial;

        clearEnemies();
        c.Score = 100;  // limit 3
        c.EnemyRamp = 4;
        for (El e : {El::Im_EnemyNW3, El::Im_EnemyNE3, El::Im_EnemySW5}) c.panel.show(e);
        c.CalcolaTimerGioco();
        c.panel.show(El::Im_EnemySE3);
        c.TimerEnemyTimer();
        EXPECT_FALSE(lit(El::Im_EnemySE1)) << trial;
        c.Score = 0;
    }
}

TEST_F(Play, EmptyScreenAlwaysLetsAnEnemyInOnAFreshRampNeverTheDisabledOne) {
    c.GameMode = 1;
    for (int trial = 0; trial < 100; ++trial) {
        clearEnemies();
        c.DisabledRamp = 3;
        c.EnemyRamp = 3;
        c.TimerEnemyTimer();
        const auto enemies = litEnemies();
        ASSERT_EQ(enemies.size(), 1u);
        EXPECT_NE(enemies[0], El::Im_EnemySW1);
        int ramp = 0;
        for (int r = 1; r <= 4; ++r)
            if (enemies[0] == Console::ImEnemy(r, 1)) ramp = r;
        EXPECT_NE(ramp, 0);
        EXPECT_EQ(c.EnemyRamp, ramp == 4 ? 1 : ramp + 1);
        EXPECT_EQ(plays().size(), 1u);
    }
}

TEST_F(Play, OneEventPassesOverAtMostThreeRampsInGameA) {
    c.GameMode = 1;
    c.DisabledRamp = 2;
    c.EnemyRamp = 3;
    c.EnemyLimit = 1;
    c.panel.show(El::Im_EnemyNW2);  // the only enemy, on the ramp reached last
    const std::uint32_t seed = c.RandomSeed;
    c.TimerEnemyTimer();
    // SW and SE passed over (one coin each), then NW moved (one draw).
    EXPECT_EQ(drawsBetween(seed, c.RandomSeed), 3);
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNW3});
}

struct MissSequence : Play {
    std::int64_t missAt = 0;
    void missOnRamp(int ramp) {
        c.EnemyRamp = ramp;
        c.CharPos = ramp == 1 ? 2 : 1;
        c.panel.show(Console::ImEnemy(ramp, 5));
        c.panel.show(El::Im_EnemySE2);  // every enemy goes at the first step
        c.TimerEnemyTimer();
        missAt = session.now();
    }
    void waitUntil(std::int64_t sinceMiss) { wait(missAt + sinceMiss - session.now()); }
};

TEST_F(MissSequence, WholeMissTakesTwoThousandSevenHundredFifty) {
    missOnRamp(1);
    ASSERT_TRUE(c.timers.missShort.enabled());
    waitUntil(49);
    EXPECT_TRUE(lit(El::Im_EnemyNW5));
    waitUntil(50);
    EXPECT_TRUE(litEnemies().empty());
    EXPECT_TRUE(lit(El::Im_HitW1) && lit(El::Im_HitW2));
    waitUntil(2050);
    EXPECT_FALSE(lit(El::Im_HitW1) || lit(El::Im_HitW2));
    EXPECT_EQ(c.MissCount, 2);
    EXPECT_FALSE(lit(El::Im_Miss1));
    waitUntil(2051);  // the marks are drawn by their own timer, 1 ms later
    EXPECT_TRUE(lit(El::Im_Miss1));
    waitUntil(2749);
    EXPECT_FALSE(c.timers.enemy.enabled());
    waitUntil(2750);
    EXPECT_TRUE(c.timers.enemy.enabled());
    EXPECT_FALSE(c.timers.missShort.enabled());
    EXPECT_EQ(c.DisabledRamp, 0);
}

TEST_F(MissSequence, HalfMissHopsOutwardAndResumesAfterThreeThousandNineHundredFifty) {
    c.GameMode = 1;
    c.DisabledRamp = 1;
    c.panel.show(El::Im_Alarm1);
    missOnRamp(4);
    ASSERT_TRUE(c.timers.missLong.enabled());
    struct Step { std::int64_t at; El lit; };
    for (auto s : {Step{50, El::Im_HitE1}, Step{450, El::Im_HitE3}, Step{1010, El::Im_HitE4},
                   Step{1570, El::Im_HitE5}, Step{2130, El::Im_HitE6}}) {
        waitUntil(s.at);
        EXPECT_TRUE(lit(s.lit)) << s.at;
        EXPECT_TRUE(lit(El::Im_HitE2)) << s.at;
    }
    waitUntil(2690);
    for (int f = 1; f <= 6; ++f) EXPECT_FALSE(lit(Console::ImHit(2, f)));
    EXPECT_EQ(c.MissCount, 0);
    waitUntil(3250);
    EXPECT_EQ(c.MissCount, 1);
    waitUntil(3949);
    EXPECT_FALSE(c.timers.enemy.enabled());
    waitUntil(3950);
    EXPECT_TRUE(c.timers.enemy.enabled());
    EXPECT_NE(c.DisabledRamp, 1);  // Game A: a new disabled ramp
    const auto p = plays();
    EXPECT_EQ(std::count(p.begin(), p.end(), "NE"), 4);  // the four hops
    EXPECT_EQ(std::count(p.begin(), p.end(), "Miss"), 1);
}

TEST_F(MissSequence, KeysStillMoveTheCharacterDuringTheSequence) {
    missOnRamp(2);
    waitUntil(500);
    session.keyDown('A');
    session.keyUp('A');
    EXPECT_EQ(c.CharPos, 3);
    EXPECT_TRUE(lit(El::Im_PosSW));
}

struct Marks : Play {
    std::string marks() const {
        std::string s;
        for (int n = 1; n <= 3; ++n) s += lit(Console::ImMiss(n)) ? '#' : '.';
        return s;
    }
};

TEST_F(Marks, EachCountDrawsItsMarksAndStopsWhenSteady) {
    struct Case { int count; const char* first; const char* second; bool stops; };
    for (auto k : {Case{1, "#..", "...", false}, Case{2, "#..", "#..", true}, Case{3, "##.", "#..", false},
                   Case{4, "##.", "##.", true}, Case{5, "###", "##.", false}, Case{6, "###", "###", true},
                   Case{7, "###", "###", true}, Case{0, "...", "...", false}}) {
        for (int n = 1; n <= 3; ++n) c.panel.hide(Console::ImMiss(n));
        c.MissCount = k.count;
        c.timers.mostraMiss.setInterval(1);
        c.timers.mostraMiss.enable();
        wait(1);
        EXPECT_EQ(marks(), k.first) << k.count;
        EXPECT_EQ(c.timers.mostraMiss.enabled(), !k.stops) << k.count;
        EXPECT_EQ(c.timers.mostraMiss.interval(), 800);
        c.TimerMostraMissTimer();
        EXPECT_EQ(marks(), k.second) << k.count;
        c.timers.mostraMiss.disable();
    }
}

TEST_F(Marks, ACatchKeepsTheBlinkRhythm) {
    c.MissCount = 1;
    c.timers.mostraMiss.setInterval(1);
    c.timers.mostraMiss.enable();
    wait(1);  // lit at 1, then toggles at 801, 1601, ...
    const std::int64_t t0 = session.now();
    wait(500);
    c.EnemyRamp = 1;
    c.CharPos = 1;
    c.panel.show(El::Im_EnemyNW5);
    c.TimerEnemyTimer();  // catch; the point 120 ms later enables the marks again
    wait(t0 + 799 - session.now());
    EXPECT_EQ(marks(), "#..");
    wait(1);
    EXPECT_EQ(marks(), "...");
}

TEST_F(Marks, BonusAtTwoHundredFlashesSevenTimesAndClearsTheMisses) {
    c.Score = 199;
    c.MissCount = 3;
    c.panel.show(El::Im_Miss1);
    c.panel.show(El::Im_Miss2);
    c.EnemyRamp = 1;
    c.CharPos = 1;
    c.panel.show(El::Im_EnemyNW5);
    c.panel.show(El::Im_EnemyNE2);
    c.TimerEnemyTimer();
    wait(120);
    const std::int64_t check = session.now();
    EXPECT_EQ(c.Score, 200);
    auto lines = events();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "sound Play Point");
    EXPECT_EQ(lines.back(), "sound Stop -3");
    EXPECT_FALSE(c.ControlsLive);
    for (int t = 0; t < kTimerCount; ++t)
        EXPECT_EQ(c.timers[static_cast<TimerId>(t)].enabled(), static_cast<TimerId>(t) == TimerId::Chance) << t;

    session.keyDown('P');
    session.keyUp('P');
    EXPECT_EQ(c.CharPos, 1);  // no moves during the bonus
    wait(700);
    EXPECT_EQ(marks(), "...");
    wait(350);
    EXPECT_EQ(marks(), "##.");
    wait(check + 4899 - session.now());
    EXPECT_EQ(c.MissCount, 3);
    EXPECT_FALSE(c.timers.enemy.enabled());
    wait(1);
    EXPECT_EQ(c.MissCount, 0);
    EXPECT_EQ(marks(), "...");
    EXPECT_TRUE(c.ControlsLive);
    EXPECT_TRUE(c.timers.enemy.enabled());
    EXPECT_TRUE(c.timers.ship.enabled());
    EXPECT_FALSE(c.timers.chance.enabled());
    EXPECT_FALSE(c.timers.mostraMiss.enabled());
    EXPECT_EQ(litEnemies(), std::vector<El>{El::Im_EnemyNE2});  // frozen where they stood
    EXPECT_EQ(plays(), std::vector<std::string>(7, "Miss"));
}

TEST_F(Marks, NoBonusWithoutMisses) {
    c.Score = 499;
    c.EnemyRamp = 2;
    c.CharPos = 2;
    c.panel.show(El::Im_EnemyNE5);
    c.TimerEnemyTimer();
    wait(120);
    EXPECT_EQ(c.Score, 500);
    EXPECT_FALSE(c.timers.chance.enabled());
    EXPECT_TRUE(c.timers.enemy.enabled());
}

struct GameOver : MissSequence {};

TEST_F(GameOver, ThirdWholeMissEndsTheGameAndKeepsAStrictlyBetterRecord) {
    struct Case { int missCount; int score; int record; bool written; };
    for (auto k : {Case{4, 57, 57, false}, Case{5, 58, 57, true}}) {
        click(El::Puls_GameB);
        clearEnemies();
        c.HiscoreB = k.record;
        c.Score = k.score;
        c.MissCount = k.missCount;
        events();
        missOnRamp(3);
        waitUntil(2750);
        EXPECT_FALSE(c.Playing);
        EXPECT_EQ(c.MissCount, k.missCount + 2);
        EXPECT_EQ(c.HiscoreB, k.written ? k.score : k.record);
        EXPECT_EQ(c.HiscoreA, 0);
        const auto lines = events();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "settings HiScoreB " + std::to_string(k.score)),
                  k.written ? 1 : 0);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound Play Over"), 1);
        EXPECT_TRUE(c.timers.over.enabled());
        EXPECT_FALSE(c.timers.enemy.enabled());
        EXPECT_TRUE(c.timers.ship.enabled());
        for (int n = 1; n <= 3; ++n) EXPECT_TRUE(lit(Console::ImMiss(n)));
    }
}

TEST_F(GameOver, AFailedRecordWriteStillEndsTheGameWithTheRecordInMemory) {
    session.setFailingWrites(true);
    c.Score = 30;
    c.MissCount = 4;
    missOnRamp(1);
    waitUntil(2750);
    EXPECT_EQ(c.HiscoreB, 30);
    EXPECT_FALSE(c.Playing);
    EXPECT_TRUE(c.timers.over.enabled());
    EXPECT_FALSE(c.timers.missShort.enabled());
}

TEST_F(GameOver, FiveMinutesLaterTheClockShowsWithTheAlarmStillBlinking) {
    c.MissCount = 4;
    missOnRamp(1);
    waitUntil(2750);
    session.keyDown('L');  // keys still move the character in the pause
    session.keyUp('L');
    EXPECT_EQ(c.CharPos, 4);
    waitUntil(2750 + 300000 - 1);
    EXPECT_EQ(c.GameMode, 2);
    waitUntil(2750 + 300000);
    EXPECT_EQ(c.GameMode, 0);
    EXPECT_TRUE(lit(El::Im_TimePP));
    EXPECT_FALSE(lit(El::Im_Miss1));
    wait(1);
    EXPECT_TRUE(c.digitShown(4).has_value());
    // Clock and blink run on: the figure is lit in odd five-second blocks.
    for (int i = 0; i < 40; ++i) {
        wait(500);
        const int second = (12 + static_cast<int>(session.now() / 1000)) % 60;  // started at 10:15:12
        const int tenth = static_cast<int>(session.now() % 1000);
        if (tenth >= 100 && second % 5 != 0) {
            EXPECT_EQ(lit(El::Im_Alarm1), (second / 5) % 2 == 1) << session.now();
        }
    }
}

TEST_F(GameOver, NewGameReleasedInThePauseIsNotCutOffByIt) {
    c.MissCount = 4;
    missOnRamp(1);
    session.press(El::Puls_GameA, MouseButton::Left);  // during the sequence: only looks pressed
    waitUntil(2750);
    EXPECT_TRUE(c.timers.over.enabled());
    session.release(El::Puls_GameA, MouseButton::Left);
    EXPECT_TRUE(c.Playing);
    EXPECT_EQ(c.GameMode, 1);
    EXPECT_FALSE(c.timers.over.enabled());
    EXPECT_TRUE(lit(El::Im_GameA));
    EXPECT_FALSE(lit(El::Im_GameB));
    EXPECT_FALSE(lit(El::Im_Miss1));
    wait(300000);
    EXPECT_EQ(c.GameMode, 1);
}

}  // namespace
}  // namespace vq::test
