#pragma once
// The program's pictures at whatever device pixel ratio a window needs: at
// an embedded ratio they are decoded from the embedded files, at any other
// they are drawn by the picture code itself, so they are sharp at every
// scale and zoom.

#include <QIcon>
#include <QPixmap>
#include <QStringView>
#include <map>

#include "paint/panel_painter.h"

namespace vq {

// The console panel's pictures at every ratio needed so far, each loaded or
// drawn once, when first asked for.
class ConsolePictures {
public:
    const PanelPictures& at(double ratio);

private:
    std::map<long, PanelPictures> byRatio_;  // key: the ratio in thousandths
};

// The panel's pictures at `ratio`, decoded from the embedded files; null
// when `ratio` is not embedded.
PanelPictures loadPanelPictures(double ratio);
// The panel's pictures at any `ratio`, drawn now.
PanelPictures drawPanelPictures(double ratio);

// A picture of the other windows (kStartPicture, kAboutPicture) for a
// window of `devicePixelRatio`: the embedded one of that ratio, or the next
// larger one made smaller.
QPixmap windowPicture(QStringView name, double devicePixelRatio);

// The program's icon, for its windows: the embedded sizes up to
// kLargestWindowIcon, each decoded when the desktop first asks for it.
QIcon programIcon();

}  // namespace vq
