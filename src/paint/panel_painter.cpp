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

int toDevice(int v, double ratio) { return static_cast<int>(std::lround(v * ratio)); }

QPoint shadowOffset(double ratio) {
    const int d = toDevice(kInkShadowOffset, ratio);
    return {d, d};
}

QImage inkShadow(const QImage& ink) {
    QImage shadow(ink.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ink.devicePixelRatio());
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.resetTransform();
    p.drawImage(QRectF(QPointF(0, 0), shadow.deviceIndependentSize()), ink);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(QPointF(0, 0), shadow.deviceIndependentSize()), kInkShadow);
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

PanelPictures::PanelPictures(double ratio, const std::function<QImage(El)>& pictureOf, QImage solidCase,
                             std::function<QImage()> coverage)
    : ratio_(ratio), solidCase_(std::move(solidCase)), coverage_(std::move(coverage)) {
    solidCase_.setDevicePixelRatio(1.0);
    for (int i = 0; i < kElementCount; ++i) {
        const auto e = static_cast<El>(i);
        if (!hasOwnPicture(e)) continue;
        QImage image = pictureOf(e);
        if (image.isNull()) continue;
        // Each picture says how many of its pixels make a console pixel; it
        // is painted one to one onto device pixels all the same.
        image.setDevicePixelRatio(ratio);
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
    const QImage cover = coverage_ ? coverage_().convertToFormat(QImage::Format_Grayscale8) : QImage();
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
        // One picture pixel on one device pixel.
        auto draw = [&p](QPoint to, const QPixmap& pixmap) { p.drawPixmap(QRect(to, pixmap.size()), pixmap); };
        if (e == El::Im_Base && edge == CaseEdge::Smooth) {
            draw(at, pictures.floatingBase());
        } else if (!isSegmentDepth(element(*source).depth)) {
            draw(at, picture);
        } else if (element(e).seeThrough) {
            draw(at + shadowOffset(ratio), pictures.shadow(*source));
            draw(at, picture);
        } else {
            // A segment picture in an element that is not see-through shows
            // its paper too.
            p.fillRect(QRect(at, picture.size()), Qt::white);
            draw(at, picture);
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
    const QImage solid = pictures.solidCase().convertToFormat(QImage::Format_Mono);
    if (solid.isNull()) return {};
    const int caseIndex = qGray(solid.color(1)) < qGray(solid.color(0)) ? 1 : 0;
    const int deviceWidth = solid.width(), deviceHeight = solid.height();
    auto isCase = [caseIndex](const uchar* line, int x) { return ((line[x >> 3] >> (7 - (x & 7))) & 1) == caseIndex; };

    const double d = devicePixelRatio;
    const int width = static_cast<int>(std::ceil(deviceWidth / d - 1e-9));
    const int height = static_cast<int>(std::ceil(deviceHeight / d - 1e-9));
    // The device pixels under logical pixel i along one axis: [from, to).
    auto span = [d](int i, int limit) {
        return std::pair{static_cast<int>(std::floor(i * d + 1e-9)),
                         std::min(limit, static_cast<int>(std::ceil((i + 1) * d - 1e-9)))};
    };
    std::vector<std::pair<int, int>> columns;
    for (int lx = 0; lx < width; ++lx) columns.push_back(span(lx, deviceWidth));

    std::vector<QRect> rows;  // runs of kept logical pixels, row by row, as QRegion takes them
    if (d == 1.0) {
        // Logical pixels are device pixels: runs straight from the bits,
        // eight at a time where a byte is all case or all not.
        const uchar all = caseIndex ? 0xFF : 0x00;
        for (int y = 0; y < deviceHeight; ++y) {
            const uchar* line = solid.constScanLine(y);
            int run = -1;
            for (int x = 0; x <= deviceWidth;) {
                if (x % 8 == 0 && x + 8 <= deviceWidth && (line[x >> 3] == all) == (run >= 0) &&
                    (line[x >> 3] == all || line[x >> 3] == uchar(~all))) {
                    x += 8;
                    continue;
                }
                const bool keep = x < deviceWidth && isCase(line, x);
                if (keep && run < 0) run = x;
                if (!keep && run >= 0) {
                    rows.emplace_back(run, y, x - run, 1);
                    run = -1;
                }
                ++x;
            }
        }
        QRegion shape;
        shape.setRects(rows.data(), static_cast<int>(rows.size()));
        return shape;
    }
    std::vector<char> whole(static_cast<size_t>(deviceWidth));
    for (int ly = 0; ly < height; ++ly) {
        // Device columns that are case in every device row under this row.
        const auto [y0, y1] = span(ly, deviceHeight);
        std::fill(whole.begin(), whole.end(), y0 < y1);
        for (int y = y0; y < y1; ++y) {
            const uchar* line = solid.constScanLine(y);
            for (int x = 0; x < deviceWidth; ++x) whole[size_t(x)] = whole[size_t(x)] && isCase(line, x);
        }
        int run = -1;
        for (int lx = 0; lx <= width; ++lx) {
            bool keep = lx < width;
            if (keep) {
                const auto [x0, x1] = columns[size_t(lx)];
                keep = x0 < x1;
                for (int x = x0; keep && x < x1; ++x) keep = whole[size_t(x)];
            }
            if (keep && run < 0) run = lx;
            if (!keep && run >= 0) {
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
