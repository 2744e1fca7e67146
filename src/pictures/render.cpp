#include "pictures/render.h"

#include <QPainter>
#include <cmath>

#include "paint/panel_painter.h"

namespace vqart {

namespace {
// Four by four samples per pixel; ink covers a pixel when it covers at least
// half of its samples, which keeps strokes of one pixel and more intact.
constexpr int kSamples = 4;
constexpr int kSpillMargin = 6;
}  // namespace

QImage inkMask(const QRect& r, const Draw& draw, double ratio, int* spilled) {
    const QRect place = vq::deviceRect({r.x(), r.y(), r.width(), r.height()}, ratio);
    const int margin = static_cast<int>(std::ceil(kSpillMargin * ratio));
    const QRect canvas = place.adjusted(-margin, -margin, margin, margin);
    QImage big(canvas.size() * kSamples, QImage::Format_Grayscale8);
    big.fill(255);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSamples, kSamples);
        p.translate(-canvas.topLeft());
        p.scale(ratio, ratio);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        draw(p, Inks{Qt::black, Qt::white, ratio});
    }
    QImage mask(place.size(), QImage::Format_Grayscale8);
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            int sum = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                const uchar* line = big.constScanLine(y * kSamples + sy) + x * kSamples;
                for (int sx = 0; sx < kSamples; ++sx) sum += line[sx];
            }
            const bool ink = sum < 255 * kSamples * kSamples / 2;
            const int mx = x - margin, my = y - margin;
            if (mx >= 0 && my >= 0 && mx < place.width() && my < place.height())
                mask.scanLine(my)[mx] = ink ? 0 : 255;
            else if (ink)
                ++outside;
        }
    }
    if (spilled) *spilled = outside;
    return mask;
}

QImage toMono(const QImage& mask) {
    QImage out(mask.size(), QImage::Format_Mono);
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    out.fill(0);  // the unused bits at the ends of lines too: the same file every build
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) out.setPixel(x, y, mask.constScanLine(y)[x] == 0 ? 1 : 0);
    return out;
}

QImage toIndexed8(const QImage& mask) {
    QImage out(mask.size(), QImage::Format_Indexed8);
    out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) out.scanLine(y)[x] = mask.constScanLine(y)[x] == 0 ? 1 : 0;
    // The see-through colour is read from this pixel: it must be paper.
    out.scanLine(out.height() - 1)[0] = 0;
    return out;
}

}  // namespace vqart
