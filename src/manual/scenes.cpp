#include "scenes.h"

#include <QPainter>
#include <string>

#include "console/panel.h"
#include "console/segments.h"
#include "paint/panel_painter.h"
#include "paint/picture_files.h"
#include "pictures/console_pictures.h"

namespace vq::manual {

namespace {

// A console as it stands after start-up with nothing lit: the frame and its
// buttons only.
struct Scene {
    Panel panel;

    Scene() {
        // Everything above the frame and its buttons is a segment.
        for (int i = index(El::Im_Alarm1); i < kElementCount; ++i) panel.hide(static_cast<El>(i));
        panel.setPicture(El::Im_Miss3, El::Im_Miss2);
    }
    Scene& lit(std::initializer_list<El> segments) {
        for (El e : segments) panel.show(e);
        return *this;
    }
    Scene& pressed(El pad) {
        panel.hide(pad);
        return *this;
    }
    // Four places, a space for a blank one.
    Scene& digits(const std::string& text) {
        for (int place = 1; place <= 4; ++place) {
            panel.show(ImNumPos(place));
            const char c = text[static_cast<std::size_t>(place - 1)];
            panel.setPicture(ImNumPos(place), c == ' ' ? std::nullopt : std::optional(ImNum(c - '0')));
        }
        return *this;
    }
    Scene& vurtleAt(Position position) {
        panel.show(ImPos(position));
        panel.show(sideOf(position) == Side::W ? El::Im_VurtleW : El::Im_VurtleE);
        return *this;
    }
};

// The smallest embedded ratio that shows `wanted` device pixels per console
// pixel without making anything bigger.
double sharpRatio(double wanted) {
    for (double r : kEmbeddedRatios)
        if (r >= wanted - 1e-6) return r;
    return kEmbeddedRatios.back();
}

// A part of the console as the console window paints it, `scale` times its
// size in console pixels, drawn for a screen of `devicePixelRatio`.
QImage part(const Scene& scene, ConsolePictures& artwork, QRect area, double scale, double devicePixelRatio) {
    const double wanted = scale * devicePixelRatio;
    const PanelPictures& pictures = artwork.at(sharpRatio(wanted));
    const QImage whole = paintPanel(scene.panel, pictures);
    const QRect device = deviceRect({area.x(), area.y(), area.width(), area.height()}, pictures.ratio());
    const QSize size = deviceRect({0, 0, area.width(), area.height()}, wanted).size();
    QImage image = whole.copy(device);
    if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

const QRect kScreen{168, 96, 321, 201};
const QRect kAlarmCorner{196, 98, 230, 80};
const QRect kButtonPanel{540, 24, 100, 140};

}  // namespace

std::vector<Picture> pictures(double devicePixelRatio) {
    ConsolePictures artwork;
    const QRect whole{0, 0, kWindowWidth, kWindowHeight};
    const double d = devicePixelRatio;
    std::vector<Picture> out;

    Scene game;
    game.lit({El::Im_GameA, El::Im_Miss1, El::Im_EnemyNW2, El::Im_EnemyNW5, El::Im_EnemyNE1, El::Im_EnemyNE3,
              El::Im_EnemySW4})
        .vurtleAt(Position::NE)
        .digits("  53");
    out.push_back({"game", part(game, artwork, whole, 1.0, d)});

    const ByPosition<const char*> names = {"nw", "ne", "sw", "se"};
    for (Position position : kPositions) {
        Scene s;
        s.lit({El::Im_GameB}).vurtleAt(position).pressed(Pad(position)).digits("  12");
        out.push_back({names[position], part(s, artwork, whole, 0.5, d)});
    }

    Scene half, dark;
    half.lit({El::Im_Alarm1, El::Im_Miss1, El::Im_GameA}).digits("  27");
    dark.lit({El::Im_Miss1, El::Im_GameA}).digits("  27");
    out.push_back({"alarm-lit", part(half, artwork, kAlarmCorner, 1.4, d)});
    out.push_back({"alarm-dark", part(dark, artwork, kAlarmCorner, 1.4, d)});

    Scene miss;
    miss.lit({El::Im_GameB, El::Im_HitW3, El::Im_HitW4, El::Im_HitW5, El::Im_HitW6})
        .vurtleAt(Position::NE)
        .digits("  88");
    out.push_back({"miss", part(miss, artwork, kScreen, 1.0, d)});

    Scene clock;
    clock.lit({El::Im_TimePM, El::Im_TimePP}).vurtleAt(Position::SW).digits(" 445");
    out.push_back({"clock", part(clock, artwork, kScreen, 1.0, d)});

    Scene buttons;
    out.push_back({"buttons", part(buttons, artwork, kButtonPanel, 1.5, d)});
    return out;
}

}  // namespace vq::manual
