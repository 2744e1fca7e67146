// The session recorder in the program as the Application wires it, with the
// real timer facility on a clock the test moves by hand, so that ticks can
// come as late as a busy machine lets them: the script it writes must replay
// on virtual time to the same state.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "console/state_dump.h"
#include "program.h"
#include "script/script.h"
#include "shell/application.h"

namespace vq {
namespace {

constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;

struct HandClock : RealClock {
    std::int64_t mono = 7000;
    std::int64_t timeOfDay = (9 * 3600 + 59 * 60 + 58) * 1000LL + 640;  // 09:59:58.640
    std::int64_t monotonicMs() const override { return mono; }
    std::int64_t timeOfDayMs() const override { return (timeOfDay % kDayMs + kDayMs) % kDayMs; }
    void pass(std::int64_t ms) {
        mono += ms;
        timeOfDay += ms;
    }
};

using Presets = std::vector<std::pair<std::string, std::string>>;

// The program as it runs, without showing a window: the Application's own
// wiring of session, timers, clock and recorder, on a clock the test moves.
// Its settings file holds `presets`; its folder has the SOUND files but the
// `missing` ones, and no sound module, so it plays silently. Time passes
// only when the test says, and ticks come only when it delivers them.
struct Program {
    explicit Program(const std::string& path, const Presets& presets = {}, const std::set<std::string>& missing = {})
        : app(settingsFile(presets), programFolder(missing), QString::fromStdString(path), SettingsFile::kLockWait,
              real),
          timers(app.timers()),
          session(app.session()),
          console(app.console()) {
        EXPECT_TRUE(app.recordingRefused().isEmpty()) << app.recordingRefused().toStdString();
    }

    QTemporaryDir files;
    HandClock real;
    Application app;
    QtTimers& timers;
    Session& session;
    const Console& console;
    // The state after each input that the script holds, as a `dump` right
    // after it would print it.
    std::vector<std::string> statesAfterInputs;

    void keepState() {
        for (const std::string& line : stateLines(console))
            statesAfterInputs.push_back("@" + std::to_string(timers.now()) + " " + line);
    }

    bool play(int mode = 2) {
        session.chooseSound(soundModeNumbered(mode));
        const bool started = session.play();
        if (started) keepState();
        return started;
    }
    void press(El button, MouseButton b = MouseButton::Left) {
        session.pressButton(button, b);
        keepState();
    }
    void release(El button, MouseButton b = MouseButton::Left) {
        session.releaseButton(button, b);
        keepState();
    }
    void click(El button) {
        press(button);
        release(button);
    }
    void keyDown(char key) {
        session.keyDown(KeyLetter::fromCharacter(key));
        keepState();
    }
    void keyUp(char key) {
        session.keyUp(KeyLetter::fromCharacter(key));
        keepState();
    }
    void keys(const std::string& letters) {
        ByPosition<KeyLetter> picked;
        for (Position p : kPositions) picked[p] = KeyLetter::fromCharacter(letters[number(p) - 1]);
        if (session.chooseKeys(picked)) keepState();
    }
    void resetHiscores() {
        session.resetHiscores();
        keepState();
    }
    void close() { session.end(InputListener::Ending::Close); }
    // Another copy of the game stores a value in the same settings file.
    void anotherCopyStores(const char* name, int value) {
        SettingsFile other(files.filePath("VurtleQuimp.conf"));
        EXPECT_TRUE(writeInteger(other, name, value));
    }

