#pragma once
// The player's zoom of the console: a percentage of the desktop's own scale,
// one of the steps below, kept in the settings store as "Zoom".

#include <QRect>
#include <array>

#include "console/settings.h"
#include "paint/picture_files.h"

namespace vq {

inline constexpr std::array kZoomSteps = kScaleSteps;
inline constexpr int kNoZoom = 100;

// The stored zoom; missing, unreadable or not a step: 100.
int readZoom(const SettingsStore& settings);
void writeZoom(SettingsStore& settings, int zoom);

// The step `steps` away from `zoom` (negative: smaller), held at the ends.
int stepZoom(int zoom, int steps);

// The console window's size in logical pixels at `zoom`.
QSize zoomedSize(int zoom);

// The largest step up to `zoom` at which the console fits `screen`; 100 if
// none does.
int fittingZoom(int zoom, const QRect& screen);

// Where a window of `size` goes that is to be centred on `centre`: there,
// moved onto `screen` as far as it fits, at the screen's left or top edge
// where it is too big.
QRect keepCentre(QPointF centre, QSize size, const QRect& screen);

}  // namespace vq
