#pragma once
// The console's pictures, decoded once, with their see-through rules
// applied: white is clear in 1-bit pictures, the bottom-left pixel's colour
// in 8-bit ones. Lit segments also get a faint shadow, offset like
// liquid-crystal ink that floats above the screen's back. Decoding waits for
// the first use, or for load(), so that it need not hold up the start window.

#include <QImage>
#include <QPixmap>
#include <array>

#include "console/layout.h"

namespace vq {

inline constexpr QPoint kInkShadowOffset{2, 2};

class PictureSet {
public:
    // Decodes every picture from the program's resources, if not done yet.
    void load() const;

    // The picture made for element `e`; null if it has none.
    const QPixmap& picture(El e) const {
        load();
        return pictures_[index(e)];
    }
    // The shadow of a see-through picture; null for opaque ones.
    const QPixmap& shadow(El e) const {
        load();
        return shadows_[index(e)];
    }

    // The see-through rules applied to a decoded picture of depth `depth`.
    static QImage seeThrough(const QImage& image, Depth depth);

private:
    mutable bool loaded_ = false;
    mutable std::array<QPixmap, kElementCount> pictures_;
    mutable std::array<QPixmap, kElementCount> shadows_;
};

}  // namespace vq
