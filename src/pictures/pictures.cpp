#include "pictures/pictures.h"

#include "console/layout.h"
#include "paint/panel_painter.h"
#include "paint/picture_files.h"
#include "pictures/lcd_art.h"
#include "pictures/render.h"
#include "pictures/shell_art.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>

namespace vqart {

namespace {

using vq::El;

QRect consoleRect(El e) {
    const vq::Rect& r = vq::element(e).rect;
    return QRect(r.x, r.y, r.w, r.h);
}

QRect deviceRect(El e, double ratio) { return vq::deviceRect(vq::element(e).rect, ratio); }

QSize scaled(QSize size, double ratio) {
    return QSize(static_cast<int>(std::lround(size.width() * ratio)), static_cast<int>(std::lround(size.height() * ratio)));
}

// The console picture is the drawn console on the window's white.
QImage overWhite(const QImage& console) {
    QImage out(console.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, console);
    return out;
}

QImage alphaOf(const QImage& console) {
    QImage out(console.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < console.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(console.constScanLine(y));
        uchar* alpha = out.scanLine(y);
        for (int x = 0; x < console.width(); ++x) alpha[x] = static_cast<uchar>(qAlpha(line[x]));
    }
    return out;
}

// The device pixels the case covers wholly, as ink: where a window cut out
// along them shows neither the case's shadow nor a light edge.
QImage solidOf(const QImage& coverage) {
    constexpr int kWhole = 250;
    QImage mask(coverage.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* in = coverage.constScanLine(y);
        uchar* out = mask.scanLine(y);
        for (int x = 0; x < coverage.width(); ++x) out[x] = in[x] >= kWhole ? 0 : 255;
    }
    return toMono(mask);
}

// The small pictures show the console in play on a dark ground.
QImage consoleOn(const QColor& ground, const PictureFiles& panel, double ratio) {
    const QImage shell = renderConsole(Buttons::Raised, ratio);
    const QImage game = composeGame(panel, ratio);
    // Keep the case's outline from the transparent render, the content from
    // the composed game picture.
    QImage out(shell.size(), QImage::Format_RGB32);
    out.fill(ground);
    QPainter p(&out);
    QImage masked = game.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter mp(&masked);
        mp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mp.drawImage(0, 0, shell);
    }
    p.drawImage(0, 0, masked);
    return out;
}

QImage fitInto(const QImage& src, QSize size, const QColor& ground) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(ground);
    const QImage scaledSrc = src.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage((size.width() - scaledSrc.width()) / 2, (size.height() - scaledSrc.height()) / 2, scaledSrc);
    return out;
}

