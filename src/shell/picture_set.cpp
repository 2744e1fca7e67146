/*
 * Turns each element's PNG resource into a pixmap and, for see-through elements, a second pixmap
 * with its shadow, both stored under the element's index. Elements that are skipped, or whose
 * resource cannot be read, keep null pixmaps.
 */
#include "shell/picture_set.h"

#include <QPainter>

namespace vq {

namespace {

QImage inkShadow(const QImage& ink) {
    QImage shadow(ink.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter p(&shadow);
    p.drawImage(0, 0, ink);
    // SourceIn multiplies the new colour by the alpha already there: opaque ink becomes alpha 60,
    // clear pixels stay clear.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shadow.rect(), QColor(40, 48, 36, 60));
    return shadow;
}

}  // namespace

QImage PictureSet::seeThrough(const QImage& image, Depth depth) {
    // Not premultiplied, so a pixel's RGB compares directly with clear.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    QRgb clear;
    switch (depth) {
        case Depth::Mono: clear = qRgb(255, 255, 255); break;
        case Depth::Indexed8: clear = image.pixel(0, image.height() - 1); break;
        default: return out;
    }
    for (int y = 0; y < out.height(); ++y) {
        // If convertToFormat shared the data, scanLine() detaches it first, so the caller's image
        // is unchanged.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (clear & 0xFFFFFF)) line[x] = 0;
    }
    return out;
}

void PictureSet::load() const {
    if (loaded_) return;
    // Set before the loop: a picture that fails to load is not tried again.
    loaded_ = true;
    for (int i = 0; i < kElementCount; ++i) {
        const Element& e = layout()[i];
        if (e.depth == Depth::None || static_cast<El>(i) == El::Im_Miss3) continue;
        const QImage image(QStringLiteral(":/pictures/%1.png").arg(QLatin1String(e.name.data(), e.name.size())));
        if (image.isNull()) continue;
        // Digit holders are never shown themselves, but their copies in the
        // digit places are see-through like every other segment.
        const bool clear = e.seeThrough || (static_cast<El>(i) >= El::Im_Num0 && static_cast<El>(i) <= El::Im_Num9);
        const QImage shown = clear ? seeThrough(image, e.depth) : image.convertToFormat(QImage::Format_RGB32);
        pictures_[i] = QPixmap::fromImage(shown);
        if (clear) shadows_[i] = QPixmap::fromImage(inkShadow(shown));
    }
}

}  // namespace vq
