// The console at the player's zoom and the desktop's scale: its size, its
// pictures, where it takes the mouse, how it moves and where it is cut. Also
// run with the desktop scaled (QT_SCALE_FACTOR=2).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "paint/panel_painter.h"
#include "paint/picture_files.h"
#include "pictures/console_pictures.h"
#include "pictures/picture_path.h"
#include "shell/application.h"
#include "shell/settings_file.h"
#include "shell/zoom.h"

namespace vq {
namespace {

// One program at a time on a settings file in a temporary folder. The file outlives the program,
// so calling start() again within a test acts as a restart. Events are sent straight to the window
// and handled before the helper returns, so a test can check the result on its next line.
struct ZoomTest : ::testing::Test {
    QTemporaryDir dir;
    // Built from dir, which must therefore be declared first. The program comes last, so it is
    // destroyed before the folder is removed.
    QString settingsPath = dir.path() + "/VurtleQuimp.conf";
    std::unique_ptr<Application> program;

    ConsoleWindow& window() { return program->consoleWindow(); }
    const Console& console() { return program->console(); }
    double dpr() const { return qApp->primaryScreen()->devicePixelRatio(); }
    QRect screen() const { return qApp->primaryScreen()->availableGeometry(); }
    // The largest zoom that fits the test screen: 300 % unscaled, 150 % at
    // a desktop scale of 2.
    int largestZoom() const { return dpr() > 1.5 ? 150 : 300; }

    // Without a zoom the settings file is left as it is, and the new program finds what an earlier
    // one stored. With one, the text is written as given, valid or not.
    void start(std::optional<QString> storedZoom = std::nullopt) {
        // The old program goes before the file is written and before the next one opens it, so two
        // never share the file.
        program.reset();
        if (storedZoom) {
            SettingsFile settings(settingsPath);
            ASSERT_TRUE(settings.writeText("Zoom", storedZoom->toStdString()));
        }
        program = std::make_unique<Application>(settingsPath, VQ_RUNTIME_DIR);
        window().move(40, 30);
        window().show();
    }
    // Opens the file anew on each call, so the answer is what has been stored there and not what
    // the running program remembers. No value means there is no such entry.
    std::optional<std::string> stored(const char* name) const { return SettingsFile(settingsPath).readText(name); }
    // Images compare equal only in the same format, so the pictures that tests compare with this
    // one are converted to RGB32 too.
    QImage painted() { return window().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A full stroke, press and release. A test that needs the key held has to send the two events
    // itself.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&window(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(&window(), &up);
    }
    // The angle is in eighths of a degree, as Qt counts it: 120 is one notch of a common wheel,
    // and a positive angle turns away from the player.
    void wheel(int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        const QPointF at(100, 100);
        QWheelEvent event(at, window().mapToGlobal(at), {}, {0, angle}, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&window(), &event);
    }
    // A move has no button of its own; held tells a drag from mere hovering.
    void moveMouse(QPoint local, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(window().mapToGlobal(local)), Qt::NoButton, held, {});
        QApplication::sendEvent(&window(), &move);
    }
};

TEST_F(ZoomTest, TheStoredZoomSizesTheWindowAndItsPictures) {
    struct Case {
        const char* stored;
        int zoom;
    };
    // A missing entry, an empty one and one that is no number all give 100. So does 130, which is
    // not rounded to its neighbour 125.
    for (const Case c : {Case{nullptr, 100}, Case{"125", 125}, Case{"150", 150}, Case{"300", 300}, Case{"130", 100},
                         Case{"abc", 100}, Case{"-5", 100}, Case{"", 100}}) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        QFile::remove(settingsPath);
        start(c.stored ? std::optional(QString(c.stored)) : std::nullopt);
        // On a desktop scaled by 2 the case of 300 is expected to come out as 150, since no more
        // fits the screen.
        const int zoom = std::min(c.zoom, largestZoom());
        EXPECT_EQ(window().zoom(), zoom);
        EXPECT_EQ(window().size(), zoomedSize(zoom));
        // Picture pixels for each console pixel: zoom 125 on a desktop at scale 2 gives 1.25 * 2 =
        // 2.5.
        const double ratio = zoom / 100.0 * dpr();
        const QImage shown = painted();
        ASSERT_EQ(shown.size(), window().size() * dpr());
        // What is painted is the panel drawn for the device pixels. (At 125 %
        // on a desktop at 200 % the window is half a logical pixel wider
        // than the console; the shape cuts that away.)
        ConsolePictures pictures;
        EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), deviceSize(ratio))), paintPanel(console().panel(), pictures.at(ratio)));
        // Reading the zoom writes nothing.
        EXPECT_EQ(stored("Zoom"), c.stored ? std::optional<std::string>(c.stored) : std::nullopt);
    }
}

