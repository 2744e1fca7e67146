/*
 * Supplies decoded pictures for the console panel, the other windows and the program icon. Panel
 * requests go through ConsolePictures::at, which keeps one set per rounded ratio and fills it from
 * embedded files, or by drawing when the ratio is not embedded or its base picture did not load.
 * Other windows get a single picture scaled from the nearest suitable embedded ratio, with no
 * cache here. The icon engine reads its sizes on demand into a map that its clones share.
 */
#include "pictures/console_pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "paint/picture_files.h"
#include "pictures/picture_path.h"
#include "pictures/pictures.h"

namespace vq {

namespace {

// Every embedded picture is a PNG, which Qt reads itself. Told so, the
// reader skips asking each image-format plugin whether it reads the file,
// which loads them all, and libjpeg, before the start window can show.
QImage readPicture(const QString& path) {
    // A failed read gives a null image, which the callers test for after conversion to a pixmap or
    // let PanelPictures skip.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The icon's embedded pictures, read when first wanted: on a desktop that
// never shows a window's own icon (Wayland) none is decoded.
class ProgramIconEngine : public QIconEngine {
public:
    ProgramIconEngine() : read_(std::make_shared<std::map<int, QPixmap>>()) {}

    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("vq-program-icon"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : kIconSizes)
            if (size <= kLargestWindowIcon) sizes.append(QSize(size, size));
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    // Square: the embedded picture of that size, or the next larger one made
    // smaller.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        // Relies on kIconSizes being in ascending order. A side of 40 takes the 48 picture and
        // shrinks it; a side of 300 finds none, so the 256 one is enlarged.
        const auto larger = std::find_if(kIconSizes.begin(), kIconSizes.end(), [side](int s) { return s >= side; });
        const int embedded = larger == kIconSizes.end() ? kIconSizes.back() : *larger;
        // Only the embedded size is cached, not the scaled result. A failed read leaves a null
        // entry, so the next request tries again.
        QPixmap& picture = (*read_)[embedded];
        if (picture.isNull()) picture = QPixmap::fromImage(readPicture(picturePath(vq::iconName(embedded))));
        if (picture.isNull() || embedded == side) return picture;
        return picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The rectangle is in logical pixels: 32 by 32 at a ratio of 1.5 asks for a 48-pixel
        // picture, drawn back into the 32-pixel place.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
    }

private:
    // Shared by the copies Qt makes of the icon.
    std::shared_ptr<std::map<int, QPixmap>> read_;
};

}  // namespace

QIcon programIcon() { return QIcon(new ProgramIconEngine); }

const PanelPictures& ConsolePictures::at(double ratio) {
    // Rounding gives nearly equal doubles one key: 1.25 and 1.2500001 both become 1250.
    const long key = std::lround(ratio * 1000);
    auto it = byRatio_.find(key);
    if (it == byRatio_.end()) {
        PanelPictures pictures = isEmbeddedRatio(ratio) ? loadPanelPictures(ratio) : PanelPictures();
        if (pictures.isNull()) pictures = drawPanelPictures(ratio);
        it = byRatio_.emplace(key, std::move(pictures)).first;
    }
    // Map entries stay put when others are added, so this reference holds while later ratios are
    // loaded.
    return it->second;
}

PanelPictures loadPanelPictures(double ratio) {
    if (!isEmbeddedRatio(ratio)) return {};
    // The element pictures and solid case are read during construction. The coverage function is
    // kept for later, so it captures the ratio by value.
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
    // The first lambda may refer to the local files because it runs only inside the constructor.
    // The coverage function outlives them and so holds its own image.
    return PanelPictures(
        ratio, [&](El e) { return find(pictureName(e)); }, find(kSolidCase.toString()),
        [coverage = find(kCaseCoverage.toString())] { return coverage; });
}

QPixmap windowPicture(QStringView name, double devicePixelRatio) {
    // Stays at the largest ratio if the loop finds none big enough: 1.1 picks 1.25, while 3.5
    // keeps 3 and is enlarged.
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
        // Dividing by the embedded ratio gives the logical size: 250 pixels at 1.25 are 200
        // logical, hence 220 pixels at 1.1.
        const QSize size(static_cast<int>(std::lround(picture.width() / ratio * devicePixelRatio)),
                         static_cast<int>(std::lround(picture.height() / ratio * devicePixelRatio)));
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

}  // namespace vq
