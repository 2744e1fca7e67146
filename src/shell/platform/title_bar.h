#pragma once
// A fixed-size dialog's title bar drawn by the program itself, for desktops
// whose own title bars cannot be told which buttons to show.

class QWidget;

namespace vq {

// Makes `window` frameless and puts a title bar above its pixels, which move
// down by the bar's height: the title, whole, and at most a close button.
// Dragged, the bar has the desktop move the window.
void frameWithOwnTitleBar(QWidget* window, bool closeButton);

// The bar's height, in the program's pixels.
inline constexpr int kTitleBarHeight = 24;

}  // namespace vq