TEST_F(ZoomTest, KeysAndTheWheelStepThroughTheZoomsAndTheNextStartKeepsIt) {
    start();
    // Taken after the first start, so that whatever the start itself writes is already in them;
    // the comparison further down then sees only what zooming does.
    const std::optional<std::string> keys[] = {stored("Key1"), stored("Key2"), stored("Key3"), stored("Key4")};
    struct Step {
        std::function<void()> act;
        int zoom;
    };
    // Each step goes on from the zoom the one before left, so their order matters. Minus at 100
    // stays there, and a key or wheel without Ctrl changes nothing. Two wheel turns of 60 add up
    // to one notch: the first leaves 125, the second reaches 150. A turn of -240 is two notches,
    // from 150 back to 100. No step goes above 150, which also fits the scaled desktop.
    const Step steps[] = {
        {[&] { key(Qt::Key_Plus); }, 125},
        {[&] { key(Qt::Key_Equal); }, 150},
        {[&] { key(Qt::Key_Minus); }, 125},
        {[&] { key(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier); }, 150},
        {[&] { key(Qt::Key_0); }, 100},
        {[&] { key(Qt::Key_Minus); }, 100},
        {[&] { key(Qt::Key_Plus, Qt::NoModifier); }, 100},
        {[&] { wheel(120); }, 125},
        {[&] { wheel(120, Qt::NoModifier); }, 125},
        {[&] { wheel(60); }, 125},
        {[&] { wheel(60); }, 150},
        {[&] { wheel(-240); }, 100},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(window().zoom(), steps[i].zoom) << "step " << i;
        EXPECT_EQ(window().size(), zoomedSize(steps[i].zoom)) << "step " << i;
        if (i > 0) {
            EXPECT_EQ(stored("Zoom"), std::to_string(steps[i].zoom)) << "step " << i;
        }
    }
    // Up as far as the screen has room, and no further.
    for (int i = 0; i < 8; ++i) key(Qt::Key_Plus);
    EXPECT_EQ(window().zoom(), largestZoom());
    EXPECT_EQ(stored("Zoom"), std::to_string(largestZoom()));
    // The seven values of the console are untouched by zooming.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(stored(("Key" + std::to_string(p + 1)).c_str()), keys[p]);
    // No sound mode was chosen in this test, so storing the zoom must not bring an entry for it
    // into the file.
    EXPECT_EQ(stored("SoundMode"), std::nullopt);

    // One step below the largest is neither the default nor the limit, so a restart that fell back
    // to 100 or merely cut the zoom to the screen would be noticed.
    key(Qt::Key_Minus);
    const int kept = window().zoom();
    // The old program is gone and start() gets no zoom, so the new one can only have it from the
    // file.
    program.reset();
    start();
    EXPECT_EQ(window().zoom(), kept);
    EXPECT_EQ(window().size(), zoomedSize(kept));
}

