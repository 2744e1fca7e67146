/*
 * Builds picture names as plain strings from the layout table, a size or a ratio; nothing here
 * opens a file or checks that one exists.
 */
#include "paint/picture_files.h"

#include <cmath>

namespace vq {

bool sameRatio(double a, double b) { return std::abs(a - b) < 1e-6; }

bool isEmbeddedRatio(double ratio) {
    for (double r : kEmbeddedRatios)
        if (sameRatio(r, ratio)) return true;
    return false;
}

QString pictureName(El e) {
    const std::string_view name = element(e).name;
    // A string_view need not end in a zero byte, so the length goes along.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::vector<El> elementsWithPictures() {
    std::vector<El> out;
    for (int i = 0; i < kElementCount; ++i)
        if (hasOwnPicture(static_cast<El>(i))) out.push_back(static_cast<El>(i));
    return out;
}

QString iconName(int size) { return QStringLiteral("icon-") + QString::number(size); }

QString pictureFileName(QStringView name, double ratio) {
    if (sameRatio(ratio, 1.0)) return name.toString() + QStringLiteral(".png");
    // Six significant digits without trailing zeros: 1.5 gives "@1.5x", and 4.0 / 3 gives
    // "@1.33333x".
    return name.toString() + QStringLiteral("@") + QString::number(ratio, 'g', 6) + QStringLiteral("x.png");
}

QString pictureResourceName(QStringView name, double ratio) {
    if (sameRatio(ratio, 1.0)) return pictureFileName(name, ratio);
    return QString::number(ratio, 'g', 6) + QStringLiteral("x/") + pictureFileName(name, ratio);
}

}  // namespace vq
