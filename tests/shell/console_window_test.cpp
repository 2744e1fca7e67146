#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "shell/application.h"

namespace vq {
namespace {

struct ConsoleWindowTest : ::testing::Test {
    QTemporaryDir dir;
    Application program{dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR};
    Console& console = program.console();
    ConsoleWindow& window = program.consoleWindow();
    const QImage base{":/pictures/Im_Base.png"};

    void SetUp() override {
        window.move(0, 0);
        window.show();
        window.afterEvent();
    }
    QImage painted() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    static QPoint centreOf(El e) {
        const Rect r = element(e).rect;
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static int darkPixels(const QImage& image, El e) {
        const Rect r = element(e).rect;
        int dark = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) dark += qGray(image.pixel(x, y)) < 60;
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
    const Rect screen = element(El::Im_SchermoTop).rect;
    int differing = 0;
    for (int y = screen.y; y < screen.y + screen.h; ++y)
        for (int x = screen.x; x < screen.x + screen.w; ++x) differing += dark.pixel(x, y) != base.pixel(x, y);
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
