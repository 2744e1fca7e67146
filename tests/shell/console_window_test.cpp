#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "core/console_probe.h"
#include "paint/panel_painter.h"
#include "pictures/picture_path.h"
#include "shell/application.h"

namespace vq {
namespace {

// Also run with the desktop scaled (QT_SCALE_FACTOR=2): every place is then
// the console's place times the ratio in device pixels.
struct ConsoleWindowTest : ::testing::Test {
    QTemporaryDir dir;
    Application program{dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR};
    Console& console = ConsoleProbe::console(program.session());
    ConsoleState& state = ConsoleProbe::state(console);
    Panel& panel = ConsoleProbe::panel(console);
    ConsoleWindow& window = program.consoleWindow();
    const QImage base{picturePath(u"Im_Base", window.ratio())};

    void SetUp() override {
        window.move(0, 0);
        window.show();
        window.showChanges(console.takeChanges());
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

    ConsoleProbe(console).SvuotaSchermo();
    window.showChanges(console.takeChanges());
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
    ASSERT_TRUE(panel.visible(El::Im_EnemyNW3));
    QTest::mousePress(&window, Qt::LeftButton, {}, enemy);
    EXPECT_EQ(state.DragX, enemy.x() - element(El::Im_SchermoTop).rect.x);
    EXPECT_EQ(state.DragY, enemy.y() - element(El::Im_SchermoTop).rect.y);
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
    EXPECT_EQ(state.GameMode, ConsoleMode::AllLit);
    EXPECT_TRUE(panel.visible(El::Puls_GameA));

    QTest::mousePress(&window, Qt::LeftButton, {}, button);
    EXPECT_FALSE(panel.visible(El::Puls_GameA));
    EXPECT_TRUE(panel.visible(El::Im_GameA));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(panel.visible(El::Puls_GameA));
    EXPECT_TRUE(state.Playing);
    EXPECT_EQ(state.GameMode, ConsoleMode::GameA);
}

// Key events as the X server sends them: a time stamp each, and the auto-
// repeat of a held key as a release and a press with one time stamp, which
// the toolkit does not always flag as a repeat.
struct KeyEvents {
    QWidget& window;
    void send(QEvent::Type type, Qt::Key key, unsigned long time, bool flaggedRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(QChar(key)).toLower(), flaggedRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(&window, &event);
    }
    void down(Qt::Key key, unsigned long time) { send(QEvent::KeyPress, key, time); }
    void up(Qt::Key key, unsigned long time) { send(QEvent::KeyRelease, key, time); }
    void repeat(Qt::Key key, unsigned long time, bool flagged) {
        send(QEvent::KeyRelease, key, time, flagged);
        send(QEvent::KeyPress, key, time, flagged);
    }
};

TEST_F(ConsoleWindowTest, HeldKeysSurviveAutoRepeatFlaggedOrNotAndRealReleasesStillCount) {
    state.GameMode = ConsoleMode::GameB;
    state.ControlsLive = true;
    KeyEvents keys{window};
    keys.down(Qt::Key_Q, 100);
    EXPECT_EQ(state.CharPos, Position::NW);
    keys.down(Qt::Key_P, 300);  // a second key held beside the first
    for (unsigned long t = 800; t < 2800; t += 40) keys.repeat(Qt::Key_P, t, t % 80 == 0);
    QTest::qWait(3 * HeldKeys::kPairWindowMs);
    EXPECT_EQ(state.CharPos, Position::NW);
    EXPECT_TRUE(state.KeyHeld);
    EXPECT_FALSE(panel.visible(El::Puls_NW));
    EXPECT_FALSE(panel.visible(El::Puls_NE));

    // A real release comes through on its own, soon.
    keys.up(Qt::Key_P, 2900);
    QTRY_VERIFY_WITH_TIMEOUT(!state.KeyHeld, 1000);
    EXPECT_TRUE(panel.visible(El::Puls_NE));
    EXPECT_FALSE(panel.visible(El::Puls_NW));

    // Let go and pressed again at once: the release is handed on before the
    // press, which moves the vurtle.
    keys.down(Qt::Key_A, 3000);
    EXPECT_EQ(state.CharPos, Position::SW);
    keys.up(Qt::Key_A, 3100);
    keys.down(Qt::Key_A, 3105);
    keys.up(Qt::Key_Q, 3110);
    keys.down(Qt::Key_P, 3115);
    EXPECT_EQ(state.CharPos, Position::NE);

    // A mouse press cannot overtake a release that came before it.
    keys.up(Qt::Key_P, 3200);
    QTest::mousePress(&window, Qt::LeftButton, {}, centreOf(El::Im_SchermoTop));
    EXPECT_TRUE(panel.visible(El::Puls_NE));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, centreOf(El::Im_SchermoTop));
}

TEST_F(ConsoleWindowTest, KeysLetGoWhileAnotherWindowHasTheKeyboardAreReleased) {
    state.GameMode = ConsoleMode::GameA;
    state.ControlsLive = true;
    KeyEvents keys{window};
    keys.down(Qt::Key_L, 100);
    keys.down(Qt::Key_P, 150);
    EXPECT_EQ(state.CharPos, Position::SE);
    // The about box takes the keyboard; L and P go up over there.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&window, &out);
    EXPECT_TRUE(panel.visible(El::Puls_SE));
    EXPECT_TRUE(panel.visible(El::Puls_NE));
    EXPECT_FALSE(state.KeyHeld);
    keys.down(Qt::Key_A, 900);
    EXPECT_EQ(state.CharPos, Position::SW);
}

}  // namespace
}  // namespace vq
