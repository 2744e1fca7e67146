#pragma once
// The names of the program's picture files, derived from the layout table:
// what gen-pictures draws and writes, what the program embeds and loads.

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

#include "console/layout.h"

namespace vq {

// The scales of the console, in percent: the player's zoom steps, and so the
// device pixel ratios whose pictures are drawn at build time and embedded,
// which makes every zoom on a desktop of scale 1 sharp from the start.
inline constexpr std::array<int, 6> kScaleSteps{100, 125, 150, 200, 250, 300};
// Pictures for any other ratio are drawn when the program first needs them.
inline constexpr std::array<double, kScaleSteps.size()> kEmbeddedRatios = [] {
    std::array<double, kScaleSteps.size()> ratios{};
    for (std::size_t i = 0; i < ratios.size(); ++i) ratios[i] = kScaleSteps[i] / 100.0;
    return ratios;
}();
bool isEmbeddedRatio(double ratio);
// Two ratios closer than this are the same ratio.
bool sameRatio(double a, double b);

// Pictures that are no element's own, drawn at every embedded ratio: the
// start window's and the about box's pictures; how much of each device pixel
// the console picture covers with its case and shadow (8-bit, 255 fully);
// and, in black, the device pixels the case covers wholly (1-bit).
inline constexpr QStringView kStartPicture = u"Im_Piccina";
inline constexpr QStringView kAboutPicture = u"Im_Foto";
inline constexpr QStringView kCaseCoverage = u"console-coverage";
inline constexpr QStringView kSolidCase = u"console-solid";

// The program's icon, square, at the sizes desktops ask for: its pictures
// are named iconName(size) ("icon-48"). The windows carry all but the
// largest, which is for the desktop's own lists.
inline constexpr std::array<int, 7> kIconSizes{16, 24, 32, 48, 64, 128, 256};
inline constexpr int kLargestWindowIcon = 128;
QString iconName(int size);

// The picture's name of an element with a picture of its own ("Im_EnemyNW3").
QString pictureName(El e);

// Every element with a picture of its own, in stacking order.
std::vector<El> elementsWithPictures();

// "Im_Base.png" at ratio 1; "Im_Base@2x.png", "Im_Base@1.25x.png" at others,
// after Qt's naming of high-resolution variants.
QString pictureFileName(QStringView name, double ratio);
// Where that file is among the embedded resources, below the pictures'
// folder: "Im_Base.png" at ratio 1, "2x/Im_Base@2x.png" at ratio 2. A
// folder per ratio keeps each ratio's files side by side in the program,
// so reading those of one ratio brings no page of the others into memory.
QString pictureResourceName(QStringView name, double ratio);

}  // namespace vq