TEST_F(ZoomTest, ZoomingKeepsTheCentreAndTheScreen) {
    start();
    window().move(300, 250);
    // QRect's own centre is rounded to whole pixels; QRectF keeps the half that appears when a
    // size is odd. The window itself sits on whole pixels, which is why the checks below allow a
    // difference of 1.
    const QPointF centre = QRectF(window().geometry()).center();
    const QRect start = window().geometry();
    // Ends at 100, the zoom it began with, so that the geometry can be compared with the first
    // one.
    for (int zoom : {125, 150, 125, 100, 150, 100}) {
        window().setZoom(zoom);
        EXPECT_NEAR(QRectF(window().geometry()).center().x(), centre.x(), 1.0) << zoom;
        EXPECT_NEAR(QRectF(window().geometry()).center().y(), centre.y(), 1.0) << zoom;
    }
    // The allowance of 1 above would let a small error pass at each step; the exact comparison
    // shows that such errors do not add up over six zooms.
    EXPECT_EQ(window().geometry(), start) << "zooming in and out again must not wander";

    // Near the screen's corner, a bigger console moves onto the screen.
    const QRect area = screen();
    // At 100 % the window has about 5 pixels to spare on the right and below. Growing to 150 %
    // about its centre adds a quarter of its size on each side, far more than that, so it has to
    // be moved to stay on the screen.
    window().move(area.right() - window().width() - 5, area.bottom() - window().height() - 5);
    window().setZoom(150);
    EXPECT_TRUE(area.contains(window().geometry())) << window().geometry().x() << "," << window().geometry().y();
}

TEST_F(ZoomTest, ButtonsPadsAndHintsAreWhereTheyAreShown) {
    // 125 % gives fractions for most places, so rounding matters here, and it fits the screen at
    // both desktop scales.
    start(QString("125"));
    ASSERT_EQ(window().zoom(), 125);
    const QRect gameA = window().placeOf(El::Puls_GameA);
    // The edges are scaled and rounded, and the size is what lies between them: left 691.25 to
    // 691, right 584 * 1.25 = 730, so 39 wide; top 56.25 to 56, bottom 78.75 to 79, so 23 high.
    EXPECT_EQ(gameA, QRect(691, 56, 39, 23));  // 553,45 31x18 times 1.25, edges rounded

    // A press just left of the button is on the console picture: a drag.
    QTest::mousePress(&window(), Qt::LeftButton, {}, QPoint(gameA.left() - 1, gameA.center().y()));
    // A pressed button is hidden, as the corners below show, so one still visible was not hit.
    EXPECT_TRUE(console().panel().visible(El::Puls_GameA));
    // The press was at 690 in the window, and 690 / 1.25 = 552: the drag is kept in console
    // pixels, one to the left of the button's 553.
    EXPECT_EQ(console().state().DragX, 552);
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, QPoint(gameA.left() - 1, gameA.center().y()));
    EXPECT_FALSE(console().state().Playing);

    // Its corners are the button's.
    for (QPoint corner : {gameA.topLeft(), gameA.bottomRight()}) {
        // The bottom right corner of a QRect is its last pixel inside, here 729,78, so both
        // presses lie on the outermost pixels that still belong to the button.
        QTest::mousePress(&window(), Qt::LeftButton, {}, corner);
        EXPECT_FALSE(console().panel().visible(El::Puls_GameA)) << corner.x() << "," << corner.y();
        QTest::mouseRelease(&window(), Qt::LeftButton, {}, corner);
    }
    EXPECT_TRUE(console().state().Playing);
    EXPECT_EQ(console().state().GameMode, ConsoleMode::GameA);

    // The pad's hint over the pad's scaled place, and its pointer.
    const QRect pad = window().placeOf(El::Puls_SE);
    // Sent by hand, so the hint comes at once and not after the pointer has rested for a while.
    QHelpEvent help(QEvent::ToolTip, pad.center(), window().mapToGlobal(pad.center()));
    QApplication::sendEvent(&window(), &help);
    EXPECT_EQ(QToolTip::text(), "Use key L");
    QToolTip::hideText();
    moveMouse(pad.center(), Qt::NoButton);
    EXPECT_EQ(window().cursor().shape(), Qt::WhatsThisCursor);
    // right() is the last column of the pad, so this lies just beyond it.
    moveMouse(QPoint(pad.right() + 2, pad.center().y()), Qt::NoButton);
    EXPECT_EQ(window().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ZoomTest, TheGrabbedPointStaysUnderThePointer) {
    start(QString("150"));
    ASSERT_EQ(window().zoom(), 150);
    const QPoint grab = window().placeOf(El::Im_EnemyNW3).center();
    QTest::mousePress(&window(), Qt::LeftButton, {}, grab);
    // The console keeps the pressed place in console pixels, in the element
    // pressed: the screen's cover, over the quimp.
    const Rect screenTop = element(El::Im_SchermoTop).rect, quimp = element(El::Im_EnemyNW3).rect;
    // DragX and DragY count from the corner of the cover, so that corner is added to get back to
    // the console's own pixels, in which the quimp's rectangle is given.
    EXPECT_TRUE(quimp.contains(console().state().DragX + screenTop.x, console().state().DragY + screenTop.y))
        << console().state().DragX << "," << console().state().DragY;
    const QPoint before = window().pos();
    // Followed in screen coordinates: the window moves under the pointer, so the same point has
    // other window coordinates after each step.
    QPoint pointer = window().mapToGlobal(grab);
    // The step of 1,1 is less than one console pixel at 150 %, about 0.67. A drag worked out in
    // whole console pixels would lose it or jump too far.
    for (QPoint step : {QPoint(37, 23), QPoint(-5, 11), QPoint(1, 1), QPoint(-60, -2)}) {
        pointer += step;
        // Converted with the window's position at this moment, after the moves so far; a position
        // worked out before the loop would be wrong from the second step on.
        moveMouse(window().mapFromGlobal(pointer), Qt::LeftButton);
        EXPECT_EQ(window().mapToGlobal(grab), pointer);
    }
    // The four steps add up to 27 to the left and 33 down, so nothing is lost or gained over the
    // whole drag.
    EXPECT_EQ(window().pos(), before + QPoint(37 - 5 + 1 - 60, 23 + 11 + 1 - 2));
    QTest::mouseRelease(&window(), Qt::LeftButton, {}, window().mapFromGlobal(pointer));
}

