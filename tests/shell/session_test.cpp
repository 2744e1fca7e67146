// The windows reach the console only through the session, and every input
// they pass on is recorded at its time: the recording of a session played
// through the real windows replays to the state the program ended in.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

#include "program.h"
#include "recording.h"
#include "shell/application.h"
#include "standard_error.h"

namespace vq {
namespace {

// These concepts ask whether a call compiles on a C&. With a const C, a method that changes the
// object does not match, so the concept is false instead of stopping the build. The same goes for
// a method that is private.
template <class C>
concept TakesButtons = requires(C& c) {
    c.pressButton(El::Puls_GameA, MouseButton::Left);
    c.releaseButton(El::Puls_GameA, MouseButton::Left);
};
template <class C>
concept TakesKeys = requires(C& c) { c.FormKeyDown(KeyLetter::fromCharacter('Q')); };
template <class C>
concept TakesKeyReleases = requires(C& c) { c.FormKeyUp(KeyLetter::fromCharacter('Q')); };
template <class C>
concept TakesDrags = requires(C& c) { c.Im_BaseMouseDown(MouseButton::Left, 1, 1); };
template <class C>
concept TakesTicks = requires(C& c) { c.tick(TimerId::Enemy); };
template <class C>
concept TakesCommands = requires(C& c) { c.resetHiscores(); };
template <class C>
concept Closes = requires(C& c) { c.FormClose(); };
// Holds only when all three calls compile from outside the class.
template <class C>
concept StepsItsRules = requires(C& c) {
    c.TimerEnemyTimer();
    c.Puls_GameAMouseDown(MouseButton::Left);
    c.MostraChar(Position::NW);
};
template <class C>
concept Plays = requires(C& c) { c.Puls_PlayClick(); };
template <class C>
concept Accepts = requires(C& c) { c.Puls_AcceptClick(); };

// What the program hands out can read the console and the dialogs' choices,
// never change them: only the session holds them changeable.
TEST(Session, IsTheOnlyWayToTheConsole) {
    // Each pair checks both sides. The changeable half proves that the call is spelled right;
    // without it, a renamed method would make the const half pass for the wrong reason.
    static_assert(TakesButtons<Console> && !TakesButtons<const Console>);
    static_assert(TakesKeys<Console> && !TakesKeys<const Console>);
    static_assert(TakesKeyReleases<Console> && !TakesKeyReleases<const Console>);
    static_assert(TakesDrags<Console> && !TakesDrags<const Console>);
    static_assert(TakesTicks<Console> && !TakesTicks<const Console>);
    static_assert(TakesCommands<Console> && !TakesCommands<const Console>);
    static_assert(Closes<Console> && !Closes<const Console>);
    // The console's handlers are its own: front ends give it inputs.
    static_assert(!StepsItsRules<Console>);
    static_assert(Plays<SoundChoice> && !Plays<const SoundChoice>);
    static_assert(Accepts<KeyChoice> && !Accepts<const KeyChoice>);

    using Program = Application;
    // Asked of a changeable Application and Session, so even their owner gets only a const
    // reference back.
    static_assert(std::is_same_v<decltype(std::declval<Program&>().console()), const Console&>);
    static_assert(std::is_same_v<decltype(std::declval<Session&>().console()), const Console&>);
    static_assert(std::is_same_v<decltype(std::declval<Session&>().startChoice()), const SoundChoice&>);
    static_assert(std::is_same_v<decltype(std::declval<Session&>().keyChoice()), const KeyChoice&>);
    // The windows are made from the session, not from the console or a dialog's logic.
    static_assert(std::is_constructible_v<ConsoleWindow, Session&, ConsolePictures&, SettingsStore&>);
    // The counterpart of the line before: the same arguments with the console in the session's
    // place must not fit.
    static_assert(!std::is_constructible_v<ConsoleWindow, Console&, ConsolePictures&, SettingsStore&>);
    static_assert(std::is_constructible_v<SplashWindow, Session&, std::function<void()>>);
    static_assert(!std::is_constructible_v<SplashWindow, SoundChoice&, std::function<void()>>);
    static_assert(std::is_constructible_v<KeysWindow, Session&, ConsoleWindow&>);
    static_assert(!std::is_constructible_v<KeysWindow, KeyChoice&, ConsoleWindow&>);
    // Everything above is decided when compiling; a breach stops the build, and nothing is left to
    // fail at run time.
    SUCCEED();
}

struct SessionThroughTheWindows : ::testing::Test {
    QTemporaryDir dir;
    QString settingsPath = dir.filePath("VurtleQuimp.conf");
    QString recordPath = dir.filePath("session.sim");

