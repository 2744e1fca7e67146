/*
 * Keeps one set of console pictures for each display ratio, made on first request and returned
 * from the cache afterwards. An embedded ratio is read from the resources; any other ratio, or a
 * set that loads as null, goes through the drawing code instead. Single window pictures take a
 * separate path, which scales the nearest suitable embedded picture.
 */
#include "console_pictures.h"

#include <QImage>
#include <cmath>

#include "paint/picture_files.h"
#include "picture_path.h"
#include "pictures.h"

namespace vq {

const PanelPictures& ConsolePictures::at(double ratio) {
    // Thousandths make a stable integer key where doubles might differ in their last bits: 1.25
    // becomes 1250.
    const long key = std::lround(ratio * 1000);
    auto it = byRatio_.find(key);
    if (it == byRatio_.end()) {
        PanelPictures pictures = isEmbeddedRatio(ratio) ? loadPanelPictures(ratio) : PanelPictures();
        if (pictures.isNull()) pictures = drawPanelPictures(ratio);
        it = byRatio_.emplace(key, std::move(pictures)).first;
    }
    return it->second;
}

PanelPictures loadPanelPictures(double ratio) {
    if (!isEmbeddedRatio(ratio)) return {};
    return PanelPictures(
        ratio, [ratio](El e) { return QImage(picturePath(pictureName(e), ratio)); },
        QImage(picturePath(kSolidCase, ratio)), [ratio] { return QImage(picturePath(kCaseCoverage, ratio)); });
}

PanelPictures drawPanelPictures(double ratio) {
    const vqart::PictureFiles files = vqart::makePanelPictures(ratio);
    auto find = [&files](const QString& name) {
        const auto it = files.find(name);
        return it == files.end() ? QImage() : it->second;
    };
    // The element lookup refers to the local `files`, so it is usable only until this returns. The
    // coverage function holds its own image and may be called later.
    return PanelPictures(
        ratio, [&](El e) { return find(pictureName(e)); }, find(kSolidCase.toString()),
        [coverage = find(kCaseCoverage.toString())] { return coverage; });
}

QPixmap windowPicture(QStringView name, double devicePixelRatio) {
    // Picks the first ratio not below the device's, so pictures shrink rather than grow; this
    // needs ascending ratios. Beyond the last one, the last is enlarged.
    double ratio = kEmbeddedRatios.back();
    for (double r : kEmbeddedRatios) {
        if (r >= devicePixelRatio - 1e-6) {
            ratio = r;
            break;
        }
    }
    // Through Qt's pixmap cache, as a window's picture is loaded by name.
    QPixmap picture;
    if (!picture.load(picturePath(name, ratio))) return {};
    if (!sameRatio(ratio, devicePixelRatio)) {
        // A picture 300 pixels wide at ratio 2 is 150 units wide, so at 1.5 it becomes 225 pixels.
        const QSize size(static_cast<int>(std::lround(picture.width() / ratio * devicePixelRatio)),
                         static_cast<int>(std::lround(picture.height() / ratio * devicePixelRatio)));
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

}  // namespace vq
