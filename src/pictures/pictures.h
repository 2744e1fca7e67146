#pragma once
// Every picture of the program, made from the drawing code at any device
// pixel ratio: the console picture and how much of it the case covers, the
// button and pad pictures, the segments, the digits, the start window's and
// about box's pictures, and the application icons.

#include <QImage>
#include <QString>

#include <map>
#include <set>

#include "console/panel.h"

namespace vqart {

// The pictures gen-pictures writes, by name (the file name without the
// ratio and ".png").
using PictureFiles = std::map<QString, QImage>;

// The console panel's pictures at `ratio`: every element's own picture and
// the case's coverage. Drawn at build time for the embedded ratios, and by
// the program for any other ratio it needs.
PictureFiles makePanelPictures(double ratio);

// The start window's and the about box's pictures at `ratio`, made from the
// panel's pictures at that ratio.
PictureFiles makeWindowPictures(const PictureFiles& panel, double ratio);

// The application icon at each of its sizes, named by iconName().
PictureFiles makeIcons();

// The panel painted by the console's own painter at `ratio`, from pictures
// of makePanelPictures at that ratio.
QImage compose(const PictureFiles& panelPictures, double ratio, const vq::Panel& panel);

// The screen right after start-up: every segment lit, reading 12:00 AM.
QImage composeAllLit(const PictureFiles& panelPictures, double ratio);

// A moment of play: a few enemies on the ramps and Vurtle at one ramp end.
QImage composeGame(const PictureFiles& panelPictures, double ratio);

}  // namespace vqart
