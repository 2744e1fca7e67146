/*
 * Draws the console, its keys and its segments into a map of named images, then builds the
 * composed pictures from that same map. The layout table drives both halves: it gives each
 * element's place and depth when the pictures are made, and its place and painting order when they
 * are laid together again. Composing therefore needs the console base and the segments to be in
 * the map already. The icon is drawn separately, straight from the segment drawings.
 */
#include "pictures.h"

#include "console/layout.h"
#include "lcd_art.h"
#include "render.h"
#include "shell_art.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace vqart {

namespace {

QRect rectOf(const vq::Element& e) { return QRect(e.rect.x, e.rect.y, e.rect.w, e.rect.h); }

QString nameOf(const vq::Element& e) { return QString::fromLatin1(e.name.data(), e.name.size()); }

// Draws a segment picture at `at` by the console's see-through rules.
void drawSeeThrough(QPainter& p, const QImage& picture, QPoint at) {
    QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // The corner pixel works as the key because toIndexed8 forces it to paper. If it held ink, the
    // ink would vanish and the paper would stay.
    const QRgb clear = picture.depth() == 1 ? qRgb(255, 255, 255) : picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0xffffff) == (clear & 0xffffff)) line[x] = 0;
    }
    p.drawImage(at, argb);
}

// The small pictures show the console in play on a dark ground.
QImage consoleOn(const QColor& ground, const PictureSet& pictures) {
    QImage shell = renderConsole(Buttons::Raised);
    QImage game = composeGame(pictures);
    // Keep the case's outline from the transparent render, the content from
    // the composed game picture.
    QImage out(shell.size(), QImage::Format_RGB32);
    out.fill(ground);
    QPainter p(&out);
    QImage masked = game.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter mp(&masked);
        // DestinationIn keeps the game's colours but multiplies them by the shell's alpha, so
        // whatever lies outside the case turns transparent and the ground shows through. That
        // needs a format with alpha, hence the conversion above.
        mp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mp.drawImage(0, 0, shell);
    }
    p.drawImage(0, 0, masked);
    return out;
}

// Scales the source to fit inside `size` and centres it, leaving the ground as margins. A 400x200
// source in 209x114 becomes 209x104, with 5 rows free above and below.
QImage fitInto(const QImage& src, QSize size, const QColor& ground) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(ground);
    const QImage scaled = src.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    return out;
}

