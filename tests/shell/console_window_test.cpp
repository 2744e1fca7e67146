#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "paint/panel_painter.h"
#include "picture_path.h"
#include "shell/application.h"

namespace vq {
namespace {

// Also run with the desktop scaled (QT_SCALE_FACTOR=2): every place is then
// the console's place times the ratio in device pixels.
struct ConsoleWindowTest : ::testing::Test {
    QTemporaryDir dir;
    Application program{dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR};
    Console& console = program.console();
    ConsoleWindow& window = program.consoleWindow();
    const QImage base{picturePath(u"Im_Base", window.ratio())};

    void SetUp() override {
        window.move(0, 0);
        window.show();
        window.afterEvent();
    }
    QImage painted() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // At the default zoom, logical pixels are console pixels.
    QPoint centreOf(El e) const { return window.placeOf(e).center(); }
    int darkPixels(const QImage& image, El e) const {
        const QRect r = deviceRect(element(e).rect, window.ratio());
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) dark += qGray(image.pixel(x, y)) < 60;
        return dark;
    }
};

TEST_F(ConsoleWindowTest, LitSegmentsShowTheirInkAndDarkOnesTheConsolePicture) {
    ASSERT_FALSE(base.isNull());
    QImage lit = painted();
    for (El e : {El::Im_Alarm1, El::Im_EnemyNW3, El::Im_PosSE, El::Im_HitE5, El::Im_GameB})
        EXPECT_GT(darkPixels(lit, e), darkPixels(base, e)) << element(e).name;

    console.SvuotaSchermo();
    window.afterEvent();
    const QImage dark = painted();
    ASSERT_EQ(dark.size(), base.size());
    const QRect screen = deviceRect(element(El::Im_SchermoTop).rect, window.ratio());
    int differing = 0;
    for (int y = screen.top(); y <= screen.bottom(); ++y)
        for (int x = screen.left(); x <= screen.right(); ++x) differing += dark.pixel(x, y) != base.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(ConsoleWindowTest, APressOnALitEnemyStartsADragAndLeftMovesTheWindow) {
    const QPoint enemy = centreOf(El::Im_EnemyNW3);
    ASSERT_TRUE(console.panel.visible(El::Im_EnemyNW3));
    QTest::mousePress(&window, Qt::LeftButton, {}, enemy);
    EXPECT_EQ(console.DragX, enemy.x() - element(El::Im_SchermoTop).rect.x);
    EXPECT_EQ(console.DragY, enemy.y() - element(El::Im_SchermoTop).rect.y);
    const QPoint before = window.pos();
    QMouseEvent move(QEvent::MouseMove, QPointF(enemy + QPoint(30, 20)), QPointF(window.mapToGlobal(enemy + QPoint(30, 20))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    EXPECT_EQ(window.pos(), before + QPoint(30, 20));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, enemy + QPoint(30, 20));
}

TEST_F(ConsoleWindowTest, GameAStartsWhenReleasedOffTheButtonAndRightClicksDoNothing) {
    const QPoint button = centreOf(El::Puls_GameA);
    QTest::mousePress(&window, Qt::RightButton, {}, button);
    QTest::mouseRelease(&window, Qt::RightButton, {}, button);
    EXPECT_EQ(console.GameMode, 3);
    EXPECT_TRUE(console.panel.visible(El::Puls_GameA));

    QTest::mousePress(&window, Qt::LeftButton, {}, button);
    EXPECT_FALSE(console.panel.visible(El::Puls_GameA));
    EXPECT_TRUE(console.panel.visible(El::Im_GameA));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(console.panel.visible(El::Puls_GameA));
    EXPECT_TRUE(console.Playing);
    EXPECT_EQ(console.GameMode, 1);
}

TEST_F(ConsoleWindowTest, AutoRepeatedReleasesDoNotLiftAHeldKey) {
    console.GameMode = 2;
    console.ControlsLive = true;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
    QApplication::sendEvent(&window, &down);
    EXPECT_EQ(console.CharPos, 2);
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_P, Qt::NoModifier, "p", true);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p", true);
    QApplication::sendEvent(&window, &repeatUp);
    QApplication::sendEvent(&window, &repeatDown);
    EXPECT_TRUE(console.KeyHeld);
    EXPECT_FALSE(console.panel.visible(El::Puls_NE));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_P, Qt::ShiftModifier, "P");
    QApplication::sendEvent(&window, &up);
    EXPECT_FALSE(console.KeyHeld);
    EXPECT_TRUE(console.panel.visible(El::Puls_NE));
}

}  // namespace
}  // namespace vq