TEST_F(ZoomTest, AHeldPadShowsTheConsolePicturePressedAtItsScaledPlace) {
    start(QString("125"));
    const double ratio = window().ratio();
    ConsolePictures pictures;
    // The pressed look has no picture of its own: hiding the raised pad lets the console picture
    // underneath show, so that piece of it is what must appear.
    const QImage base = pictures.at(ratio).picture(El::Im_Base).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage raised = pictures.at(ratio).picture(El::Puls_NW).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect pad = deviceRect(element(El::Puls_NW).rect, ratio);
    // Images of different sizes are never equal, so a wrong rectangle is reported here and not as
    // a wrong picture below.
    ASSERT_EQ(raised.size(), pad.size());

    EXPECT_EQ(painted().copy(pad), raised);
    // Only the press is sent, since key() would release the pad again before it could be looked
    // at.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(&window(), &down);
    EXPECT_EQ(painted().copy(pad), base.copy(pad));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(&window(), &up);
    // A release comes through once no auto-repeat press follows it.
    QTRY_VERIFY_WITH_TIMEOUT(painted().copy(pad) == raised, 1000);
}

TEST_F(ZoomTest, WithoutACompositorTheWindowIsCutInsideTheCaseEdge) {
    for (const char* zoom : {"100", "150"}) {
        SCOPED_TRACE(zoom);
        start(QString(zoom));
        // The offscreen desktop blends nothing.
        ASSERT_EQ(window().caseEdge(), CaseEdge::Cut);
        const QRegion shape = window().mask();
        const double z = window().zoom() / 100.0;
        // From console coordinates to the window's logical pixels, cut down to whole ones: at 150
        // %, 2.5 across becomes 3.75 and so pixel 3, still left of the edge at 5.25.
        auto at = [z](double x, double y) { return QPoint(int(x * z), int(y * z)); };
        // The case runs from 3.5 to 650.5 across and 2.5 to 387.5 down, with
        // corners of radius 30: its inside is kept, its shadow and what is
        // beyond it are not.
        for (QPoint inside : {at(327, 196), at(6, 196), at(648, 196), at(327, 5), at(327, 385), at(20, 20)})
            EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
        // The last two lie in the rounded corners, inside the straight edges. The corner's centre
        // is 33.5,32.5; 9,8 is 24.5 away from it both ways, about 34.6 in all and so beyond the
        // radius of 30. The kept point 20,20 is only about 18.4 away.
        for (QPoint outside : {at(0, 0), at(2.5, 196), at(651.5, 196), at(327, 1.5), at(327, 389), at(327, 391),
                               at(9, 8), at(645, 384)})
            EXPECT_FALSE(shape.contains(outside)) << outside.x() << "," << outside.y();
        // Every pixel kept is wholly case: no light edge shows.
        const QImage cover =
            QImage(picturePath(kCaseCoverage, window().ratio())).convertToFormat(QImage::Format_Grayscale8);
        // A picture that failed to load is null; the test stops here before it reads pixels from
        // it.
        ASSERT_FALSE(cover.isNull());
        int light = 0;
        for (const QRect& r : shape)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    for (QPoint corner : {QPoint(0, 0), QPoint(1, 1)}) {
                        // For each logical pixel the first and the last device pixel under it are
                        // looked up. At scale 2, pixel 10 gives 20 and 21; at scale 1 both are 10.
                        // The limit keeps the lookup inside the picture where the window is a
                        // fraction larger.
                        const QPoint device(std::min(cover.width() - 1, int((x + corner.x()) * dpr() - corner.x())),
                                            std::min(cover.height() - 1, int((y + corner.y()) * dpr() - corner.y())));
                        // White, 255, is full case; anything under 250 counts as edge or shadow.
                        light += qGray(cover.pixel(device)) < 250;
                    }
        EXPECT_EQ(light, 0);
    }
}

