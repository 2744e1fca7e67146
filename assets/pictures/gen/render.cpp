#include "render.h"

#include <QPainter>

namespace vqart {

namespace {
// Four by four samples per pixel; ink covers a pixel when it covers at least
// half of its samples, which keeps strokes of one pixel and more intact.
constexpr int kSamples = 4;
constexpr int kSpillMargin = 6;
}  // namespace

QImage inkMask(const QRect& r, const Draw& draw, int* spilled) {
    const QRect canvas = r.adjusted(-kSpillMargin, -kSpillMargin, kSpillMargin, kSpillMargin);
    QImage big(canvas.size() * kSamples, QImage::Format_Grayscale8);
    big.fill(255);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(kSamples, kSamples);
        p.translate(-canvas.topLeft());
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        draw(p, Inks{});
    }
    QImage mask(r.size(), QImage::Format_Grayscale8);
    int outside = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            int sum = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                const uchar* line = big.constScanLine(y * kSamples + sy) + x * kSamples;
                for (int sx = 0; sx < kSamples; ++sx) sum += line[sx];
            }
            const bool ink = sum < 255 * kSamples * kSamples / 2;
            const int mx = x - kSpillMargin, my = y - kSpillMargin;
            if (mx >= 0 && my >= 0 && mx < r.width() && my < r.height())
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