    // The machine is busy: time passes, no tick is delivered.
    void busy(std::int64_t ms) { real.pass(ms); }
    // The event loop wakes up and delivers what is due.
    void deliver() { timers.deliverDue(); }
    // An idle machine: every tick comes in its millisecond.
    void idle(std::int64_t ms) {
        for (std::int64_t i = 0; i < ms; ++i) {
            real.pass(1);
            timers.deliverDue();
        }
    }

private:
    QString settingsFile(const Presets& presets) {
        const QString path = files.filePath("VurtleQuimp.conf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\n");
        for (const auto& [name, text] : presets) file.write((name + "=" + text + "\n").c_str());
        return path;
    }
    QString programFolder(const std::set<std::string>& missing) {
        const QDir folder(files.path());
        folder.mkpath("program/SOUND");
        for (Sample sample : kSamples) {
            const QString file = QString::fromLatin1(sampleFile(sample).data(), sampleFile(sample).size());
            if (!missing.count(std::string(script::sampleStem(sample))))
                QFile::copy(QString(VQ_RUNTIME_DIR) + "/SOUND/" + file, folder.filePath("program/SOUND/" + file));
        }
        return folder.filePath("program");
    }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script's commands, without comments and the settings before start.
std::vector<std::string> commandsOf(const std::string& script) {
    std::vector<std::string> commands;
    bool started = false;
    for (const std::string& line : linesOf(script)) {
        started = started || line == "start";
        if (started && line[0] != '#') commands.push_back(line);
    }
    return commands;
}

std::vector<std::string> recordedFinalState(const std::string& text) {
    std::istringstream in(text);
    return script::recordedFinalState(in);
}

struct Replay {
    int exitCode;
    std::vector<std::string> output;
    std::vector<std::string> lastDump() const { return script::lastDump(output); }
};

Replay replay(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int code = sim::runScript(in, out, err);
    EXPECT_EQ(err.str(), "");
    return {code, linesOf(out.str())};
}

bool isInput(const std::string& line) {
    for (const char* command : {"play ", "press ", "release ", "keydown ", "keyup ", "keys ", "reset-hiscores"})
        if (line.rfind(command, 0) == 0) return true;
    return false;
}

// The lines of every dump the replay printed, in order.
std::vector<std::string> dumpLines(const std::vector<std::string>& output) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < output.size(); ++i) {
        if (output[i].find(" state ") == std::string::npos) continue;
        for (std::size_t j = i; j < i + 5 && j < output.size(); ++j) lines.push_back(output[j]);
        i += 4;
    }
    return lines;
}

struct SessionRecorderTest : ::testing::Test {
    QTemporaryDir dir;
    std::string path = (dir.path() + "/session.sim").toStdString();

    void expectReplayEqualsRecording() {
        const std::string text = readFile(path);
        const auto recorded = recordedFinalState(text);
        ASSERT_EQ(recorded.size(), script::kDumpLines) << text;
        const Replay r = replay(text);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.lastDump(), recorded) << text;
    }
    // Replays the recording with a `dump` after every input: the replay must
    // pass through every state the program passed through.
    void expectReplayFollowsEveryInput(const Program& program) {
        std::string checked;
        for (const std::string& line : linesOf(readFile(path))) {
            checked += line + "\n";
            if (isInput(line)) checked += "dump\n";
        }
        const auto replayed = dumpLines(replay(checked).output);
        const auto& real = program.statesAfterInputs;
        ASSERT_GE(replayed.size(), real.size());
        for (std::size_t i = 0; i < real.size(); ++i)
            ASSERT_EQ(replayed[i], real[i]) << "after input " << i / 5 + 1 << " of " << real.size() / 5;
    }
};

TEST_F(SessionRecorderTest, AnInputHandledBeforeAnOverdueTickIsWrittenBeforeItsDueTime) {
    Program program(path);  // at 09:59:58.640, session time 640
    program.idle(300);
    ASSERT_TRUE(program.play());
    program.idle(100);
    program.click(El::Puls_GameA);  // at 1040: the alarm figure from 1140 every 100 ms, the first enemy step at 1430
    program.idle(350);
    // Busy from 1390 to 1840: the ticks due meanwhile wait. A key is handled
    // first, so for the game it came before all of them.
    program.busy(450);
    program.keyDown('P');
    program.deliver();
    program.idle(20);
    program.keyUp('P');
    program.close();

    const auto commands = commandsOf(readFile(path));
    const std::vector<std::string> expected = {
        "start", "clock 09:59:58", "wait 940", "play (no sound)", "wait 100", "press GameA", "release GameA",
        // The first tick overdue was the enemy step at 1430.
        "wait 389", "keydown P",
        // Delivered late, the ticks took their due times, up to 1840.
        "wait 431", "keyup P", "dump", "close"};
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(program.timers.lateness().inputsBeforeDue, 1);
    EXPECT_GE(program.timers.lateness().latestMs, 400);
    expectReplayEqualsRecording();
}

