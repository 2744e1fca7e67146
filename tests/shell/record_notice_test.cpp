/*
 * Follows a record from the game over to the settings file while the test decides whether that
 * file can be written. A directory in the place of the lock file makes writes fail. The tests then
 * compare three things: whether the notice shows, what the file holds, and what goes to standard
 * error when the program is destroyed. Each test calls start() before gameOver(), which works on
 * the running program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/console_probe.h"
#include "shell/application.h"
#include "shell/record_notice.h"
#include "standard_error.h"

namespace vq {
namespace {

using namespace std::chrono_literals;

// The game over of a Game A game with `score`, as the miss sequence ends it.
struct RecordNoticeTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.path() + "/VurtleQuimp.conf";
    // Optional, so that a test can block writes before the program is built and destroy it in
    // mid-test to see what it does at its end.
    std::optional<Application> program;
    RecordNotice* notice = nullptr;

    // Builds a new program on the same settings file and finds its notice among the console
    // window's children. The pointer belongs to that window, so it must be looked up again after
    // each start.
    void start() {
        program.emplace(path, VQ_RUNTIME_DIR, QString(), 100ms);
        ConsoleWindow& window = program->consoleWindow();
        window.show();
        for (QWidget* child : window.findChildren<QWidget*>())
            if (auto* n = dynamic_cast<RecordNotice*>(child)) notice = n;
        ASSERT_NE(notice, nullptr);
    }
    // Puts the console in a running Game A and ends it at once through the probe, so no game has
    // to be played to reach a score.
    void gameOver(int score) {
        Console& console = ConsoleProbe::console(program->session());
        ConsoleState& state = ConsoleProbe::state(console);
        state.GameMode = ConsoleMode::GameA;
        state.Playing = true;
        state.Score = score;
        ConsoleProbe(console).ProcOver();
    }
    // An empty result also stands for a file that could not be opened.
    std::string stored() {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
    }
    // Calls must alternate: rmdir fails when the directory is not there, and the assertion reports
    // it.
    void blockWrites(bool block) { ASSERT_TRUE(block ? QDir().mkpath(path + ".lock") : QDir().rmdir(path + ".lock")); }
};

TEST_F(RecordNoticeTest, ARecordNotStoredIsToldOnceAndTheNoticeGoesWhenItIsStored) {
    blockWrites(true);
    start();  // the keys written back fail too: no record, nothing told
    EXPECT_FALSE(notice->isVisible());

    gameOver(5);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->accessibleName(), "Game A record 5 is not saved yet");
    EXPECT_TRUE(notice->accessibleDescription().startsWith(path + ": another program holds its lock"))
        << notice->accessibleDescription().toStdString();
    // The geometry is in the parent's coordinates, the same as the window's own rect.
    const QRect inConsole = notice->geometry();
    EXPECT_TRUE(program->consoleWindow().rect().contains(inConsole));
    EXPECT_FALSE(notice->hasFocus());

    QTest::mouseClick(notice, Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());
    // 7 beats 5 and is not stored either, but the player has already dismissed the notice.
    gameOver(7);  // once a run
    EXPECT_FALSE(notice->isVisible());

    blockWrites(false);
    // The score of 1 changes no record, yet this game over is what writes the 7.
    gameOver(1);  // no record: the one waiting is stored
    EXPECT_NE(stored().find("HiScoreA=7\n"), std::string::npos) << stored();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(RecordNoticeTest, ARecordStoredAtOnceTellsNothingAndOneStoredLaterHidesTheNotice) {
    start();
    gameOver(5);
    EXPECT_NE(stored().find("HiScoreA=5\n"), std::string::npos) << stored();
    EXPECT_FALSE(notice->isVisible());

    blockWrites(true);
    gameOver(9);
    EXPECT_TRUE(notice->isVisible());
    blockWrites(false);
    // No further game over comes here, so only the ending can store the 9.
    program->endOnSignal("SIGTERM");  // the retry at the end, also on a signal
    EXPECT_NE(stored().find("HiScoreA=9\n"), std::string::npos) << stored();
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(RecordNoticeTest, ARecordStillNotStoredAtTheEndIsNamedOnStandardError) {
    start();
    blockWrites(true);
    gameOver(12);
    // The program is destroyed inside the capture, because the message is written in its
    // destructor.
    const std::string told = standardErrorOf([&] { program.reset(); });
    EXPECT_EQ(told, "vurtle-quimp: the Game A record 12 is not saved: " + path.toStdString() +
                        ": another program holds its lock, " + path.toStdString() + ".lock\n");
    // Stored at the end: nothing to say.
    blockWrites(false);
    start();
    blockWrites(true);
    gameOver(13);
    blockWrites(false);
    EXPECT_EQ(standardErrorOf([&] { program.reset(); }), "");
    EXPECT_NE(stored().find("HiScoreA=13\n"), std::string::npos) << stored();
}

}  // namespace
}  // namespace vq