TEST(PanelPainter, ASmoothEdgeLeavesTheCaseAndItsShadowToTheDesktop) {
    ConsolePictures pictures;
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const PanelPictures& at = pictures.at(ratio);
        const Panel panel;
        // The format must have an alpha channel, or what is left to the desktop could not be told
        // apart. A new QImage holds undefined pixels, so it is cleared to transparent before
        // painting.
        QImage image(deviceSize(ratio), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read below.
            QPainter p(&image);
            paintPanel(p, panel, at, image.rect(), CaseEdge::Smooth);
        }
        // Takes console coordinates at either ratio: 327,389 is read at 654,778 when the ratio is
        // 2.
        auto alpha = [&](double x, double y) { return qAlpha(image.pixel(int(x * ratio), int(y * ratio))); };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(327, 196), 255);
        EXPECT_EQ(alpha(6, 196), 255);
        // The shadow falls below the case, soft.
        EXPECT_GT(alpha(327, 389), 0);
        // More than nothing and less than solid: a shadow cut off or painted fully opaque would
        // fail one of the two checks.
        EXPECT_LT(alpha(327, 389), 255);
        // Over white, it is what the window shows when cut.
        QImage onWhite(image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        // The temporary painter ends with this statement, so onWhite is complete when its pixels
        // are compared.
        QPainter(&onWhite).drawImage(0, 0, image);
        const QImage base = paintPanel(panel, at);
        int off = 0;
        for (int y = 0; y < base.height(); ++y)
            for (int x = 0; x < base.width(); ++x) {
                const QRgb a = onWhite.pixel(x, y), b = base.pixel(x, y);
                // A channel may differ by up to 2, since blending in 8 bits rounds; a pixel counts
                // once however many of its channels are off.
                off += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                       std::abs(qBlue(a) - qBlue(b)) > 2;
            }
        EXPECT_EQ(off, 0);
    }
}