    // Written before the test builds its Application, which reads it. SoundMode=2 is the choice
    // recorded as "play (no sound)", and the best score of 5 gives the reset something to clear.
    void SetUp() override {
        QFile settings(settingsPath);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nSoundMode=2\nHiScoreA=5\n");
    }
    // Finds a menu item by its exact text. The menu keeps ownership; when nothing matches, the
    // test is marked failed and the result is null.
    QAction* item(Application& program, const QString& text) {
        for (QAction* a : program.menu().actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
};

TEST_F(SessionThroughTheWindows, EveryInputIsRecordedAtItsTimeAndReplaysToTheProgramsState) {
    Application program(settingsPath, VQ_RUNTIME_DIR, recordPath);
    ASSERT_TRUE(program.recordingRefused().isEmpty()) << program.recordingRefused().toStdString();
    ASSERT_TRUE(program.recording());
    QTest::mouseClick(program.splashWindow().playButton(), Qt::LeftButton);
    ConsoleWindow& window = program.consoleWindow();
    ASSERT_TRUE(window.isVisible());

    const QPoint gameA = window.placeOf(El::Puls_GameA).center();
    // Press and release are sent apart, because each is an input of its own: the press hides the
    // button's picture, and the game is running after the release.
    QTest::mousePress(&window, Qt::LeftButton, {}, gameA);
    EXPECT_FALSE(program.console().panel().visible(El::Puls_GameA));
    QTest::qWait(20);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, gameA);
    EXPECT_TRUE(program.console().state().Playing);
    // Lets the event loop run in real time, so that timer ticks fall between the inputs and the
    // replay has to place them too.
    QTest::qWait(400);
    QTest::keyPress(&window, Qt::Key_P);
    EXPECT_EQ(program.console().state().CharPos, Position::NE);
    QTest::keyRelease(&window, Qt::Key_P);
    QTest::qWait(200);
    item(program, "Reset Hiscores")->trigger();
    EXPECT_EQ(program.console().state().HiscoreA, 0);
    item(program, "Keys settings")->trigger();
    KeysWindow& keys = program.keysWindow();
    // A QComboBox emits activated only when the user picks an item, not when code changes the
    // index, so the signal is emitted by hand. Nothing reaches the console until the accept button
    // is clicked.
    emit keys.list(Position::NE)->activated(KeyLetter::fromCharacter('W').listItem());
    QTest::mouseClick(keys.acceptButton(), Qt::LeftButton);
    EXPECT_EQ(program.console().state().KeyCodes[Position::NE], 'W');
    QTest::qWait(300);
    // Closing ends the recording with its dump and close lines, so the file can be read while the
    // program still exists.
    window.close();

    const std::string recording = readFile(recordPath);
    // Waits and clock lines are left out by inputsOf, since their values depend on how fast the
    // machine ran. The keys line lists all four positions, though only NE was changed, from P to
    // W.
    const std::vector<std::string> expected = {
        "start", "play (no sound)", "press GameA", "release GameA", "keydown P", "keyup P", "reset-hiscores",
        "keys Q W A L", "dump", "close"};
    EXPECT_EQ(inputsOf(recording), expected) << recording;
    // This is a comment line in the script, which inputsOf drops, so it is looked for in the whole
    // text.
    EXPECT_NE(recording.find("\n# the keys dialog opened\n"), std::string::npos) << recording;
    std::ostringstream out, err;
    EXPECT_EQ(sim::checkReplay(recording, "session.sim", out, err), 0) << out.str() << err.str();
    EXPECT_EQ(out.str(), "identical\n");
}

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A recording that cannot be written, from its start or from some point on
// (a file grown to the largest the system allows it, like a full disk):
// the player hears of it once, and plays on.
TEST_F(SessionThroughTheWindows, AWriteErrorOfTheRecordingIsReportedOnceAndTheGameGoesOn) {
    struct Case {
        const char* what;
        QString path;
        rlim_t sizeLimit;  // from just after the start on
    };
    const Case cases[] = {
        {"a device that is always full", "/dev/full", RLIM_INFINITY},
        {"a file that can grow no more", recordPath, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // By default this signal ends the process when a file would pass its size limit. Ignored,
        // it lets the write fail with an error that the recorder can report.
        const auto ignoredSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Kept outside the lambda, because the program it is read from is gone when the lambda
        // returns.
        bool played = false;
        const std::string errors = standardErrorOf([&] {
            Application program(settingsPath, VQ_RUNTIME_DIR, c.path);
            rlimit limited = before;
            // Only the soft limit is lowered. The hard limit stays as it was, so the old value can
            // be set again without privileges.
            limited.rlim_cur = c.sizeLimit;
            // Set after the Application is built, so the recording opens and begins under the old
            // limit and fails later, in mid-session.
            setrlimit(RLIMIT_FSIZE, &limited);
            QTest::mouseClick(program.splashWindow().playButton(), Qt::LeftButton);
            ConsoleWindow& window = program.consoleWindow();
            // Each round gives four inputs. Their lines "press GameB", "release GameB", "keydown
            // Q" and "keyup Q" take 44 bytes with line ends, so ten rounds add 440 to what the
            // start wrote, waits not counted.
            for (int i = 0; i < 10; ++i) {
                QTest::mouseClick(&window, Qt::LeftButton, {}, window.placeOf(El::Puls_GameB).center());
                QTest::keyClick(&window, Qt::Key_Q);
            }
            played = program.console().state().Playing && program.console().state().GameMode == ConsoleMode::GameB;
            window.close();
        });
        // The limit goes back before the signal's handler; the other way round, a write past the
        // limit in between could end the test process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, ignoredSignal);
        EXPECT_TRUE(played);
        // Exactly one: the writes that fail after the first must add no further message.
        EXPECT_EQ(count(errors, "could not be written"), 1) << errors;
        EXPECT_NE(errors.find(c.path.toStdString()), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace vq
