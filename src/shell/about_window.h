#pragma once
// The about box: a picture and five lines about the game's author. It has
// no behaviour of its own; closing only hides it.

#include <QWidget>

namespace vq {

class AboutWindow : public QWidget {
public:
    AboutWindow();

    // Shown at the screen's top-left corner, in front, without blocking the
    // other windows.
    void open();
};

}  // namespace vq