// The about box's picture: a close look at the screen in play.
QImage makeFoto(const PictureSet& pictures) {
    const QImage game = composeGame(pictures);
    // The view and the target are both 3:1 (357/119 and 252/84), so ignoring the aspect ratio
    // distorts nothing. Change one and the other must follow.
    const QRect view(150, 152, 357, 119);
    return game.copy(view).scaled(252, 84, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// The application icon: Vurtle with its basket on a piece of the screen,
// framed by the case, drawn smooth at full size from the same art.
QImage makeIcon() {
    QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outer;
    outer.addRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    QLinearGradient body(0, 8, 0, 248);
    body.setColorAt(0, QColor(60, 140, 146));
    body.setColorAt(1, QColor(24, 80, 87));
    p.fillPath(outer, body);
    p.strokePath(outer, QPen(QColor(12, 44, 48), 3));
    QPainterPath window;
    window.addRoundedRect(QRectF(30, 30, 196, 196), 18, 18);
    p.fillPath(window, QColor(40, 44, 46));
    QPainterPath lcd;
    lcd.addRoundedRect(QRectF(40, 40, 176, 176), 8, 8);
    QLinearGradient lg(40, 40, 216, 216);
    lg.setColorAt(0, QColor(192, 200, 172));
    lg.setColorAt(1, QColor(168, 178, 150));
    p.fillPath(lcd, lg);
    // Set after the case and window are filled, so that the enlarged scenery and segments stay
    // within the screen's rounded corners.
    p.setClipPath(lcd);
    // Window region around the east body, its basket and the ramp's end.
    const QRectF view(300, 168, 128, 128);
    // Points pass through these three steps from last to first. The view's corner (300, 168) moves
    // to the origin, is scaled by 176/128 = 1.375 and lands at (40, 40); the opposite corner (428,
    // 296) lands at (216, 216), just filling the screen.
    p.translate(40, 40);
    p.scale(176 / view.width(), 176 / view.width());
    p.translate(-view.topLeft());
    const Inks lcdInks{QColor(24, 28, 24), QColor(184, 192, 166)};
    drawScenery(p, {QColor(92, 104, 78, 110), lcdInks.paper});
    for (const char* name : {"Im_VurtleE", "Im_PosNE", "Im_EnemyNE5"}) (*segmentDrawing(name))(p, lcdInks);
    return icon;
}

}  // namespace

PictureSet makePictures() {
    PictureSet set;
    const QImage raised = renderConsole(Buttons::Raised);
    const QImage base = renderBase();
    set["Im_Base"] = base;
    for (const vq::Element& e : vq::layout()) {
        const QString name = nameOf(e);
        if (name.startsWith("Puls_") && e.depth == vq::Depth::Colour) {
            // The raised key over the console's own pixels around it.
            QImage pic = base.copy(rectOf(e));
            QPainter p(&pic);
            // `raised` spans the whole console, so the element's rectangle selects the source
            // part, while `pic` has its own origin at the key's corner.
            p.drawImage(QPoint(0, 0), raised, rectOf(e));
            set[name] = pic;
            continue;
        }
        if (e.depth != vq::Depth::Mono && e.depth != vq::Depth::Indexed8) continue;
        const Draw* draw = segmentDrawing(e.name);
        if (!draw) continue;  // Im_Miss3 borrows Im_Miss2's picture at run time
        int spilled = 0;
        const QImage mask = inkMask(rectOf(e), *draw, &spilled);
        // Spilled ink is cut off by the mask and only reported; the picture is still stored and
        // the run goes on.
        if (spilled > 0) std::fprintf(stderr, "gen-pictures: %s: %d ink pixels fall outside its place\n", e.name.data(), spilled);
        set[name] = e.depth == vq::Depth::Mono ? toMono(mask) : toIndexed8(mask);
    }
    // This and the next picture are composed from `set`, so they must come after the loop has
    // filled in the segments.
    set["Im_Piccina"] = fitInto(consoleOn(Qt::black, set), QSize(209, 114), Qt::black);
    set["Im_Foto"] = makeFoto(set);
    const QImage icon = makeIcon();
    set["icon"] = icon;
    set["icon-48"] = icon.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return set;
}

QImage compose(const PictureSet& pictures, const std::set<QString>& lit, std::array<int, 4> digits) {
    QImage out = pictures.at("Im_Base").convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    const auto& table = vq::layout();
    // Table order is painting order: where elements overlap, the later one covers the earlier.
    for (int i = 0; i < vq::kElementCount; ++i) {
        const vq::Element& e = table[i];
        const QString name = nameOf(e);
        const QPoint at(e.rect.x, e.rect.y);
        // Keys are drawn whatever `lit` says, and without see-through treatment, since their
        // pictures already contain the pixels around them.
        if (name.startsWith("Puls_") && pictures.count(name)) {
            p.drawImage(at, pictures.at(name));
        } else if (name.startsWith("Im_NumPos")) {
            // The name's last digit, counted from 1, selects the entry: Im_NumPos3 shows
            // digits[2].
            const int d = digits[name.back().digitValue() - 1];
            if (d >= 0) drawSeeThrough(p, pictures.at(QString("Im_Num%1").arg(d)), at);
        } else if (lit.count(name)) {
            // A lit name with no picture makes at() throw, so only Im_Miss3, which has none of its
            // own, is redirected.
            drawSeeThrough(p, pictures.at(name == "Im_Miss3" ? QString("Im_Miss2") : name), at);
        }
    }
    return out;
}

QImage composeAllLit(const PictureSet& pictures) {
    std::set<QString> lit;
    for (const vq::Element& e : vq::layout()) {
        const QString name = nameOf(e);
        // Im_TimePM is left out because the clock is to read AM.
        if ((e.depth == vq::Depth::Mono || e.depth == vq::Depth::Indexed8) && e.seeThrough && name != "Im_TimePM")
            lit.insert(name);
    }
    return compose(pictures, lit, {1, 2, 0, 0});
}

QImage composeGame(const PictureSet& pictures) {
    const std::set<QString> lit = {"Im_VurtleE", "Im_PosNE", "Im_EnemyNW2", "Im_EnemyNE4", "Im_EnemySW4",
                                   "Im_EnemySE1", "Im_Alarm1", "Im_GameA", "Im_Miss1"};
    // The first two places stay blank and the last two show 5 and 3.
    return compose(pictures, lit, {-1, -1, 5, 3});
}

}  // namespace vqart