// The about box's picture: a close look at the screen in play.
QImage makeFoto(const PictureFiles& panel, double ratio) {
    const QImage game = composeGame(panel, ratio);
    const QRect view = vq::deviceRect({150, 152, 357, 119}, ratio);
    return game.copy(view)
        .scaled(scaled({252, 84}, ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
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
    p.setClipPath(lcd);
    // Window region around the east body, its basket and the ramp's end.
    const QRectF view(300, 168, 128, 128);
    p.translate(40, 40);
    p.scale(176 / view.width(), 176 / view.width());
    p.translate(-view.topLeft());
    const Inks lcdInks{QColor(24, 28, 24), QColor(184, 192, 166)};
    drawScenery(p, {QColor(92, 104, 78, 110), lcdInks.paper});
    for (const char* name : {"Im_VurtleE", "Im_PosNE", "Im_EnemyNE5"}) (*segmentDrawing(name))(p, lcdInks);
    return icon;
}

// A panel with the frame and its buttons up and nothing lit.
vq::Panel darkPanel() {
    vq::Panel panel;
    for (int i = vq::index(El::Im_Alarm1); i < vq::kElementCount; ++i) panel.hide(static_cast<El>(i));
    panel.setPicture(El::Im_Miss3, El::Im_Miss2);
    return panel;
}

void showDigits(vq::Panel& panel, std::array<int, 4> digits) {
    const El places[] = {El::Im_NumPos1, El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4};
    for (int i = 0; i < 4; ++i) {
        panel.show(places[i]);
        panel.setPicture(places[i], digits[i] < 0 ? std::nullopt
                                                  : std::optional(static_cast<El>(vq::index(El::Im_Num0) + digits[i])));
    }
}

}  // namespace

PictureFiles makePanelPictures(double ratio) {
    PictureFiles set;
    const QImage raised = renderConsole(Buttons::Raised, ratio);
    const QImage pressed = renderConsole(Buttons::Pressed, ratio);
    const QImage base = overWhite(pressed);
    set[vq::pictureName(El::Im_Base)] = base;
    const QImage coverage = alphaOf(pressed);
    set[vq::kCaseCoverage.toString()] = coverage;
    set[vq::kSolidCase.toString()] = solidOf(coverage);
    for (El e : vq::elementsWithPictures()) {
        const vq::Element& el = vq::element(e);
        const QString name = vq::pictureName(e);
        if (el.depth == vq::Depth::Colour) {
            if (e == El::Im_Base) continue;
            // The raised key over the console's own pixels around it.
            const QRect place = deviceRect(e, ratio);
            QImage pic = base.copy(place);
            QPainter p(&pic);
            p.drawImage(QPoint(0, 0), raised, place);
            set[name] = pic;
            continue;
        }
        const Draw* draw = segmentDrawing(el.name);
        if (!draw) {
            std::fprintf(stderr, "gen-pictures: %s has no drawing\n", el.name.data());
            continue;
        }
        int spilled = 0;
        const QImage mask = inkMask(consoleRect(e), *draw, ratio, &spilled);
        // Checked at ratio 1, where the art is laid out; at finer ratios
        // the edge of a stroke that rounds away at 1 may show a pixel out.
        if (spilled > 0 && vq::sameRatio(ratio, 1.0))
            std::fprintf(stderr, "gen-pictures: %s: %d ink pixels fall outside its place\n", el.name.data(), spilled);
        set[name] = el.depth == vq::Depth::Mono ? toMono(mask) : toIndexed8(mask);
    }
    return set;
}

PictureFiles makeWindowPictures(const PictureFiles& panel, double ratio) {
    PictureFiles set;
    set[vq::kStartPicture.toString()] = fitInto(consoleOn(Qt::black, panel, ratio), scaled({209, 114}, ratio), Qt::black);
    set[vq::kAboutPicture.toString()] = makeFoto(panel, ratio);
    return set;
}

PictureFiles makeIcons() {
    const QImage icon = makeIcon();
    PictureFiles set;
    for (int size : vq::kIconSizes)
        set[vq::iconName(size)] =
            size == icon.width() ? icon : icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return set;
}

QImage compose(const PictureFiles& panelPictures, double ratio, const vq::Panel& panel) {
    const vq::PanelPictures pictures(
        ratio,
        [&](El e) {
            const auto it = panelPictures.find(vq::pictureName(e));
            return it == panelPictures.end() ? QImage() : it->second;
        },
        {}, {});
    return vq::paintPanel(panel, pictures);
}

QImage composeAllLit(const PictureFiles& panelPictures, double ratio) {
    vq::Panel panel = darkPanel();
    for (El e : vq::elementsWithPictures())
        if (vq::element(e).seeThrough && e != El::Im_TimePM) panel.show(e);
    panel.show(El::Im_Miss3);
    showDigits(panel, {1, 2, 0, 0});
    return compose(panelPictures, ratio, panel);
}

QImage composeGame(const PictureFiles& panelPictures, double ratio) {
    vq::Panel panel = darkPanel();
    for (El e : {El::Im_VurtleE, El::Im_PosNE, El::Im_EnemyNW2, El::Im_EnemyNE4, El::Im_EnemySW4, El::Im_EnemySE1,
                 El::Im_Alarm1, El::Im_GameA, El::Im_Miss1})
        panel.show(e);
    showDigits(panel, {-1, -1, 5, 3});
    return compose(panelPictures, ratio, panel);
}

}  // namespace vqart
