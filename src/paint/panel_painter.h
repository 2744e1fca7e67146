#pragma once
// The one painter of the console panel. The console window, the manual's
// pictures and the views gen-pictures composes all paint through it, so they
// show the same thing. The layout table stays in console pixels; this is
// where they become device pixels, at any ratio: the desktop's scale times
// the player's zoom.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <array>
#include <functional>

#include "console/layout.h"
#include "console/panel.h"

class QPainter;

namespace vq {

// A console rectangle in device pixels at `ratio` device pixels per console
// pixel. Edges are rounded one by one, so elements that meet in console
// pixels meet at every ratio, without gaps or overlaps.
QRect deviceRect(const Rect& r, double ratio);
// The whole console in device pixels.
QSize deviceSize(double ratio);

// The see-through rule: white is clear in 1-bit pictures, the bottom-left
// pixel's colour in 8-bit ones; colour pictures are opaque.
QImage seeThrough(const QImage& picture, Depth depth);

// The panel's pictures at one ratio, decoded once and ready to paint in
// device pixels: see-through pictures with the rule applied and with their
// faint ink shadow, as liquid-crystal ink floats above the screen's back.
// Each pixmap's device pixel ratio is the ratio it was drawn for.
class PanelPictures {
public:
    PanelPictures() = default;
    // `pictureOf(e)` is the picture of element e, drawn for `ratio`, for every
    // element with a picture of its own. `solidCase` shows in black the
    // device pixels the case covers wholly; `coverage()` tells how much of
    // each device pixel the console picture covers with the case and its
    // shadow, and is asked for only when a desktop blends the window.
    PanelPictures(double ratio, const std::function<QImage(El)>& pictureOf, QImage solidCase,
                  std::function<QImage()> coverage);

    double ratio() const { return ratio_; }
    bool isNull() const { return pictures_[index(El::Im_Base)].isNull(); }
    const QPixmap& picture(El e) const { return pictures_[index(e)]; }
    const QPixmap& shadow(El e) const { return shadows_[index(e)]; }
    const QImage& solidCase() const { return solidCase_; }
    // The console picture with real alpha, for a desktop that blends windows:
    // clear beyond the case, its rounded edge smooth and its shadow soft.
    const QPixmap& floatingBase() const;

private:
    double ratio_ = 1.0;
    std::array<QPixmap, kElementCount> pictures_;
    std::array<QPixmap, kElementCount> shadows_;
    QImage solidCase_;
    std::function<QImage()> coverage_;
    mutable QPixmap floatingBase_;
};

enum class CaseEdge {
    Cut,     // the window is cut out along the case; the console picture is opaque
    Smooth,  // the console picture keeps its alpha for the desktop to blend
};

// Paints the panel with `p` in device pixels: every visible element with a
// picture that meets `dirty`, in stacking order. See-through elements show
// their picture by the see-through rule, whichever element it was made for.
void paintPanel(QPainter& p, const Panel& panel, const PanelPictures& pictures, const QRect& dirty,
                CaseEdge edge = CaseEdge::Cut);
// The whole panel, opaque, as the console window shows it.
QImage paintPanel(const Panel& panel, const PanelPictures& pictures);

// The device pixels painting element `e` may change, its ink shadow included.
QRect paintedRect(El e, double ratio);

// The shape that cuts the console window out along its case, for a window
// of `devicePixelRatio` device pixels per logical pixel, in logical pixels:
// a logical pixel is kept only where the case wholly covers every device
// pixel of it, so neither the case's shadow nor a light edge shows.
QRegion caseShape(const PanelPictures& pictures, double devicePixelRatio);

}  // namespace vq
