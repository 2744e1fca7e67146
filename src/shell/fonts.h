#pragma once
// Texts are laid out for Arial at fixed pixel sizes; on Linux fontconfig
// maps Arial to the metric-compatible Liberation Sans.

#include <QFont>

namespace vq {

inline QFont arialPixels(int pixels, bool bold = false) {
    QFont f("Arial");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace vq
