#include "paint/panel_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vq {

namespace {

// Where a lit segment's faint shadow falls, in console pixels, and its ink.
constexpr int kInkShadowOffset = 2;
const QColor kInkShadow(40, 48, 36, 60);

// Coverage from which a device pixel counts as the case itself.
constexpr int kSolidCase = 250;

int toDevice(int v, double ratio) { return static_cast<int>(std::lround(v * ratio)); }

QPoint shadowOffset(double ratio) {
    const int d = toDevice(kInkShadowOffset, ratio);
    return {d, d};
}

QImage inkShadow(const QImage& ink) {
    QImage shadow(ink.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.drawImage(0, 0, ink);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), kInkShadow);
    return shadow;
}

bool isSegmentDepth(Depth d) { return d == Depth::Mono || d == Depth::Indexed8; }

}  // namespace

QRect deviceRect(const Rect& r, double ratio) {
    const int left = toDevice(r.x, ratio), top = toDevice(r.y, ratio);
    return QRect(QPoint(left, top), QPoint(toDevice(r.x + r.w, ratio) - 1, toDevice(r.y + r.h, ratio) - 1));
}

QSize deviceSize(double ratio) { return deviceRect({0, 0, kWindowWidth, kWindowHeight}, ratio).size(); }

QImage seeThrough(const QImage& picture, Depth depth) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    if (!isSegmentDepth(depth)) return out;
    const QRgb clear = depth == Depth::Mono ? qRgb(255, 255, 255) : picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (clear & 0xFFFFFF)) line[x] = 0;
    }
    return out;
}

PanelPictures::PanelPictures(double ratio, const std::function<QImage(El)>& pictureOf, QImage coverage)
    : ratio_(ratio), coverage_(std::move(coverage)) {
    coverage_.setDevicePixelRatio(1.0);
    for (int i = 0; i < kElementCount; ++i) {
        const auto e = static_cast<El>(i);
        if (!hasOwnPicture(e)) continue;
        QImage image = pictureOf(e);
        if (image.isNull()) continue;
        // Device pixels, painted one to one (a file named "...@2x" would
        // otherwise tell Qt to halve it).
        image.setDevicePixelRatio(1.0);
        // Segment pictures are kept see-through: wherever they are shown,
        // they are shown in a see-through element (the digit pictures in the
        // digit places).
        const Depth depth = element(e).depth;
        if (isSegmentDepth(depth)) {
            const QImage clear = seeThrough(image, depth);
            pictures_[i] = QPixmap::fromImage(clear);
            shadows_[i] = QPixmap::fromImage(inkShadow(clear));
        } else {
            pictures_[i] = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
        }
    }
}

const QPixmap& PanelPictures::floatingBase() const {
    if (!floatingBase_.isNull() || isNull()) return floatingBase_;
    // The console picture is the case over white: take the white away where
    // the case covers less than all, leaving the premultiplied case.
    QImage base = picture(El::Im_Base).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage cover = coverage_.convertToFormat(QImage::Format_Grayscale8);
    const bool matches = cover.size() == base.size();
    for (int y = 0; y < base.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(base.scanLine(y));
        const uchar* alpha = matches ? cover.constScanLine(y) : nullptr;
        for (int x = 0; x < base.width(); ++x) {
            const int a = alpha ? alpha[x] : 255;
            const int white = 255 - a;
            const QRgb c = line[x];
            line[x] = qRgba(std::max(0, qRed(c) - white), std::max(0, qGreen(c) - white),
                            std::max(0, qBlue(c) - white), a);
        }
    }
    floatingBase_ = QPixmap::fromImage(base);
    return floatingBase_;
}

QRect paintedRect(El e, double ratio) {
    QRect r = deviceRect(element(e).rect, ratio);
    if (element(e).seeThrough) r = r.united(r.translated(shadowOffset(ratio)));
    // A copied picture may be a device pixel larger than the place it is
    // shown in, where the two lie differently on the pixel grid.
    return r.adjusted(0, 0, 1, 1);
}

void paintPanel(QPainter& p, const Panel& panel, const PanelPictures& pictures, const QRect& dirty, CaseEdge edge) {
    const double ratio = pictures.ratio();
    for (int i = 0; i < kElementCount; ++i) {
        const auto e = static_cast<El>(i);
        if (!panel.visible(e) || !paintedRect(e, ratio).intersects(dirty)) continue;
        const auto source = panel.picture(e);
        if (!source) continue;
        const QPixmap& picture = pictures.picture(*source);
        if (picture.isNull()) continue;
        const QPoint at = deviceRect(element(e).rect, ratio).topLeft();
        if (e == El::Im_Base && edge == CaseEdge::Smooth) {
            p.drawPixmap(at, pictures.floatingBase());
        } else if (!isSegmentDepth(element(*source).depth)) {
            p.drawPixmap(at, picture);
        } else if (element(e).seeThrough) {
            p.drawPixmap(at + shadowOffset(ratio), pictures.shadow(*source));
            p.drawPixmap(at, picture);
        } else {
            // A segment picture in an element that is not see-through shows
            // its paper too.
            p.fillRect(QRect(at, picture.size()), Qt::white);
            p.drawPixmap(at, picture);
        }
    }
}

QImage paintPanel(const Panel& panel, const PanelPictures& pictures) {
    QImage out(deviceSize(pictures.ratio()), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    paintPanel(p, panel, pictures, out.rect());
    return out;
}

QRegion caseShape(const PanelPictures& pictures, double devicePixelRatio) {
    const QImage cover = pictures.coverage().convertToFormat(QImage::Format_Grayscale8);
    if (cover.isNull()) return {};
    const double d = devicePixelRatio;
    const int width = static_cast<int>(std::ceil(cover.width() / d - 1e-9));
    const int height = static_cast<int>(std::ceil(cover.height() / d - 1e-9));
    // The device pixels under logical pixel i along one axis: [first, end).
    auto first = [d](int i) { return static_cast<int>(std::floor(i * d + 1e-9)); };
    auto end = [d](int i, int limit) { return std::min(limit, static_cast<int>(std::ceil((i + 1) * d - 1e-9))); };
    std::vector<std::pair<int, int>> columns;
    for (int lx = 0; lx < width; ++lx) columns.emplace_back(first(lx), end(lx, cover.width()));
    std::vector<QRect> rows;
    std::vector<uchar> least(static_cast<size_t>(cover.width()));
    for (int ly = 0; ly < height; ++ly) {
        // The least coverage in each device column under this logical row.
        const int y0 = first(ly), y1 = end(ly, cover.height());
        std::copy_n(cover.constScanLine(y0), cover.width(), least.begin());
        for (int y = y0 + 1; y < y1; ++y) {
            const uchar* line = cover.constScanLine(y);
            for (int x = 0; x < cover.width(); ++x) least[size_t(x)] = std::min(least[size_t(x)], line[x]);
        }
        int run = -1;  // where the present run of kept logical pixels began
        for (int lx = 0; lx <= width; ++lx) {
            bool solid = false;
            if (lx < width) {
                const auto [x0, x1] = columns[size_t(lx)];
                solid = x0 < x1;
                for (int x = x0; solid && x < x1; ++x) solid = least[size_t(x)] >= kSolidCase;
            }
            if (solid && run < 0) run = lx;
            if (!solid && run >= 0) {
                rows.emplace_back(run, ly, lx - run, 1);
                run = -1;
            }
        }
    }
    QRegion shape;
    shape.setRects(rows.data(), static_cast<int>(rows.size()));
    return shape;
}

}  // namespace vq
