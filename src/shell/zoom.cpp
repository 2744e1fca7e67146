/*
 * Keeps the zoom, a percentage out of a fixed list of steps, in the settings, and works out window
 * sizes and places from it. A zoom outside the list reads as none.
 */
#include "shell/zoom.h"

#include <algorithm>
#include <cmath>

#include "paint/panel_painter.h"

namespace vq {

namespace {
constexpr const char* kZoomSetting = "Zoom";

int stepIndex(int zoom) {
    const auto it = std::find(kZoomSteps.begin(), kZoomSteps.end(), zoom);
    // A zoom not in the list counts as the first step, so stepping from it starts there.
    return it == kZoomSteps.end() ? 0 : static_cast<int>(it - kZoomSteps.begin());
}
}  // namespace

int readZoom(const SettingsStore& settings) {
    const int zoom = readInteger(settings, kZoomSetting, kNoZoom);
    return std::find(kZoomSteps.begin(), kZoomSteps.end(), zoom) == kZoomSteps.end() ? kNoZoom : zoom;
}

void writeZoom(SettingsStore& settings, int zoom) { writeInteger(settings, kZoomSetting, zoom); }

int stepZoom(int zoom, int steps) {
    // Steps past either end stop at the last entry there.
    const int i = std::clamp(stepIndex(zoom) + steps, 0, static_cast<int>(kZoomSteps.size()) - 1);
    return kZoomSteps[static_cast<size_t>(i)];
}

QSize zoomedSize(int zoom) { return deviceSize(zoom / 100.0); }

int fittingZoom(int zoom, const QRect& screen) {
    int fitting = kNoZoom;
    for (int step : kZoomSteps) {
        const QSize size = zoomedSize(step);
        // A later step that fits replaces an earlier one; if none fits, kNoZoom stays.
        if (step <= zoom && size.width() <= screen.width() && size.height() <= screen.height()) fitting = step;
    }
    return fitting;
}

QRect keepCentre(QPointF centre, QSize size, const QRect& screen) {
    const double cx = centre.x(), cy = centre.y();
    auto place = [](double centre, int length, int from, int room) {
        const int start = static_cast<int>(std::lround(centre - length / 2.0));
        // Must come before the clamp, whose upper bound would otherwise fall below its lower one.
        // Centre 100, length 300, room 1000 from 0: start -50 becomes 0.
        if (length >= room) return from;
        return std::clamp(start, from, from + room - length);
    };
    return QRect(place(cx, size.width(), screen.x(), screen.width()), place(cy, size.height(), screen.y(), screen.height()),
                 size.width(), size.height());
}

}  // namespace vq
