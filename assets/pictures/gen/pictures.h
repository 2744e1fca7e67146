#pragma once
// Every picture of the program, made from the drawing code: the console
// picture, the button and pad pictures, the segments, the digits, the start
// window's and about box's pictures and the application icon.

#include <QImage>
#include <QString>

#include <array>
#include <map>
#include <set>

namespace vqart {

// File name without ".png" -> picture.
using PictureSet = std::map<QString, QImage>;

PictureSet makePictures();

// Lays the pictures over the console picture as the console window shows
// them: `lit` names the segments shown, `digits` what the four digit places
// show (-1 blank). White of 1-bit pictures and the bottom-left colour of
// 8-bit ones are see-through.
QImage compose(const PictureSet& pictures, const std::set<QString>& lit, std::array<int, 4> digits);

// The screen right after start-up: every segment lit, reading 12:00 AM.
QImage composeAllLit(const PictureSet& pictures);

// A moment of play: a few enemies on the ramps and Vurtle at one ramp end.
QImage composeGame(const PictureSet& pictures);

}  // namespace vqart
