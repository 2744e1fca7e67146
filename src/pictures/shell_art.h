#pragma once
// The console itself: the two-tone plastic case, the printed faceplate, the
// bezel and the liquid-crystal screen with its printed scenery, the buttons
// and the position pads.

#include <QImage>

namespace vqart {

enum class Buttons { Raised, Pressed };

// The whole console at `ratio` device pixels per console pixel (the
// window's size at 1), transparent outside the case apart from the soft
// shadow it casts.
// `buttons` decides how every button and pad looks, so the console picture
// and the button pictures come from one drawing.
QImage renderConsole(Buttons buttons, double ratio);

}  // namespace vqart
