#pragma once
// Turns drawing code into the three picture kinds the console window uses:
// 1-bit segments (white is see-through), 8-bit segments (the bottom-left
// pixel's colour is see-through) and opaque colour pictures, at any device
// pixel ratio.

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

class QPainter;

namespace vqart {

// Colours a drawing uses for its ink and for the paper under it. Segment
// files are black on white; the large pictures draw the same art in LCD tones.
struct Inks {
    QColor ink = Qt::black;
    QColor paper = Qt::white;
    // Device pixels per console pixel of the picture being drawn: art that
    // decides pixel by pixel decides on these device pixels.
    double ratio = 1.0;
};

// Draws in console window coordinates, so that art meant to meet (an arm and
// a body, a net and the end of a ramp) is placed in one coordinate system.
using Draw = std::function<void(QPainter&, const Inks&)>;

// Renders `draw` supersampled at `ratio` and thresholds the device pixels of
// the element's console rectangle `r` into a two-level mask (Grayscale8, 0
// ink, 255 paper). Ink drawn outside `r` would be lost; its device pixel
// count is returned in `spilled`.
QImage inkMask(const QRect& r, const Draw& draw, double ratio, int* spilled = nullptr);

// A 1-bit picture with the colour table {white, black}.
QImage toMono(const QImage& mask);

// An 8-bit palette picture: white paper (so the bottom-left pixel is white)
// and black ink.
QImage toIndexed8(const QImage& mask);

}  // namespace vqart