TEST_F(SessionRecorderTest, TimersStartedByAnInputPlacedBeforeOverdueTicksCountFromThatPlace) {
    Program program(path);
    ASSERT_TRUE(program.play());
    program.click(El::Puls_GameB);
    program.idle(500);
    program.press(El::Puls_GameB);  // during the game it only looks pressed
    for (int i = 0; i < 120'000 && !program.console.timers().over.enabled(); ++i) program.idle(1);
    ASSERT_TRUE(program.console.timers().over.enabled()) << "no game over without a player";
    program.idle(30);
    // The alarm figure's ticks go on after the game; busy, they pile up. The
    // release comes before them and starts the next game from there.
    program.busy(450);
    program.release(El::Puls_GameB);
    EXPECT_EQ(program.timers.lateness().inputsBeforeDue, 1);
    EXPECT_TRUE(program.console.state().Playing);
    program.deliver();
    // The first enemy step of the new game, 325 ms after the release, has
    // come by now only if it was counted from the release's place.
    program.idle(150);
    program.close();
    expectReplayEqualsRecording();
    expectReplayFollowsEveryInput(program);
}

TEST_F(SessionRecorderTest, AStallOfMoreThanASecondIsLeftOutNotMadeUpForInABurstOfTicks) {
    Program program(path);
    ASSERT_TRUE(program.play());
    program.click(El::Puls_GameA);  // at 640: the alarm figure's ticks from 740
    program.idle(500);
    const std::int64_t ticks = program.timers.lateness().ticks;
    // Stopped from 1140 on: the tick of 1240 comes more than a second late,
    // and the session goes on from it as if no time had passed.
    program.busy(QtTimers::kStallMs + 101);
    program.deliver();
    EXPECT_EQ(program.timers.now(), 1240);
    EXPECT_EQ(program.timers.lateness().ticks, ticks + 1);
    EXPECT_EQ(program.timers.lateness().stalls, 1);
    program.idle(99);
    program.keyDown('Q');
    EXPECT_EQ(program.timers.now(), 1339);
    program.idle(1000);
    program.close();
    expectReplayFollowsEveryInput(program);
    expectReplayEqualsRecording();
}

TEST_F(SessionRecorderTest, ATickThatComesLateIsNotedWithHowLateItCame) {
    Program program(path);
    ASSERT_TRUE(program.play());
    program.click(El::Puls_GameA);  // at 640: the alarm figure's ticks from 740
    program.idle(150);
    // The tick of 840 comes 25 ms late, the one of 940 9 ms late: only the
    // first is late enough to be noted.
    program.busy(75);
    program.deliver();
    program.idle(75);
    program.busy(9);
    program.deliver();
    program.idle(200);
    program.close();
    const std::string text = readFile(path);
    EXPECT_NE(text.find("# tick due @840 came 25 ms late\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("# tick due @740"), std::string::npos) << text;
    EXPECT_EQ(text.find("# tick due @940"), std::string::npos) << text;
    expectReplayEqualsRecording();
}

TEST_F(SessionRecorderTest, TheWallClockIsReadAtTheTicksDueTimeEvenWhenTheTickComesLate) {
    Program program(path);
    ASSERT_TRUE(program.play());
    program.click(El::Puls_Time);
    program.idle(1);
    // 10:00 begins at session time 2000: the clock tick at 1641 reads 09:59,
    // even when it is handled after 10:00.
    program.idle(999);
    program.busy(400);
    program.deliver();
    EXPECT_EQ(program.console.readout().digits[2], 5);
    EXPECT_EQ(program.console.readout().digits[3], 9);
    program.idle(1200);
    EXPECT_EQ(program.console.readout().digits[2], 0);
    program.close();
    expectReplayEqualsRecording();
}

TEST_F(SessionRecorderTest, AJumpOfTheDesktopsClockIsFollowedFromTheNextWholeSecondAndRecorded) {
    Program program(path);
    ASSERT_TRUE(program.play());
    program.click(El::Puls_Time);  // at 640: clock ticks at 641, 1641, 2641, ...
    program.idle(1200);             // session time 1840, 09:59:59.840
    // The machine slept for an hour and a quarter: the monotonic clock did
    // not count it, the desktop's clock did.
    program.real.timeOfDay += (75 * 60) * 1000LL;
    program.idle(900);
    // The tick at 2641 found the jump, 11:15:00.641, and still read 10:00;
    // from the next whole second, 3000, the console reads 11:15:01.
    EXPECT_EQ(program.console.readout().digits[1], 0);
    program.idle(1000);
    EXPECT_EQ(program.console.readout().digits[0], 1);
    EXPECT_EQ(program.console.readout().digits[1], 1);
    EXPECT_EQ(program.console.readout().digits[2], 1);
    EXPECT_EQ(program.console.readout().digits[3], 5);
    program.close();

    const auto commands = commandsOf(readFile(path));
    const std::vector<std::string> end = {"press Time", "release Time", "wait 2360", "clock 11:15:01", "wait 740",
                                          "dump", "close"};
    ASSERT_GE(commands.size(), end.size());
    EXPECT_EQ(std::vector<std::string>(commands.end() - static_cast<std::ptrdiff_t>(end.size()), commands.end()), end)
        << readFile(path);
    expectReplayEqualsRecording();
}

// Every event of one millisecond reads one time: a jump followed at a whole
// second holds only for what comes after it, here a game started in it.
TEST_F(SessionRecorderTest, TheClockFollowsAJumpOnlyAfterTheMillisecondItIsSetAt) {
    Program program(path);
    program.idle(359);
    program.click(El::Puls_Time);  // at 999: clock ticks on whole seconds from 1000
    program.idle(501);
    program.real.timeOfDay += (3600 + 5) * 1000LL;
    program.idle(1500);
    // The tick at 2000 found 11:00:05.000 and set 11:00:06 for 3000; the tick
    // at 3000 and the game started then still read 10:00:01, so the alarm
    // figure stays dark (seconds 0-4).
    ASSERT_EQ(program.timers.now(), 3000);
    program.click(El::Puls_GameA);
    EXPECT_FALSE(program.console.panel().visible(El::Im_Alarm1));
    program.idle(150);  // 11:00:06.150: lit
    EXPECT_TRUE(program.console.panel().visible(El::Im_Alarm1));
    program.keyDown('Q');
    program.close();
    expectReplayFollowsEveryInput(program);
    expectReplayEqualsRecording();
}

// The stored best scores a game button takes go into the recording before
// the press, so that the replay shows and plays against the same.
TEST_F(SessionRecorderTest, BestScoresAnotherCopyStoredGoInAsTheConsoleTakesThem) {
    Program program(path, {{"HiScoreA", "5"}, {"HiScoreB", "6"}});
    ASSERT_TRUE(program.play());
    program.anotherCopyStores("HiScoreA", 120);
    program.idle(10);
    program.click(El::Puls_GameA);
    program.idle(10);
    program.click(El::Puls_GameA);  // playing: nothing is read
    program.anotherCopyStores("HiScoreB", 6);
    program.click(El::Puls_ACL);
    program.click(El::Puls_GameB);  // as it was: nothing to write down
    program.close();
    EXPECT_EQ(program.console.state().HiscoreA, 120);

    const std::string script = readFile(path);
    EXPECT_NE(script.find("wait 10\nsettings HiScoreA 120\n# stored by another copy of the game\npress GameA\n"),
              std::string::npos)
        << script;
    const auto commands = commandsOf(script);
    const auto settingsLines = [](const std::string& c) { return c.starts_with("settings"); };
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), settingsLines), 1) << script;
    expectReplayFollowsEveryInput(program);
    expectReplayEqualsRecording();
}

