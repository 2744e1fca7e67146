#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "shell/application.h"

namespace vq {
namespace {

template <typename Window>
int windowsOfKind() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += dynamic_cast<Window*>(w) != nullptr;
    return n;
}

// The start window comes first; the about box, the keys dialog and the
// console's shape follow once it has been drawn, and are all there by PLAY.
TEST(StartUp, WindowsTheStartWindowDoesNotNeedFollowItsFirstPaint) {
    QTemporaryDir dir;
    const QString settingsPath = dir.path() + "/VurtleQuimp.conf";
    QSettings(settingsPath, QSettings::IniFormat).setValue("SoundMode", 2);
    Application program(settingsPath, VQ_RUNTIME_DIR);
    EXPECT_EQ(windowsOfKind<AboutWindow>(), 0);
    EXPECT_EQ(windowsOfKind<KeysWindow>(), 0);
    // Already there: the key write-back of the console window's creation.
    EXPECT_EQ(QSettings(settingsPath, QSettings::IniFormat).value("Key4").toInt(), 12);

    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.splashWindow()));
    EXPECT_TRUE(QTest::qWaitFor([] { return windowsOfKind<AboutWindow>() == 1; }));
    EXPECT_EQ(windowsOfKind<KeysWindow>(), 1);

    program.splashWindow().playButton()->click();
    ConsoleWindow& console = program.consoleWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console));
    EXPECT_FALSE(console.mask().contains(QPoint(0, 0))) << "the paper around the case is not cut away";
    EXPECT_TRUE(console.mask().contains(QPoint(kWindowWidth / 2, kWindowHeight / 2)));
    EXPECT_EQ(windowsOfKind<AboutWindow>(), 1) << "made twice";
    // The start window is never shown again: its native window and backing
    // store are given back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.splashWindow().windowHandle() == nullptr; }));
    EXPECT_FALSE(program.splashWindow().isVisible());
}

}  // namespace
}  // namespace vq
