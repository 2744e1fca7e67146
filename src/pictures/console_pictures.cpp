#include "pictures/console_pictures.h"

#include <QImage>
#include <QImageReader>
#include <cmath>

#include "paint/picture_files.h"
#include "pictures/picture_path.h"
#include "pictures/pictures.h"

namespace vq {

namespace {

// Every embedded picture is a PNG, which Qt reads itself. Told so, the
// reader skips asking each image-format plugin whether it reads the file,
// which loads them all, and libjpeg, before the start window can show.
QImage readPicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

const PanelPictures& ConsolePictures::at(double ratio) {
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
        ratio, [ratio](El e) { return readPicture(picturePath(pictureName(e), ratio)); },
        readPicture(picturePath(kSolidCase, ratio)), [ratio] { return readPicture(picturePath(kCaseCoverage, ratio)); });
}

PanelPictures drawPanelPictures(double ratio) {
    const vqart::PictureFiles files = vqart::makePanelPictures(ratio);
    auto find = [&files](const QString& name) {
        const auto it = files.find(name);
        return it == files.end() ? QImage() : it->second;
    };
    return PanelPictures(
        ratio, [&](El e) { return find(pictureName(e)); }, find(kSolidCase.toString()),
        [coverage = find(kCaseCoverage.toString())] { return coverage; });
}

QPixmap windowPicture(QStringView name, double devicePixelRatio) {
    double ratio = kEmbeddedRatios.back();
    for (double r : kEmbeddedRatios) {
        if (r >= devicePixelRatio - 1e-6) {
            ratio = r;
            break;
        }
    }
    QPixmap picture = QPixmap::fromImage(readPicture(picturePath(name, ratio)));
    if (picture.isNull()) return {};
    if (!sameRatio(ratio, devicePixelRatio)) {
        const QSize size(static_cast<int>(std::lround(picture.width() / ratio * devicePixelRatio)),
                         static_cast<int>(std::lround(picture.height() / ratio * devicePixelRatio)));
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

}  // namespace vq