TEST(PanelPainter, EverySegmentsInkShadowHasItsInksShapeAtEveryRatio) {
    for (double ratio : kEmbeddedRatios) {
        const PanelPictures pictures = loadPanelPictures(ratio);
        for (El e : elementsWithPictures()) {
            // Elements of other depths are skipped and their shadows not looked at.
            if (element(e).depth != Depth::Mono && element(e).depth != Depth::Indexed8) continue;
            const QImage ink = pictures.picture(e).toImage();
            const QImage shadow = pictures.shadow(e).toImage();
            // Both pictures are read at the same coordinates below, so a smaller shadow would be
            // read outside its bounds.
            ASSERT_EQ(shadow.size(), ink.size()) << element(e).name << " at " << ratio;
            int differing = 0, inked = 0;
            for (int y = 0; y < ink.height(); ++y)
                for (int x = 0; x < ink.width(); ++x) {
                    inked += qAlpha(ink.pixel(x, y)) > 0;
                    // Only the shape is compared: a pixel with any ink must have some shadow and
                    // one without ink none, however strong either is.
                    differing += (qAlpha(ink.pixel(x, y)) > 0) != (qAlpha(shadow.pixel(x, y)) > 0);
                }
            // An empty picture would match an empty shadow, so some ink is required.
            EXPECT_GT(inked, 0) << element(e).name << " at " << ratio;
            EXPECT_EQ(differing, 0) << element(e).name << " at " << ratio;
        }
    }
}

TEST(PanelPainter, TheCutKeepsExactlyTheLogicalPixelsWhollyOnTheCase) {
    // ratio is device pixels for each console pixel, devicePixelRatio device pixels for each
    // logical one. 2.5 at 2.0 is thus zoom 125 on a desktop at 200 %, and 1.5 at 1.5 is zoom 100
    // at 150 %.
    struct Case {
        double ratio, devicePixelRatio;
    };
    for (const Case c : {Case{1.0, 1.0}, Case{2.0, 1.0}, Case{2.0, 2.0}, Case{2.5, 2.0}, Case{1.5, 1.5}}) {
        SCOPED_TRACE(std::to_string(c.ratio) + " at " + std::to_string(c.devicePixelRatio));
        const PanelPictures pictures = loadPanelPictures(c.ratio);
        const QImage solid = pictures.solidCase().convertToFormat(QImage::Format_RGB32);
        const QRegion shape = caseShape(pictures, c.devicePixelRatio);
        // The region is drawn into an image so that it can be asked pixel by pixel. Its
        // coordinates are logical, which fit into the device size because no scale here is below
        // 1.
        QImage keptPixels(solid.size(), QImage::Format_Grayscale8);
        keptPixels.fill(0);
        for (const QRect& r : shape) QPainter(&keptPixels).fillRect(r, Qt::white);
        // A logical pixel is kept when every device pixel under it is case.
        const double d = c.devicePixelRatio;
        int expected = 0, kept = 0, wrong = 0;
        for (int ly = 0; ly * d < solid.height(); ++ly)
            for (int lx = 0; lx * d < solid.width(); ++lx) {
                bool whole = true;
                // Takes in device pixels that are only partly covered. At scale 1.5, logical pixel
                // 1 runs from 1.5 to 3 and touches device pixels 1 and 2; pixel 1 is also under
                // logical pixel 0, and if it is not case, both are dropped. The upper limit stops
                // at the picture's edge, where the last logical pixel may reach beyond it.
                for (int y = int(std::floor(ly * d)); y < std::min<int>(solid.height(), std::ceil((ly + 1) * d)); ++y)
                    for (int x = int(std::floor(lx * d)); x < std::min<int>(solid.width(), std::ceil((lx + 1) * d)); ++x)
                        whole = whole && qGray(solid.pixel(x, y)) == 0;
                const bool isKept = qGray(keptPixels.pixel(lx, ly)) != 0;
                expected += whole;
                kept += isKept;
                wrong += whole != isKept;
            }
        // Without this, a picture with no case at all and an empty shape would agree and pass.
        EXPECT_GT(expected, 0);
        EXPECT_EQ(kept, expected);
        // Equal counts could still hide one pixel kept wrongly and another dropped wrongly; this
        // compares them place by place.
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace vq
