// The start window by the keyboard: the sound list takes its own keys from
// the start, Return and Space press PLAY, and the Tab key reaches nothing.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "shell/application.h"

namespace vq {
namespace {

struct SplashWindowTest : ::testing::Test {
    QTemporaryDir dir;
    QString settingsPath = dir.path() + "/VurtleQuimp.conf";
    std::unique_ptr<Application> program;

    SplashWindow& start(std::optional<int> storedMode) {
        if (storedMode) QSettings(settingsPath, QSettings::IniFormat).setValue("SoundMode", *storedMode);
        program = std::make_unique<Application>(settingsPath, VQ_RUNTIME_DIR);
        program->show();
        SplashWindow& splash = program->splashWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&splash));
        return splash;
    }
    // A key as the player types it: to the widget with the keyboard.
    static void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    bool played() { return program->consoleWindow().isVisible(); }
};

TEST_F(SplashWindowTest, AStoredModeIsPlayedWithReturnEnterOrSpace) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        SplashWindow& splash = start(2);
        ASSERT_TRUE(splash.playButton()->isEnabled());
        EXPECT_EQ(splash.playButton()->toolTip(), "");
        type(key);
        EXPECT_TRUE(played());
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(program->console().state().SoundOn, false);
    }
}

TEST_F(SplashWindowTest, WithoutAModeTheListIsChosenByItsOwnKeysAndPlayWaitsSayingWhy) {
    SplashWindow& splash = start(std::nullopt);
    QComboBox* list = splash.soundList();
    QPushButton* play = splash.playButton();
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_FALSE(play->isEnabled());
    EXPECT_EQ(play->toolTip(), "Select a sound mode first");

    // Grey, PLAY takes no key; the Tab key takes the keyboard nowhere.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Backtab}) type(key);
    EXPECT_FALSE(played());
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentIndex(), -1);

    // The arrows choose, as in any list.
    type(Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "Windows MM");
    EXPECT_EQ(program->session().startChoice().selected(), std::optional(SoundMode::WindowsMM));
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(play->toolTip(), "");
    type(Qt::Key_Down);
    type(Qt::Key_Up);
    EXPECT_EQ(program->session().startChoice().selected(), std::optional(SoundMode::WindowsMM));

    // Alt+Down opens it; Return there takes the item and leaves PLAY alone.
    type(Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    EXPECT_EQ(program->session().startChoice().text(), "(no sound)");
    EXPECT_FALSE(played());

    type(Qt::Key_Return);
    EXPECT_TRUE(played());
    EXPECT_EQ(QSettings(settingsPath, QSettings::IniFormat).value("SoundMode").toInt(), 2);
}

}  // namespace
}  // namespace vq