TEST_F(SessionRecorderTest, AFailedPlayEndsTheRecordingWithTheSamplesThatDidNotLoad) {
    Program program(path, {{"Key2", "abc"}, {"HiScoreB", "31"}}, {"NW", "Over"});
    program.idle(50);
    // The player confirms the error box as soon as it shows.
    QTimer confirm;
    QObject::connect(&confirm, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    confirm.start(10);
    EXPECT_FALSE(program.play(0));

    const std::string script = readFile(path);
    const auto commands = commandsOf(script);
    const std::vector<std::string> expected = {"start", "clock 09:59:58", "wait 690", "missing NW Over", "dump",
                                               "play Windows MM"};
    EXPECT_EQ(commands, expected);
    EXPECT_NE(script.find("settings Key2 abc\nsettings HiScoreB 31\nstart\n"), std::string::npos) << script;
    const Replay r = replay(script);
    ASSERT_FALSE(r.output.empty());
    EXPECT_EQ(r.output.back(), "@690 end");
    EXPECT_EQ(r.lastDump(), recordedFinalState(script));
}

TEST_F(SessionRecorderTest, WithoutAFileNothingIsWrittenAndInputsStillTakeTheirPlaceBeforeOverdueTicks) {
    Program program("");
    EXPECT_FALSE(program.app.recording());
    ASSERT_TRUE(program.play());
    program.click(El::Puls_GameA);
    program.busy(1000);
    program.keyDown('L');
    EXPECT_EQ(program.timers.now(), 739);  // the alarm figure's first tick was due at 740
    EXPECT_EQ(program.timers.lateness().inputsBeforeDue, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

// Sessions of a player who presses keys at random moments while the machine
// is now idle, now busy for up to a second: whatever the order in which ticks
// and inputs were handled, the replay ends in the recorded state.
TEST_F(SessionRecorderTest, RandomSessionsOnABusyMachineReplayToTheRecordedState) {
    std::int64_t overdueInputs = 0, lateTicks = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        auto between = [&](int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); };
        {
            Program program(path, {{"HiscoreA", "7"}, {"Key4", "0"}});
            program.idle(between(0, 999));
            ASSERT_TRUE(program.play(seed % 2 ? 2 : 1));
            const std::string letters = "QPALMZ";
            while (program.timers.now() < 90'000) {
                if (chance(50)) program.idle(between(0, 400));
                if (chance(15)) {
                    program.busy(between(1, 1000));
                    if (chance(70)) program.deliver();
                }
                const int what = between(0, 99);
                if (what < 60) {
                    const char key = letters[static_cast<std::size_t>(between(0, 5))];
                    program.keyDown(key);
                    if (chance(50)) program.idle(between(0, 150));
                    program.keyUp(key);
                } else if (what < 75) {
                    const El game = chance(50) ? El::Puls_GameA : El::Puls_GameB;
                    program.press(game);
                    if (chance(50)) program.busy(between(0, 300));
                    program.release(game);
                } else if (what < 83) {
                    program.click(chance(50) ? El::Puls_Time : El::Puls_ACL);
                } else if (what < 86) {
                    program.press(El::Puls_GameA, MouseButton::Right);
                    program.release(El::Puls_GameA, MouseButton::Right);
                } else if (what < 89) {
                    program.keys(chance(80) ? "QPAL" : "QQAL");
                } else if (what < 91) {
                    program.resetHiscores();
                } else if (what < 93) {
                    program.real.timeOfDay += between(-3, 3) * 3600'000LL + between(0, 999);
                } else if (what < 96) {
                    program.anotherCopyStores(chance(50) ? "HiScoreA" : "HiScoreB", between(0, 40));
                }
            }
            program.close();
            overdueInputs += program.timers.lateness().inputsBeforeDue;
            lateTicks += program.timers.lateness().late;
            expectReplayFollowsEveryInput(program);
        }
        expectReplayEqualsRecording();
        if (HasFailure()) break;
    }
    // The sessions did put inputs before overdue ticks.
    EXPECT_GT(overdueInputs, 50);
    EXPECT_GT(lateTicks, 100);
}

}  // namespace
}  // namespace vq
