/*
 * Paints the console as one picture, from back to front: case, speaker holes, faceplate, bezel and
 * screen, then the controls. renderConsole scales the painter once, so the helpers work in console
 * units and need no ratio of their own. Later layers cover earlier ones, which makes the order of
 * the calls part of the picture. Keys, pads and the screen take their places from the layout
 * table, while the case, plate and bezel are fixed rectangles here. The raised flag reaches the
 * key drawing alone, so the two button states differ nowhere else.
 */
#include "pictures/shell_art.h"

#include "console/layout.h"
#include "paint/panel_painter.h"
#include "pictures/lcd_art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace vqart {

namespace {

// The palette of the case.
const QColor kBodyTop(52, 128, 134);
const QColor kBodyBottom(28, 88, 95);
const QColor kBodyRim(16, 56, 61);
const QColor kPlateTop(240, 233, 212);
const QColor kPlateBottom(221, 210, 182);
const QColor kPrintTeal(26, 84, 90);
const QColor kPrintCream(240, 232, 208);
const QColor kAccent(226, 112, 42);
const QColor kBezel(46, 50, 53);
const QColor kLcdTop(186, 194, 168);
const QColor kLcdBottom(170, 180, 153);
// Printed scenery: a darker, slightly warmer tone of the screen, faint
// enough that the black segments always stand out from it.
const QColor kScenery(92, 104, 78, 92);

const QRectF kCase(3.5, 2.5, 647, 385);
// The edges lie on half coordinates, so a one-unit outline along the left edge covers 124 to 125,
// one whole pixel at ratio 1 instead of two half-covered ones.
const QRectF kPlate(124.5, 14.5, 405, 363);
const QRectF kBezelRect(150.5, 79.5, 356, 235);

// Reads the place from the layout table, so a moved element takes its key and label along; the
// sunk panels in drawControls are fixed numbers and do not follow.
QRectF rectOf(vq::El e) {
    const auto& r = vq::element(e).rect;
    return QRectF(r.x, r.y, r.w, r.h);
}

QFont printFont(double pixelSize, bool bold = true, bool italic = false, double spacing = 0) {
    QFont f("Liberation Sans");
    // Qt takes whole pixel sizes above zero, so 8.5 becomes 9 and the lower bound is 1.
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // Hinting would fit the outlines to the pixel grid of this small size, and the painter's scale
    // would then enlarge the distortion.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Fills the text as outlines, so it scales with the painter like the other shapes. The x of
// centreBaseline is the middle of the text, its y the line the letters stand on.
void printText(QPainter& p, const QString& text, QPointF centreBaseline, const QFont& font, const QColor& colour) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The box holds the outlines only, so the letter spacing after the last letter does not push
    // the text off centre.
    const QRectF b = path.boundingRect();
    p.fillPath(path.translated(centreBaseline.x() - b.center().x(), centreBaseline.y()), colour);
}

// A soft shadow: the shape drawn small and scaled up smoothly.
void softShadow(QPainter& p, const QPainterPath& shape, QPointF offset, double blur, int alpha) {
    // One pixel of the small image stands for blur console units, so blur must be above zero. With
    // 6, a shape 647 wide shrinks to about 108 pixels.
    const double f = 1.0 / blur;
    QImage small(int(std::ceil(vq::kWindowWidth * f)) + 2, int(std::ceil(vq::kWindowHeight * f)) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary memory until it is filled.
    small.fill(Qt::transparent);
    {
        // The block ends this painter before the small image is drawn.
        QPainter sp(&small);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(f, f);
        sp.fillPath(shape.translated(offset), QColor(0, 0, 0, alpha));
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is the small image's exact size divided by f, not the window's size: the rounding
    // up and the two spare pixels would otherwise shrink the shadow and shift it from its shape.
    p.drawImage(QRectF(0, 0, small.width() / f, small.height() / f), small);
    p.restore();
}

QPainterPath rounded(const QRectF& r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// ---------------------------------------------------------------- case

void drawCase(QPainter& p) {
    const QPainterPath outer = rounded(kCase, 30);
    softShadow(p, outer, {0, 4}, 6, 110);
    // The rim: the case's rounded side seen just past the front face.
    p.fillPath(outer, kBodyRim);
    QLinearGradient face(0, kCase.top(), 0, kCase.bottom());
    face.setColorAt(0, kBodyTop);
    face.setColorAt(0.55, kBodyTop.darker(112));
    face.setColorAt(1, kBodyBottom);
    // Unequal insets leave the rim 2.5 wide at the sides, 1.5 at the top and 4.5 at the bottom, so
    // the case seems to be seen slightly from below.
    const QRectF faceRect = kCase.adjusted(2.5, 1.5, -2.5, -4.5);
    p.fillPath(rounded(faceRect, 28), face);
    // Light from above: a bright edge along the top, a soft sheen over the
    // upper half.
    p.save();
    // Keeps the sheen, which is filled as a plain rectangle, inside the rounded corners.
    p.setClipPath(rounded(faceRect, 28));
    p.strokePath(rounded(faceRect.adjusted(1, 1, -1, -1), 27), QPen(QColor(255, 255, 255, 60), 1.5));
    // Past its last stop a gradient keeps that stop's colour, here fully transparent, so filling
    // the whole face tints only the top 120 units.
    QLinearGradient sheen(0, faceRect.top(), 0, faceRect.top() + 120);
    sheen.setColorAt(0, QColor(255, 255, 255, 38));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(faceRect, sheen);
    // A thin parting line where the front half meets the back half.
    p.strokePath(rounded(faceRect.adjusted(5, 5, -5, -5), 23), QPen(QColor(0, 0, 0, 40), 1.0));
    // Each inset takes the same amount off the radius, 28 less 6 giving 22, which keeps the lines
    // parallel around the corners.
    p.strokePath(rounded(faceRect.adjusted(6, 6, -6, -6), 22), QPen(QColor(255, 255, 255, 22), 1.0));
    p.restore();
}

void drawSpeaker(QPainter& p, QPointF centre) {
    for (int row = -3; row <= 3; ++row) {
        for (int col = -3; col <= 3; ++col) {
            // Trims the seven by seven grid to a round patch: row 3, column 1 gives 10 and stays,
            // row 3, column 2 gives 13 and goes. That leaves 37 holes.
            if (row * row + col * col > 10) continue;
            const QPointF c = centre + QPointF(col * 8.0, row * 8.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 45));
            // The light dot goes first and slightly lower right; the dark hole then covers all but
            // a thin lit crescent.
            p.drawEllipse(c + QPointF(0.4, 0.8), 2.4, 2.4);
            p.setBrush(QColor(8, 30, 33));
            p.drawEllipse(c, 2.3, 2.3);
        }
    }
}

// A slightly sunk, darker area of the case that groups controls.
void drawControlPanel(QPainter& p, const QRectF& r) {
    const QPainterPath path = rounded(r, 12);
    p.fillPath(path, QColor(0, 0, 0, 34));
    // The light line lies one unit lower and is drawn before the dark outline, so it shows as a
    // lit lower lip.
    p.strokePath(rounded(r.translated(0, 1), 12), QPen(QColor(255, 255, 255, 40), 1.0));
    p.strokePath(path, QPen(QColor(0, 0, 0, 60), 1.0));
}

void drawFaceplate(QPainter& p) {
    const QPainterPath plate = rounded(kPlate, 16);
    softShadow(p, plate, {0, 1.5}, 2, 90);
    QLinearGradient g(0, kPlate.top(), 0, kPlate.bottom());
    g.setColorAt(0, kPlateTop);
    g.setColorAt(1, kPlateBottom);
    p.fillPath(plate, g);
    p.save();
    // Holds the grain lines, which run the plate's full width, inside the rounded corners. Their
    // strength follows from the row and not from chance, so each run paints the same plate: row 15
    // gets alpha 6, row 17 gets 22.
    p.setClipPath(plate);
    // Fine horizontal grain of the printed metal plate.
    for (double y = kPlate.top() + 1; y < kPlate.bottom(); y += 2)
        p.fillRect(QRectF(kPlate.left(), y, kPlate.width(), 0.6), QColor(255, 255, 255, (int(y) * 37 % 5) * 4 + 6));
    p.strokePath(rounded(kPlate.adjusted(0.8, 0.8, -0.8, -0.8), 15), QPen(QColor(255, 255, 255, 150), 1.2));
    p.restore();
    // Drawn after the clip is lifted, because half of this line's width lies outside the plate's
    // edge.
    p.strokePath(plate, QPen(QColor(60, 50, 30, 120), 1.0));

    // Title and maker.
    printText(p, "VURTLE QUIMP", {328, 55}, printFont(27, true, false, 2.5), kPrintTeal);
    // Centred under the title: 194 plus half of 268 is 328.
    QPainterPath underline = rounded(QRectF(194, 61, 268, 3), 1.5);
    p.fillPath(underline, kAccent);
    printText(p, "K E S T R A N O", {328, 74}, printFont(8.5, true, false, 0.5), kPrintTeal.lighter(130));

    // Stripes under the screen and the maker's mark with the bird.
    p.fillPath(rounded(QRectF(150, 326, 356, 4), 2), kAccent);
    p.fillPath(rounded(QRectF(150, 333, 356, 2), 1), kPrintTeal);
    drawBird(p, {kPrintTeal, kPlateBottom}, {153, 343}, 0.5);
    QFont mark = printFont(17, true, true, 0.5);
    // The word starts at a fixed x beside the bird, so it is not passed to printText, which would
    // centre it.
    QPainterPath word;
    word.addText(0, 0, mark, "Kestrano");
    p.fillPath(word.translated(180, 364), kPrintTeal);
    printText(p, "TIME  \u00b7  ALARM  \u00b7  2 GAMES", {440, 361}, printFont(8, true, false, 0.8), kPrintTeal);
}

// ---------------------------------------------------------------- screen

void drawBezelAndScreen(QPainter& p) {
    const QPainterPath bezel = rounded(kBezelRect, 11);
    QLinearGradient g(0, kBezelRect.top(), 0, kBezelRect.bottom());
    g.setColorAt(0, kBezel.lighter(118));
    g.setColorAt(1, kBezel);
    p.fillPath(bezel, g);
    p.strokePath(rounded(kBezelRect.adjusted(0.5, 0.5, -0.5, -0.5), 10.5), QPen(QColor(255, 255, 255, 50), 1.0));
    p.strokePath(rounded(kBezelRect.adjusted(6, 6, -6, -6), 6), QPen(kAccent.darker(115), 1.0));

    const QRectF screen = rectOf(vq::El::Im_SchermoTop);
    // The glass sits a little below the bezel: a dark gap and a lit lower lip.
    p.fillRect(screen.adjusted(-3, -3, 3, 3), QColor(20, 22, 22));
    // Covers the lowest row of the dark gap, which reaches 3 units past the screen, so it must
    // come after that fill.
    p.fillRect(QRectF(screen.left() - 3, screen.bottom() + 2, screen.width() + 6, 1), QColor(255, 255, 255, 55));
    QLinearGradient lcd(screen.topLeft(), screen.bottomRight());
    lcd.setColorAt(0, kLcdTop);
    lcd.setColorAt(1, kLcdBottom);
    p.fillRect(screen, lcd);

    p.save();
    p.setClipRect(screen);
    // A faint diagonal reflection across the glass.
    QLinearGradient glare(QPointF(screen.left() + 60, screen.top()), QPointF(screen.left() + 190, screen.bottom()));
    // Both outer stops are transparent, so the fill brightens only a slanted band that peaks at
    // 0.45 and leaves the rest of the screen alone.
    glare.setColorAt(0.0, QColor(255, 255, 255, 0));
    glare.setColorAt(0.45, QColor(255, 255, 255, 26));
    glare.setColorAt(0.6, QColor(255, 255, 255, 0));
    p.fillRect(screen, glare);
    // The printed scenery under the liquid crystal.
    drawScenery(p, {kScenery, kLcdTop});
    // The recess: shade along the top and left edges under the bezel.
    QLinearGradient top(0, screen.top(), 0, screen.top() + 6);
    // Painted after the scenery, so the shade falls on the print as well; it is gone 6 units down.
    top.setColorAt(0, QColor(0, 0, 0, 70));
    top.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(screen, top);
    QLinearGradient left(screen.left(), 0, screen.left() + 5, 0);
    left.setColorAt(0, QColor(0, 0, 0, 55));
    left.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(screen, left);
    p.restore();
}

// ---------------------------------------------------------------- buttons

// A rubber key in its pill-shaped well. Pressed, it sinks and darkens.
void drawKey(QPainter& p, const QRectF& r, bool raised) {
    const double radius = r.height() / 2;
    p.fillPath(rounded(r, radius), QColor(10, 30, 33));
    p.strokePath(rounded(r.adjusted(0.5, 1.0, -0.5, -0.2), radius), QPen(QColor(255, 255, 255, 45), 1.0));
    // Pressing moves the cap's top edge down by 1.0 and its bottom edge by 0.8, and narrows it by
    // 0.4 on each side, all within the same well.
    const QRectF cap = raised ? r.adjusted(2, 1.6, -2, -2.6) : r.adjusted(2.4, 2.6, -2.4, -1.8);
    QLinearGradient g(0, cap.top(), 0, cap.bottom());
    if (raised) {
        g.setColorAt(0, QColor(96, 102, 106));
        g.setColorAt(0.5, QColor(62, 67, 70));
        g.setColorAt(1, QColor(40, 43, 45));
    } else {
        g.setColorAt(0, QColor(30, 32, 34));
        g.setColorAt(1, QColor(44, 47, 49));
    }
    p.fillPath(rounded(cap, cap.height() / 2), g);
    if (raised) {
        p.strokePath(rounded(cap.adjusted(1.2, 0.8, -1.2, -cap.height() / 2), cap.height() / 4),
                     QPen(QColor(255, 255, 255, 70), 1.0));
    } else {
        p.strokePath(rounded(cap, cap.height() / 2), QPen(QColor(0, 0, 0, 90), 1.0));
    }
}

// A small round button in a round well.
void drawRoundButton(QPainter& p, const QRectF& r, bool raised, const QColor& colour) {
    const QPointF c = r.center();
    // The shorter side sets the radius, so the button stays round and inside a rectangle that is
    // not square.
    const double rw = std::min(r.width(), r.height()) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 30, 33));
    p.drawEllipse(c, rw - 0.3, rw - 0.3);
    const double capR = rw - 2.6;
    const QPointF capC = raised ? c + QPointF(0, -0.4) : c + QPointF(0, 0.6);
    // The bright centre sits up and to the left. The cap's far rim is about 1.64 radii from it, so
    // the dark end of the gradient falls at the lower right.
    QRadialGradient g(capC + QPointF(-capR * 0.4, -capR * 0.5), capR * 1.6);
    g.setColorAt(0, raised ? colour.lighter(150) : colour.darker(170));
    g.setColorAt(1, raised ? colour : colour.darker(230));
    p.setBrush(g);
    p.drawEllipse(capC, capR, capR);
}

// A position pad: a big round orange key with an arrow moulded into it.
void drawPad(QPainter& p, const QRectF& r, bool raised, QPointF arrow) {
    // Builds the pad from well, cast shadow, cap, arrow and gloss; a pressed pad has no shadow or
    // gloss, and its cap sits 1.5 lower. Only the direction of arrow counts, not its length.
    const QPointF c = r.center();
    const double wellR = std::min(r.width(), r.height()) / 2 - 0.4;
    QRadialGradient well(c + QPointF(0, -2), wellR);
    // Inside three quarters of the radius the well keeps this one dark tone; it lightens only
    // towards the rim.
    well.setColorAt(0.75, QColor(8, 26, 28));
    well.setColorAt(1, QColor(20, 50, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(well);
    p.drawEllipse(c, wellR, wellR);
    const double capR = wellR - 2.6;
    const QPointF capC = raised ? c + QPointF(0, -0.8) : c + QPointF(0, 0.7);
    if (raised) {
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawEllipse(capC + QPointF(0.6, 1.8), capR, capR);
    }
    QRadialGradient g(capC + QPointF(-capR * 0.35, -capR * 0.45), capR * 1.55);
    if (raised) {
        g.setColorAt(0, QColor(255, 190, 120));
        g.setColorAt(0.45, kAccent);
        g.setColorAt(1, kAccent.darker(160));
    } else {
        g.setColorAt(0, kAccent.darker(165));
        g.setColorAt(1, kAccent.darker(235));
    }
    p.setBrush(g);
    p.drawEllipse(capC, capR, capR);
    // The arrow moulded into the cap, pointing to the pad's corner of the
    // screen: a sunk triangle with a lit lower edge.
    QPainterPath tri;
    // The arrow is laid out around the origin pointing right, so that the turn below can aim it.
    tri.moveTo(7.0, 0);
    tri.lineTo(0.5, -4.6);
    tri.lineTo(0.5, -1.4);
    tri.lineTo(-6.5, -1.4);
    tri.lineTo(-6.5, 1.4);
    tri.lineTo(0.5, 1.4);
    tri.lineTo(0.5, 4.6);
    tri.closeSubpath();
    // QTransform applies the last call first: the arrow turns about its own origin and then moves
    // to the cap. As y grows downwards, {-1, -1} gives -135 degrees, which points up and left.
    const QTransform turn = QTransform().translate(capC.x(), capC.y()).rotate(std::atan2(arrow.y(), arrow.x()) * 180 / M_PI);
    const QPainterPath arrowPath = turn.map(tri);
    // The light copy is 0.9 lower and mostly covered by the dark arrow, leaving only its lower
    // edges lit.
    p.fillPath(arrowPath.translated(0, 0.9), raised ? QColor(255, 220, 180, 150) : QColor(255, 200, 150, 50));
    p.fillPath(arrowPath, raised ? kAccent.darker(128) : kAccent.darker(260));
    if (raised) {
        // Gloss along the top of the dome.
        QPainterPath gloss;
        // The ellipse spans 0.82 to 0.22 of the cap's radius above its centre, just within the
        // gradient's 0.85 to 0.2, so it fades out without a visible lower edge.
        gloss.addEllipse(capC + QPointF(0, -capR * 0.52), capR * 0.62, capR * 0.3);
        QLinearGradient gg(0, capC.y() - capR * 0.85, 0, capC.y() - capR * 0.2);
        gg.setColorAt(0, QColor(255, 255, 255, 120));
        gg.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(gloss, gg);
    }
}

void drawControls(QPainter& p, bool raised) {
    using vq::El;
    // Labels printed above the keys.
    const QFont label = printFont(8, true, false, 0.6);
    auto above = [&](El e, const QString& text) {
        const QRectF r = rectOf(e);
        printText(p, text, {r.center().x(), r.top() - 4}, label, kPrintCream);
    };
    // The panels are translucent and would darken labels and keys, so they come first.
    drawControlPanel(p, QRectF(541, 25, 97, 138));
    drawControlPanel(p, QRectF(40, 231, 74, 130));
    drawControlPanel(p, QRectF(540, 231, 75, 131));
    above(El::Puls_GameA, "GAME A");
    above(El::Puls_GameB, "GAME B");
    above(El::Puls_Time, "TIME");
    above(El::Puls_ACL, "ACL");
    const QRectF alarm = rectOf(El::Puls_Alarm);
    printText(p, "ALARM", {alarm.center().x(), alarm.top() - 4}, label, kPrintCream);

    // Confines a control's drawing to its layout rectangle, so the raised and pressed pictures
    // differ only inside those rectangles. The restore also drops the pen and brush the drawing
    // set.
    auto clipped = [&](El e, auto&& draw) {
        p.save();
        p.setClipRect(rectOf(e));
        draw(rectOf(e));
        p.restore();
    };
    for (El e : {El::Puls_GameA, El::Puls_GameB, El::Puls_Time})
        clipped(e, [&](const QRectF& r) { drawKey(p, r, raised); });
    clipped(El::Puls_ACL, [&](const QRectF& r) { drawRoundButton(p, r, raised, QColor(200, 200, 196)); });
    // The alarm key has no picture of its own and never moves.
    drawRoundButton(p, rectOf(El::Puls_Alarm), true, QColor(90, 96, 100));
    clipped(El::Puls_NW, [&](const QRectF& r) { drawPad(p, r, raised, {-1, -1}); });
    clipped(El::Puls_SW, [&](const QRectF& r) { drawPad(p, r, raised, {-1, 1}); });
    clipped(El::Puls_NE, [&](const QRectF& r) { drawPad(p, r, raised, {1, -1}); });
    clipped(El::Puls_SE, [&](const QRectF& r) { drawPad(p, r, raised, {1, 1}); });
}

}  // namespace

QImage renderConsole(Buttons buttons, double ratio) {
    QImage img(vq::deviceSize(ratio), QImage::Format_ARGB32_Premultiplied);
    // Clears the image's arbitrary memory; whatever the case and its shadow do not cover stays
    // see-through.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ratio, ratio);
    drawCase(p);
    drawSpeaker(p, {72, 118});
    drawFaceplate(p);
    drawBezelAndScreen(p);
    drawControls(p, buttons == Buttons::Raised);
    return img;
}

}  // namespace vqart
