// What a screen reader reads off the console, played to each screen through
// the console's own inputs on virtual time.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/console_probe.h"
#include "program.h"
#include "shell/spoken_readout.h"

namespace vq {
namespace {

// A console past PLAY, at a time of day whose seconds decide the alarm
// bird: dark in the first five seconds of ten, lit in the next five.
struct Played {
    // Members are built in this order and destroyed in reverse: the program is handed out, and
    // session, c and probe in turn refer to what lies before them, so moving one up would bind it
    // to something not yet built.
    std::ostringstream out;
    sim::Program program{out};
    Session& session = program.session();
    Console& c = ConsoleProbe::console(session);
    ConsoleProbe probe{c};

    // The two best scores differ, 120 and 7, so that a readout giving the other game's best score
    // fails. They are preset before the session is created, and the clock is set before PLAY.
    explicit Played(int hour, int minute, int second) {
        program.presetSetting("HiScoreA", "120");
        program.presetSetting("HiScoreB", "7");
        session.create();
        program.setClock(hour, minute, second);
        session.chooseSound(SoundMode::Silent);
        session.play();
    }
    // Leaves the button down: no release follows, so the screen shown while it is held can be
    // read. click() goes on to the release.
    void hold(El button) { session.pressButton(button, MouseButton::Left); }
    void click(El button) {
        session.pressButton(button, MouseButton::Left);
        session.releaseButton(button, MouseButton::Left);
    }
    void wait(std::int64_t ms) { program.wait(ms); }
    // Puts the score in directly instead of playing for it. MissCount takes half misses, so 3
    // there reads as 1 and a half misses, and TrasformaScore gets the score that has just been
    // stored.
    void score(int points, int halfMisses) {
        ConsoleProbe::state(c).Score = points;
        ConsoleProbe::state(c).MissCount = halfMisses;
        probe.TrasformaScore(ConsoleProbe::state(c).Score);
    }
};

TEST(SpokenReadout, SaysWhatTheScreenShows) {
    // Only the second differs between the cases: 2 falls in the dark five seconds of the bird and
    // 7 in the lit ones.
    struct Case {
        const char* name;
        int second;  // of 16:37
        std::function<void(Played&)> steps;
        const char* says;
    };
    const Case cases[] = {
        {"after PLAY", 2, [](Played&) {}, "All segments lit, 12:00 AM"},
        {"Time held", 2, [](Played& p) { p.hold(El::Puls_Time); }, "Alarm time, 12:00 PM"},
        {"the clock", 2, [](Played& p) { p.click(El::Puls_Time); p.wait(10); }, "Clock, 4:37 PM"},
        {"Game A held", 2, [](Played& p) { p.hold(El::Puls_GameA); }, "Game A, best score 120"},
        {"Game B held in a game of A", 2,
         [](Played& p) {
             // Three numbers could be read here: the 30 points just made, 120 for Game A and 7 for
             // Game B. Holding Game B must give the last.
             p.click(El::Puls_GameA);
             p.score(30, 6);
             p.probe.ProcOver();
             p.hold(El::Puls_GameB);
         },
         "Game B, best score 7"},
        {"Game B begun, the bird dark", 2, [](Played& p) { p.click(El::Puls_GameB); }, "Game B, score 0"},
        {"Game A begun, the bird lit", 7, [](Played& p) { p.click(El::Puls_GameA); },
         "Game A, score 0, alarm bird lit"},
        {"points and misses", 2,
         [](Played& p) {
             p.click(El::Puls_GameA);
             p.score(57, 3);
         },
         "Game A, score 57, 1 and a half misses"},
        {"a hundred", 2,
         [](Played& p) {
             // Two half misses make one whole, which is said in the singular.
             p.click(El::Puls_GameB);
             p.score(100, 2);
         },
         "Game B, score 100, 1 miss"},
        {"game over", 2,
         [](Played& p) {
             // Six half misses are three whole ones, and ProcOver turns "Game A" into "Game A
             // over".
             p.click(El::Puls_GameA);
             p.score(57, 6);
             p.probe.ProcOver();
         },
         "Game A over, score 57, 3 misses"},
        {"the clock after a game, the bird still blinking", 7,
         [](Played& p) {
             // The two probe calls end the game and its game-over screen at once, without waiting
             // for them on the virtual clock.
             p.click(El::Puls_GameA);
             p.probe.ProcOver();
             p.probe.TimerOverTimer();
             p.wait(150);  // a tick of the clock and of the bird
         },
         "Clock, 4:37 PM, alarm bird lit"},
        {"ACL in a game", 7,
         [](Played& p) {
             // The second is 7, with the bird in its lit half, yet the readout of all segments
             // does not mention it.
             p.click(El::Puls_GameA);
             p.click(El::Puls_ACL);
         },
         "All segments lit, 12:00 AM"},
    };
    for (const Case& k : cases) {
        // A new console for each case, so that no score or held button carries over to the next.
        Played p(16, 37, k.second);
        k.steps(p);
        EXPECT_EQ(spokenReadout(p.c), k.says) << k.name;
    }
}

TEST(SpokenReadout, CountsMissesAsTheMarksShowThemHalfByHalf) {
    // Indexed by the number of half misses, 0 to 7. The last two are alike because the count stops
    // at 3 misses: 7 halves are not read as 3 and a half.
    const char* said[] = {"Game A, score 3",
                          "Game A, score 3, half a miss",
                          "Game A, score 3, 1 miss",
                          "Game A, score 3, 1 and a half misses",
                          "Game A, score 3, 2 misses",
                          "Game A, score 3, 2 and a half misses",
                          "Game A, score 3, 3 misses",
                          "Game A, score 3, 3 misses"};
    for (int halves = 0; halves <= 7; ++halves) {
        Played p(9, 5, 2);
        p.click(El::Puls_GameA);
        p.score(3, halves);
        EXPECT_EQ(spokenReadout(p.c), said[halves]) << halves;
    }
}

TEST(SpokenReadout, TellsTheHourAsTheClockDoes) {
    struct Case {
        int hour, minute;
        const char* says;
    };
    // 0:05 and 12:00 are the hours where taking 12 away or dividing by it would leave 0; both must
    // be said as 12, one AM and one PM.
    for (const Case& k : {Case{0, 5, "Clock, 12:05 AM"}, Case{9, 30, "Clock, 9:30 AM"}, Case{12, 0, "Clock, 12:00 PM"},
                          Case{23, 59, "Clock, 11:59 PM"}}) {
        // Second 2 keeps the alarm bird dark, so the expected words end with the time.
        Played p(k.hour, k.minute, 2);
        p.click(El::Puls_Time);
        p.wait(10);
        EXPECT_EQ(spokenReadout(p.c), k.says) << k.hour << ":" << k.minute;
    }
}

}  // namespace
}  // namespace vq
