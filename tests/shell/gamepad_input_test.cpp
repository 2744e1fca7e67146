// The pads drive the console as the keyboard and the mouse do: through the
// session, recorded as key and button events, only while the console has
// the keyboard, and a held position button repeats its key.

#include "shell/gamepad_input.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "program.h"
#include "recording.h"
#include "shell/application.h"

namespace vq {
namespace {

struct PadsDriveTheConsole : ::testing::Test {
    QTemporaryDir dir;
    QString settingsPath = dir.filePath("VurtleQuimp.conf");
    QString recordPath = dir.filePath("session.sim");
    std::optional<Application> program;
    std::optional<GamepadInput> pads;

    void SetUp() override {
        QFile settings(settingsPath);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nSoundMode=2\nKey3=19\n");  // lower left: S
        settings.close();
        // A device tree without pads: a pad on this machine plays no part.
        program.emplace(settingsPath, VQ_RUNTIME_DIR, recordPath, SettingsFile::kLockWait, desktopClock(),
                        dir.filePath("no-devices").toStdString());
        ASSERT_TRUE(program->recording());
        QTest::mouseClick(program->splashWindow().playButton(), Qt::LeftButton);
        ConsoleWindow& window = program->consoleWindow();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        pads.emplace(program->session(), window);
    }
    const ConsoleState& state() const { return program->console().state(); }
    bool lit(El e) const { return program->console().panel().visible(e); }
    // As the pad module does: from a thread of its own. Once it returns,
    // the window's thread has handed the call on.
    void button(int pad, PadButton b, bool down) {
        std::thread([&] { pads->padButton(pad, b, down); }).join();
        QCoreApplication::sendPostedEvents(&*pads);
    }
    void startGameA() {
        button(1, PadButton::Start, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lit(El::Puls_GameA); })) << "Game A not pressed";
        button(1, PadButton::Start, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().Playing; })) << "Game A not started";
    }
};

TEST_F(PadsDriveTheConsole, AsTheKeysAndTheMouseAndAreRecordedSo) {
    startGameA();
    button(1, PadButton::LeftTrigger, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::SW; })) << "not moved to the lower left";
    EXPECT_FALSE(lit(El::Puls_SW));
    button(1, PadButton::LeftTrigger, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lit(El::Puls_SW); }));
    // One key on two pads: down with the first, up with the last.
    button(1, PadButton::RightShoulder, true);
    button(2, PadButton::North, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::NE; }));
    button(1, PadButton::RightShoulder, false);
    EXPECT_FALSE(lit(El::Puls_NE)) << "let go while the other pad holds it";
    button(2, PadButton::North, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lit(El::Puls_NE); }));
    button(2, PadButton::West, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lit(El::Puls_Time); }));
    button(2, PadButton::West, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lit(El::Puls_Time); }));
    program->consoleWindow().close();

    const std::string recording = readFile(recordPath);
    const std::vector<std::string> expected = {
        "start",      "play (no sound)", "press GameA", "release GameA", "keydown S", "keyup S",
        "keydown P",  "keyup P",         "press Time",  "release Time",  "dump",      "close"};
    EXPECT_EQ(inputsOf(recording), expected) << recording;
    std::ostringstream out, err;
    EXPECT_EQ(sim::checkReplay(recording, "session.sim", out, err), 0) << out.str() << err.str();
    EXPECT_EQ(out.str(), "identical\n");
}

// As with keys: a pad drives the console only while it has the keyboard,
// and what it held is let go when the keyboard goes elsewhere.
TEST_F(PadsDriveTheConsole, OnlyWhileTheConsoleHasTheKeyboard) {
    startGameA();
    button(1, PadButton::DPadUp, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::NW; }));
    ASSERT_TRUE(state().KeyHeld);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(lit(El::Puls_NW)) << "still pressed without the keyboard";
    EXPECT_FALSE(state().KeyHeld);
    button(1, PadButton::East, true);
    EXPECT_EQ(state().CharPos, Position::NW) << "moved without the keyboard";
    EXPECT_TRUE(lit(El::Puls_SE));

    ConsoleWindow& window = program->consoleWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Held since before: its release is not the console's, as with a key.
    button(1, PadButton::East, false);
    button(1, PadButton::DPadUp, false);
    button(1, PadButton::LeftTrigger, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::SW; }));
    EXPECT_TRUE(lit(El::Puls_NW));
    EXPECT_TRUE(lit(El::Puls_SE));
    button(1, PadButton::LeftTrigger, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lit(El::Puls_SW); }));
    window.close();
    const std::vector<std::string> expected = {
        "start",   "play (no sound)", "press GameA", "release GameA", "keydown Q",
        "keyup Q", "keydown S",       "keyup S",     "dump",          "close"};
    EXPECT_EQ(inputsOf(readFile(recordPath)), expected);
}

// Holding the upper right, then the upper left: the latch keeps the
// character up right; once the upper right is let go, the upper left's
// repeat moves it, as a keyboard's repeat would.
TEST_F(PadsDriveTheConsole, AHeldPositionButtonRepeatsItsKey) {
    startGameA();
    button(1, PadButton::RightShoulder, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::NE; }));
    button(1, PadButton::LeftShoulder, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lit(El::Puls_NW); }));
    EXPECT_EQ(state().CharPos, Position::NE);
    button(1, PadButton::RightShoulder, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::NW; }, 3000)) << "no repeat";
    button(1, PadButton::LeftShoulder, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lit(El::Puls_NW); }));
    program->consoleWindow().close();
    const std::vector<std::string> inputs = inputsOf(readFile(recordPath));
    EXPECT_GE(std::count(inputs.begin(), inputs.end(), "keydown Q"), 2) << "the repeat is recorded as a key's";
    std::ostringstream out, err;
    EXPECT_EQ(sim::checkReplay(readFile(recordPath), "session.sim", out, err), 0) << out.str() << err.str();
}

// A pad that goes with a button held lets go of it.
TEST_F(PadsDriveTheConsole, APadThatGoesLetsGoOfWhatItHeld) {
    startGameA();
    button(1, PadButton::RightTrigger, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().CharPos == Position::SE && !lit(El::Puls_SE); }));
    std::thread([&] { pads->padDisconnected(1); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lit(El::Puls_SE); }));
    EXPECT_FALSE(state().KeyHeld);
}

}  // namespace
}  // namespace vq
