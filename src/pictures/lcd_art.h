#pragma once
// The art of the liquid-crystal screen: every segment's drawing and the faint
// scenery printed on the screen, all drawn in window coordinates.

#include "pictures/render.h"

#include <QPointF>
#include <string_view>

namespace vqart {

// The drawing of the segment named `name`, or nullptr for an element that
// has no segment art of its own.
const Draw* segmentDrawing(std::string_view name);

// The always-visible scenery printed on the screen: ramps, logs, ground,
// the bird's shelf and the clock frame.
void drawScenery(QPainter& p, const Inks& k);

// The Kestrano bird, the maker's mark; the alarm figure is the same bird.
// Drawn facing right, filling a box of `size` (46 x 52 at scale 1).
void drawBird(QPainter& p, const Inks& k, QPointF topLeft, double scale);

}  // namespace vqart
