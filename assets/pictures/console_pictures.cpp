#include "console_pictures.h"

#include <QImage>
#include <cmath>

#include "paint/picture_files.h"
#include "picture_path.h"
#include "pictures.h"

namespace vq {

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
        ratio, [ratio](El e) { return QImage(picturePath(pictureName(e), ratio)); },
        QImage(picturePath(kCaseCoverage, ratio)));
}

PanelPictures drawPanelPictures(double ratio) {
    const vqart::PictureFiles files = vqart::makePanelPictures(ratio);
    auto find = [&files](const QString& name) {
        const auto it = files.find(name);
        return it == files.end() ? QImage() : it->second;
    };
    return PanelPictures(
        ratio, [&](El e) { return find(pictureName(e)); }, find(kCaseCoverage.toString()));
}

QPixmap windowPicture(QStringView name, double devicePixelRatio) {
    double ratio = kEmbeddedRatios.back();
    for (double r : kEmbeddedRatios) {
        if (r >= devicePixelRatio - 1e-6) {
            ratio = r;
            break;
        }
    }
    QImage image(picturePath(name, ratio));
    if (image.isNull()) return {};
    if (!sameRatio(ratio, devicePixelRatio)) {
        const QSize size(static_cast<int>(std::lround(image.width() / ratio * devicePixelRatio)),
                         static_cast<int>(std::lround(image.height() / ratio * devicePixelRatio)));
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

}  // namespace vq
