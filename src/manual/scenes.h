#pragma once
// The manual's pictures: views of the console painted from the game's own
// artwork, with chosen segments lit, as the console window would show them.

#include <QImage>
#include <QString>
#include <vector>

namespace vq::manual {

struct Picture {
    QString name;  // referred to by the manual's text as "picture:<name>"
    QImage image;
};

// Drawn for a screen of `devicePixelRatio` device pixels per logical pixel.
std::vector<Picture> pictures(double devicePixelRatio);

}  // namespace vq::manual
