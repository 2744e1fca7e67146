#include "pictures/lcd_art.h"

#include "console/layout.h"
#include "paint/panel_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace vqart {

namespace {

// ---------------------------------------------------------------- helpers

QRectF rectOf(std::string_view name) {
    const auto& r = vq::element(*vq::elementByName(name)).rect;
    return QRectF(r.x, r.y, r.w, r.h);
}

QPainterPath ellipse(QPointF c, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

QPen roundPen(const QColor& c, double width) { return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void stroke(QPainter& p, const QPainterPath& path, const QColor& c, double width) {
    p.strokePath(path, roundPen(c, width));
}

void line(QPainter& p, QPointF a, QPointF b, const QColor& c, double width) {
    QPainterPath path(a);
    path.lineTo(b);
    stroke(p, path, c, width);
}

QPainterPath polyline(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (QPointF pt : pts) {
        if (first) path.moveTo(pt); else path.lineTo(pt);
        first = false;
    }
    return path;
}

// A smooth curve through the points (quadratic pieces through midpoints).
QPainterPath smoothThrough(const std::vector<QPointF>& pts) {
    QPainterPath path(pts.front());
    for (size_t i = 1; i + 1 < pts.size(); ++i) path.quadTo(pts[i], (pts[i] + pts[i + 1]) / 2);
    path.lineTo(pts.back());
    return path;
}

// ---------------------------------------------------------------- lettering

// Pixel glyphs of the screen's printed-segment lettering. Small letters are
// five by seven; the MISS lettering is bolder and nine rows high.
const std::map<char, const char*>& smallGlyphs() {
    static const std::map<char, const char*> glyphs = {
        {'A', ".###. #...# #...# ##### #...# #...# #...#"},
        {'B', "####. #...# #...# ####. #...# #...# ####."},
        {'E', "##### #.... #.... ####. #.... #.... #####"},
        {'G', ".#### #.... #.... #.### #...# #...# .####"},
        {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"},
        {'P', "####. #...# #...# ####. #.... #.... #...."},
        {' ', "... ... ... ... ... ... ..."},
    };
    return glyphs;
}

const std::map<char, const char*>& boldGlyphs() {
    static const std::map<char, const char*> glyphs = {
        {'M', "##.....## ###...### ####.#### ##.###.## ##..#..## ##.....## ##.....## ##.....## ##.....##"},
        {'I', "## ## ## ## ## ## ## ## ##"},
        {'S', ".######. ##....## ##...... .######. ......## ......## ......## ##....## .######."},
    };
    return glyphs;
}

struct Glyph {
    int width = 0;
    std::vector<std::string> rows;
};

Glyph glyph(const std::map<char, const char*>& font, char c) {
    Glyph g;
    std::string row;
    for (const char* s = font.at(c);; ++s) {
        if (*s == ' ' || *s == '\0') {
            if (!row.empty()) g.rows.push_back(row);
            g.width = std::max<int>(g.width, row.size());
            row.clear();
            if (*s == '\0') break;
        } else {
            row += *s;
        }
    }
    return g;
}

int textWidth(const std::map<char, const char*>& font, std::string_view text, int gap) {
    int w = 0;
    for (char c : text) w += glyph(font, c).width + gap;
    return text.empty() ? 0 : w - gap;
}

// Pixel text at `topLeft` (whole pixels). Each '#' is a dot of ink, and
// neighbouring dots, diagonal ones too, are joined by a stroke one pixel
// wide: at the console's own size exactly the pixel glyphs, at finer ratios
// letters with smooth diagonals instead of steps.
void pixelText(QPainter& p, const Inks& k, QPointF topLeft, const std::map<char, const char*>& font,
               std::string_view text, int gap) {
    double x = topLeft.x();
    for (char c : text) {
        const Glyph g = glyph(font, c);
        auto ink = [&g](int row, int col) {
            return row >= 0 && col >= 0 && row < int(g.rows.size()) && col < int(g.rows[row].size()) &&
                   g.rows[row][col] == '#';
        };
        for (int row = 0; row < int(g.rows.size()); ++row) {
            for (int col = 0; col < int(g.rows[row].size()); ++col) {
                if (!ink(row, col)) continue;
                const QPointF centre(x + col + 0.5, topLeft.y() + row + 0.5);
                p.fillRect(QRectF(centre - QPointF(0.5, 0.5), QSizeF(1, 1)), k.ink);
                // Diagonal neighbours that touch only at a corner.
                for (int side : {-1, 1}) {
                    if (ink(row + 1, col + side) && !ink(row, col + side) && !ink(row + 1, col)) {
                        QPainterPath joint(centre);
                        joint.lineTo(centre + QPointF(side, 1));
                        p.strokePath(joint, QPen(k.ink, 1.0, Qt::SolidLine, Qt::FlatCap));
                    }
                }
            }
        }
        x += g.width + gap;
    }
}

// Pixel text centred in the element's rectangle.
void centredText(QPainter& p, const Inks& k, const QRectF& r, const std::map<char, const char*>& font,
                 std::string_view text, int gap, int rows) {
    const int w = textWidth(font, text, gap);
    pixelText(p, k, QPointF(r.x() + std::floor((r.width() - w) / 2), r.y() + std::floor((r.height() - rows) / 2)),
              font, text, gap);
}

// ---------------------------------------------------------------- digits

// A seven-segment digit of the clock, 13 x 23: bars three pixels thick with
// pointed ends, so that neighbouring bars stay apart as on a real panel.
void drawDigit(QPainter& p, const Inks& k, QPointF o, int d) {
    static const char* kLit[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    const double t = 3.0, gap = 0.7;
    const double xl = 1.5, xr = 11.5, yt = 1.5, ym = 11.5, yb = 21.5;
    auto bar = [&](QPointF a, QPointF b) {
        // A hexagon from a to b, t thick, with its tips on the centre line.
        const QPointF dir = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-dir.y(), dir.x());
        const QPointF a2 = a + dir * gap, b2 = b - dir * gap;
        QPainterPath path;
        path.moveTo(o + a2);
        path.lineTo(o + a2 + dir * (t / 2) + n * (t / 2));
        path.lineTo(o + b2 - dir * (t / 2) + n * (t / 2));
        path.lineTo(o + b2);
        path.lineTo(o + b2 - dir * (t / 2) - n * (t / 2));
        path.lineTo(o + a2 + dir * (t / 2) - n * (t / 2));
        path.closeSubpath();
        p.fillPath(path, k.ink);
    };
    for (const char* s = kLit[d]; *s; ++s) {
        switch (*s) {
            case 'a': bar({xl, yt}, {xr, yt}); break;
            case 'b': bar({xr, yt}, {xr, ym}); break;
            case 'c': bar({xr, ym}, {xr, yb}); break;
            case 'd': bar({xl, yb}, {xr, yb}); break;
            case 'e': bar({xl, ym}, {xl, yb}); break;
            case 'f': bar({xl, yt}, {xl, ym}); break;
            case 'g': bar({xl, ym}, {xr, ym}); break;
        }
    }
}

// ---------------------------------------------------------------- quimps

// A quimp rolled up into a ball: a round shell with one band across it, off
// centre, so that the band's angle shows how far the ball has turned.
// `turn` is the roll angle in degrees. Decided device pixel by device pixel
// at pixel centres: at eight pixels across, that gives clean edges and a
// band exactly one console pixel wide; at higher ratios a rounder ball.
void drawRolledQuimp(QPainter& p, const Inks& k, const QRectF& r, double turn) {
    const double rx = r.width() / 2, ry = r.height() / 2, s = std::min(rx, ry);
    const double a = turn * M_PI / 180;
    const double step = 1.0 / k.ratio;
    const QRect place = vq::deviceRect({int(r.x()), int(r.y()), int(r.width()), int(r.height())}, k.ratio);
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            const double dx = (x + 0.5) * step - r.x() - rx, dy = (y + 0.5) * step - r.y() - ry;
            if ((dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) > 1.02) continue;
            const double u = (dx * std::cos(a) + dy * std::sin(a)) / s;
            const bool band = u > 0.22 && u < 0.22 + 1.0 / s;
            if (!band) p.fillRect(QRectF(x * step, y * step, step, step), k.ink);
        }
    }
}

// An unrolled quimp on its hind legs: banded back, round head with two
// feelers, legs in one of two running strides. Faces `dir` (+1 east, -1
// west) and fills `r`. `leap` draws it jumping out, arms flung up.
void drawQuimp(QPainter& p, const Inks& k, const QRectF& r, int dir, int stride, bool leap = false) {
    p.save();
    // Drawn in a 14 x 19 box facing east, then fitted into r.
    p.translate(r.center());
    p.scale(dir * r.width() / 14.0, r.height() / 19.0);
    if (leap) {
        p.rotate(10);
        p.scale(0.88, 0.88);
    }
    p.translate(-7, -9.5);
    // Back: a banded shell leaning forward.
    p.fillPath(ellipse({5.8, 10.0}, 4.8, 5.0), k.ink);
    stroke(p, smoothThrough({{2.0, 7.0}, {4.2, 9.6}, {4.4, 13.8}}), k.paper, 0.9);
    stroke(p, smoothThrough({{4.6, 5.6}, {6.8, 8.6}, {7.2, 13.0}}), k.paper, 0.9);
    // Head with an eye and two feelers.
    p.fillPath(ellipse({10.0, 5.0}, 3.3, 3.1), k.ink);
    p.fillPath(ellipse({11.0, 4.4}, 0.9, 1.0), k.paper);
    stroke(p, polyline({{9.2, 2.4}, {9.8, 0.6}, {11.2, 0.2}}), k.ink, 1.0);
    stroke(p, polyline({{10.8, 2.6}, {12.4, 1.2}, {13.6, 1.4}}), k.ink, 1.0);
    // Arm pumping, or flung up in the leap.
    if (leap)
        stroke(p, polyline({{8.0, 9.0}, {11.0, 8.0}, {13.2, 5.6}}), k.ink, 1.5);
    else
        stroke(p, polyline({{8.0, 9.5}, {10.6, 10.4}, {12.0, 8.8}}), k.ink, 1.5);
    // Legs, clear of the bottom-left corner so that pixel stays paper.
    if (leap) {
        // Both legs kicked back, pushing off.
        stroke(p, polyline({{4.6, 14.0}, {2.6, 15.4}, {0.6, 15.0}}), k.ink, 1.7);
        stroke(p, polyline({{7.0, 14.4}, {5.4, 17.2}, {3.0, 17.8}}), k.ink, 1.7);
    } else if (stride == 0) {
        stroke(p, polyline({{4.6, 14.0}, {3.0, 15.8}, {2.4, 18.0}}), k.ink, 1.7);
        stroke(p, polyline({{7.4, 14.2}, {9.2, 16.4}, {11.4, 17.6}}), k.ink, 1.7);
    } else {
        stroke(p, polyline({{5.0, 14.0}, {4.6, 17.6}, {6.6, 18.0}}), k.ink, 1.7);
        stroke(p, polyline({{7.4, 14.2}, {7.8, 16.6}, {10.2, 18.0}}), k.ink, 1.7);
    }
    p.restore();
}

// A quimp's shell that hit the ground and burst: two halves lying open
// side by side, bits flying up from between them. Faces `dir`.
void drawBurstShell(QPainter& p, const Inks& k, const QRectF& r, int dir) {
    p.save();
    p.translate(r.center());
    p.scale(dir * r.width() / 20.0, r.height() / 20.0);
    p.translate(-10, -10);
    for (int side : {-1, 1}) {
        p.save();
        p.translate(10 + side * 5.0, 10.6);
        p.rotate(side * 16);
        QPainterPath half;
        half.moveTo(-4.8, 0);
        half.arcTo(QRectF(-4.8, -4.8, 9.6, 9.6), 180, 180);
        half.closeSubpath();
        p.fillPath(half, k.ink);
        stroke(p, polyline({{side * 1.6, 0.9}, {side * 1.2, 4.0}}), k.paper, 1.0);  // the shell's band
        p.restore();
    }
    // Bits flying up from the break.
    line(p, {10.0, 8.6}, {10.0, 4.6}, k.ink, 1.3);
    line(p, {7.4, 7.6}, {5.0, 4.6}, k.ink, 1.3);
    line(p, {12.6, 7.6}, {15.0, 4.6}, k.ink, 1.3);
    p.fillRect(QRectF(9.0, 0.6, 2, 2), k.ink);
    p.fillRect(QRectF(2.0, 3.0, 2, 2), k.ink);
    p.fillRect(QRectF(16.6, 2.2, 2, 2), k.ink);
    p.restore();
}

// Dust thrown up where the shell landed: low, bumpy clouds along the
// ground on both sides of the burst shell, which lies between them.
void drawDust(QPainter& p, const Inks& k, const QRectF& r) {
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width() / 46.0, r.height() / 11.0);
    QPainterPath cloud;
    cloud.setFillRule(Qt::WindingFill);
    for (auto [x, y, rad] : {std::tuple{3.6, 7.8, 3.0}, {8.2, 6.6, 3.8}, {11.6, 8.4, 2.6},
                             {34.4, 8.4, 2.6}, {37.8, 6.6, 3.8}, {42.4, 7.8, 3.0}})
        cloud.addEllipse(QPointF(x, y), rad, rad * 0.95);
    cloud.addRect(QRectF(0.6, 8.4, 13.6, 2.6));
    cloud.addRect(QRectF(31.8, 8.4, 13.6, 2.6));
    p.fillPath(cloud, k.ink);
    // Curls of the puffs.
    stroke(p, smoothThrough({{5.4, 8.6}, {7.6, 5.2}, {10.6, 7.2}}), k.paper, 0.9);
    stroke(p, smoothThrough({{35.4, 7.2}, {38.4, 5.2}, {40.6, 8.6}}), k.paper, 0.9);
    // Grit thrown outward, and the scuff on the ground under the shell.
    for (QPointF c : {QPointF(1.0, 1.6), QPointF(5.4, 0.8), QPointF(40.6, 0.8), QPointF(45.0, 1.6)})
        p.fillRect(QRectF(c.x() - 0.7, c.y() - 0.7, 1.4, 1.4), k.ink);
    p.fillRect(QRectF(16.0, 10.0, 14.0, 1.0), k.ink);
    p.restore();
}

// ---------------------------------------------------------------- Vurtle

// Where Vurtle's near shoulder is in each body. The hand positions start
// their arms at these points, so arms and bodies meet.
constexpr QPointF kShoulderW(289.5, 217.5);
constexpr QPointF kShoulderE(369.5, 223.5);

// Vurtle: a round, upright tortoise with a domed, plated shell on its back,
// a big friendly eye and a knitted cap. Drawn facing `dir` with its near
// shoulder at `shoulder` and the soles of its feet at `groundY`.
void drawVurtle(QPainter& p, const Inks& k, int dir, QPointF shoulder, double groundY) {
    p.save();
    p.translate(shoulder);
    p.scale(dir, 1);
    const double foot = groundY - shoulder.y();
    const QColor& ink = k.ink;
    const QColor& paper = k.paper;

    // Legs: short and sturdy, coming out from under the shell; big flat feet.
    for (auto [hipX, toeX] : {std::pair{-27.0, -30.0}, {-8.0, -4.0}}) {
        QPainterPath leg;
        leg.moveTo(hipX - 4.8, 26);
        leg.lineTo(hipX + 4.8, 26);
        leg.lineTo(toeX + 4.4, foot - 3);
        leg.lineTo(toeX - 4.4, foot - 3);
        leg.closeSubpath();
        p.fillPath(leg, ink);
        p.fillPath(ellipse({toeX + 2.2, foot - 3.1}, 7.2, 3.1), ink);
        stroke(p, polyline({{toeX + 5.2, foot - 4.6}, {toeX + 5.6, foot - 1.6}}), paper, 0.9);
    }

    // Tail.
    QPainterPath tail;
    tail.moveTo(-38, 22);
    tail.lineTo(-46, 30);
    tail.lineTo(-33, 29);
    tail.closeSubpath();
    p.fillPath(tail, ink);

    // Belly and neck: one rounded column in front of the shell, its plates
    // shown by white seams.
    QPainterPath belly;
    belly.addRoundedRect(QRectF(-13, -16, 21, 46), 10, 10);
    p.fillPath(belly, ink);
    for (double y : {3.0, 11.0, 19.0}) stroke(p, smoothThrough({{-5, y}, {1, y + 1.6}, {6, y - 0.8}}), paper, 1.0);

    // Shell: a tall dome with plates, its rim a white line against the belly.
    p.save();
    p.translate(-23.5, 7);
    p.rotate(-8);
    p.fillPath(ellipse({0, 0}, 19.5, 25), ink);
    stroke(p, smoothThrough({{12, -23}, {20.6, -2}, {13, 22}}), paper, 1.6);
    stroke(p, ellipse({-1, 0}, 9, 12.5), paper, 1.2);
    for (QPointF a : {QPointF(-1, -12.5), QPointF(7.6, -7), QPointF(7.6, 7), QPointF(-1, 12.5), QPointF(-9.6, -7),
                      QPointF(-9.6, 7)}) {
        const QPointF out = a - QPointF(-1, 0);
        stroke(p, polyline({a, a + out * 0.6}), paper, 1.2);
    }
    p.restore();

    // Head under a knitted cap.
    const QPointF head(-3, -26.5);
    p.fillPath(ellipse(head, 12.5, 12.2), ink);
    stroke(p, smoothThrough({{-14.4, -28.4}, {-3, -33.6}, {9.4, -31.2}}), paper, 1.4);  // cap's edge
    for (double x : {-9.0, -3.5, 2.0}) stroke(p, polyline({{x, -37.2}, {x + 0.8, -34.2}}), paper, 0.9);
    p.fillPath(ellipse({2.8, -24.4}, 3.9, 4.5), paper);  // eye
    p.fillPath(ellipse({4.1, -23.8}, 2.1, 2.7), ink);
    stroke(p, smoothThrough({{1.6, -17.4}, {5.6, -16.6}, {8.4, -19.2}}), paper, 1.1);  // smile
    p.restore();
}

// An arm from the shoulder to the hand holding the catching basket, whose
// open top waits beside the end of the ramp.
struct Reach {
    QPointF shoulder, elbow, hand;
    QRectF basket;  // rim's left, top and width; the basket's depth
    double tilt;    // degrees, rim tipped toward the ramp
};

void drawReach(QPainter& p, const Inks& k, const Reach& r) {
    // Basket: a woven bowl, wider at the rim.
    p.save();
    p.translate(r.basket.center().x(), r.basket.top());
    p.rotate(r.tilt);
    const double w = r.basket.width() / 2, d = r.basket.height();
    QPainterPath bowl;
    bowl.moveTo(-w, -0.8);
    bowl.lineTo(w, -0.8);
    bowl.quadTo(w * 0.92, d, 0, d);
    bowl.quadTo(-w * 0.92, d, -w, -0.8);
    bowl.closeSubpath();
    p.fillPath(bowl, k.ink);
    stroke(p, polyline({{-w + 1.8, 1.8}, {w - 1.8, 1.8}}), k.paper, 1.0);
    for (double x : {-w * 0.5, 0.0, w * 0.5}) stroke(p, polyline({{x, 3.2}, {x * 0.72, d - 1.8}}), k.paper, 0.9);
    p.restore();
    // Arm, and the hand gripping the basket's side.
    stroke(p, polyline({r.shoulder, r.elbow, r.hand}), k.ink, 6.0);
    p.fillPath(ellipse(r.hand, 3.9, 3.9), k.ink);
}

// ---------------------------------------------------------------- alarm bird

// The Kestrano bird: a little kestrel facing right, perched, in a 46 x 52
// box. Its breast reaches the box's right edge, where the wings holding the
// bell start.
void drawBirdAt(QPainter& p, const Inks& k, QPointF o, double s) {
    p.save();
    p.translate(o);
    p.scale(s, s);
    const QColor& ink = k.ink;
    const QColor& paper = k.paper;
    // Tail feathers.
    QPainterPath tail;
    tail.moveTo(12, 34);
    tail.lineTo(1, 46.5);
    tail.lineTo(6, 48.5);
    tail.lineTo(17, 42);
    tail.closeSubpath();
    p.fillPath(tail, ink);
    stroke(p, polyline({{10.5, 38.5}, {3.6, 46.6}}), paper, 0.9);
    // Body, and the wing roots at the breast.
    p.fillPath(ellipse({28.5, 30.5}, 17, 15.5), ink);
    p.fillPath(ellipse({42.0, 17.5}, 4.4, 5.4), ink);
    stroke(p, smoothThrough({{39.2, 12.8}, {37.6, 17.5}, {39.0, 22.6}}), paper, 0.9);  // the wing's bend
    // Folded far wing and breast spots.
    stroke(p, smoothThrough({{14, 23}, {19, 34}, {29, 42}}), paper, 1.2);
    for (QPointF c : {QPointF(33, 30), QPointF(38, 35), QPointF(31, 38), QPointF(39, 27.5)})
        p.fillPath(ellipse(c, 1.15, 1.15), paper);
    // Head with crest, eye and hooked beak.
    p.fillPath(ellipse({24, 11.5}, 9.5, 9), ink);
    QPainterPath crest;
    crest.moveTo(17, 6.5);
    crest.lineTo(13.5, 1.0);
    crest.lineTo(20.5, 3.2);
    crest.lineTo(21.5, 0.4);
    crest.lineTo(26, 3.0);
    crest.closeSubpath();
    p.fillPath(crest, ink);
    QPainterPath beak;
    beak.moveTo(31.5, 8.5);
    beak.quadTo(36.5, 9.0, 36.0, 14.0);
    beak.lineTo(31.0, 14.5);
    beak.closeSubpath();
    p.fillPath(beak, ink);
    p.fillPath(ellipse({26.5, 10.0}, 2.9, 3.2), paper);
    p.fillPath(ellipse({27.3, 10.3}, 1.45, 1.75), ink);
    stroke(p, smoothThrough({{19.5, 15.5}, {23.0, 17.5}, {27.0, 16.5}}), paper, 0.9);  // cheek mark
    // Legs gripping the shelf.
    stroke(p, polyline({{23, 44}, {22, 51}}), ink, 2.2);
    stroke(p, polyline({{31, 44}, {32, 51}}), ink, 2.2);
    stroke(p, polyline({{19, 51.2}, {25, 51.2}}), ink, 1.6);
    stroke(p, polyline({{29, 51.2}, {35, 51.2}}), ink, 1.6);
    p.restore();
}

// A wing used as a hand: broad at the root, tapering along a bend, with
// three feather tips at its end that hold the bell's handle.
void drawWing(QPainter& p, const Inks& k, QPointF rootTop, QPointF rootBottom, QPointF bend, QPointF tip) {
    QPainterPath wing(rootTop);
    wing.quadTo(bend, tip);
    wing.quadTo(bend + QPointF(1.5, 5.0), rootBottom);
    wing.closeSubpath();
    p.fillPath(wing, k.ink);
    p.strokePath(wing, roundPen(k.ink, 1.6));
    // Feather tips spread around the handle.
    const QPointF along = (tip - bend) / std::hypot(tip.x() - bend.x(), tip.y() - bend.y());
    const QPointF across(-along.y(), along.x());
    for (double spread : {-1.0, 0.0, 1.0})
        stroke(p, polyline({tip, tip + along * 2.6 + across * (spread * 2.2)}), k.ink, 1.3);
    // The line between the wing's coverts and its flight feathers.
    QPainterPath coverts((rootTop + rootBottom) / 2 + QPointF(2, 0));
    coverts.quadTo(bend + QPointF(0.8, 3.2), tip - along * 4);
    stroke(p, coverts, k.paper, 0.9);
}

// A hand bell: handle, flared bell and clapper.
void drawBell(QPainter& p, const Inks& k, QPointF top, double h) {
    const double s = h / 16.0;
    p.save();
    p.translate(top);
    p.scale(s, s);
    stroke(p, polyline({{0, 0.9}, {0, 3.5}}), k.ink, 2.4);
    QPainterPath bell;
    bell.moveTo(-2.8, 4);
    bell.quadTo(0, 2.6, 2.8, 4);
    bell.quadTo(3.2, 10, 6.0, 12.6);
    bell.lineTo(-6.0, 12.6);
    bell.quadTo(-3.2, 10, -2.8, 4);
    bell.closeSubpath();
    p.fillPath(bell, k.ink);
    stroke(p, polyline({{-4.2, 10.6}, {4.2, 10.6}}), k.paper, 0.9);
    p.fillPath(ellipse({0, 14.4}, 1.9, 1.5), k.ink);
    p.restore();
}

// ---------------------------------------------------------------- table

// Art that deliberately runs to an edge of its place and is cut there, such
// as an arm that continues in the body it belongs to.
Draw clipped(std::string_view name, Draw draw) {
    return [r = rectOf(name), draw](QPainter& p, const Inks& k) {
        p.save();
        p.setClipRect(r);
        draw(p, k);
        p.restore();
    };
}

std::map<std::string, Draw, std::less<>> makeDrawings() {
    std::map<std::string, Draw, std::less<>> d;

    // Enemies: a rolled quimp turning a fifth of a turn per step, clockwise
    // down the west ramps and anticlockwise down the east ones.
    for (auto [ramp, sense] : {std::pair{"NW", 1}, {"NE", -1}, {"SW", 1}, {"SE", -1}}) {
        for (int step = 1; step <= 5; ++step) {
            const std::string name = std::string("Im_Enemy") + ramp + std::to_string(step);
            const QRectF r = rectOf(name);
            d[name] = [r, sense, step](QPainter& p, const Inks& k) {
                drawRolledQuimp(p, k, r, sense * (step * 72.0 - 30.0));
            };
        }
    }

    d["Im_VurtleW"] = [](QPainter& p, const Inks& k) { drawVurtle(p, k, -1, kShoulderW, 271.4); };
    d["Im_VurtleE"] = [](QPainter& p, const Inks& k) { drawVurtle(p, k, 1, kShoulderE, 270.0); };
    // The arms start at the body's shoulder, which lies on the edge of each
    // hand position's place; the part beyond the edge is the body's own.
    d["Im_PosNW"] = clipped("Im_PosNW", [](QPainter& p, const Inks& k) {
        drawReach(p, k, {kShoulderW + QPointF(0, -2), {277, 213}, {264, 201}, {246.5, 196, 18, 10}, 12});
    });
    d["Im_PosSW"] = clipped("Im_PosSW", [](QPainter& p, const Inks& k) {
        drawReach(p, k, {kShoulderW + QPointF(0, 4), {278, 234}, {263, 242}, {244.5, 238.5, 18, 10}, 12});
    });
    d["Im_PosNE"] = clipped("Im_PosNE", [](QPainter& p, const Inks& k) {
        drawReach(p, k, {kShoulderE + QPointF(1, -2), {383, 217}, {396, 204}, {392.5, 198, 18, 10}, -12});
    });
    d["Im_PosSE"] = clipped("Im_PosSE", [](QPainter& p, const Inks& k) {
        drawReach(p, k, {kShoulderE + QPointF(0, 4), {381, 238}, {394, 245}, {391.5, 242.5, 18, 10}, -12});
    });

    // Miss, west: the shell bursts at the foot, dust rises, and the quimp
    // leaps out and hops away to the west edge. East mirrors it.
    d["Im_HitW1"] = [r = rectOf("Im_HitW1")](QPainter& p, const Inks& k) { drawBurstShell(p, k, r, -1); };
    d["Im_HitE1"] = [r = rectOf("Im_HitE1")](QPainter& p, const Inks& k) { drawBurstShell(p, k, r, 1); };
    d["Im_HitW2"] = [r = rectOf("Im_HitW2")](QPainter& p, const Inks& k) { drawDust(p, k, r); };
    d["Im_HitE2"] = [r = rectOf("Im_HitE2")](QPainter& p, const Inks& k) { drawDust(p, k, r); };
    for (auto [side, dir] : {std::pair{"W", -1}, {"E", 1}}) {
        for (int frame = 3; frame <= 6; ++frame) {
            const std::string name = std::string("Im_Hit") + side + std::to_string(frame);
            d[name] = [r = rectOf(name), dir, frame](QPainter& p, const Inks& k) {
                drawQuimp(p, k, r, dir, frame % 2, frame == 3);
            };
        }
    }

    // The alarm: the Kestrano bird on its shelf, ringing a hand bell.
    d["Im_Alarm1"] = [r = rectOf("Im_Alarm1")](QPainter& p, const Inks& k) { drawBirdAt(p, k, r.topLeft(), 1.0); };
    d["Im_Alarm2A"] = clipped("Im_Alarm2A", [](QPainter& p, const Inks& k) {
        drawWing(p, k, {262, 114.6}, {262, 118.8}, {276, 102.0}, {290.0, 110.6});
    });
    d["Im_Alarm2B"] = [](QPainter& p, const Inks& k) { drawBell(p, k, {293.0, 113.0}, 17.6); };
    d["Im_Alarm3"] = clipped("Im_Alarm3", [](QPainter& p, const Inks& k) {
        drawWing(p, k, {262, 133.4}, {262, 141.0}, {276, 135.5}, {280.2, 148.8});
        drawBell(p, k, {281.6, 151.0}, 18.6);
    });

    // Clock.
    d["Im_TimeAM"] = [r = rectOf("Im_TimeAM")](QPainter& p, const Inks& k) { centredText(p, k, r, smallGlyphs(), "AM", 1, 7); };
    d["Im_TimePM"] = [r = rectOf("Im_TimePM")](QPainter& p, const Inks& k) { centredText(p, k, r, smallGlyphs(), "PM", 1, 7); };
    d["Im_TimePP"] = [r = rectOf("Im_TimePP")](QPainter& p, const Inks& k) {
        p.fillPath(ellipse(r.topLeft() + QPointF(2, 3.5), 1.9, 1.9), k.ink);
        p.fillPath(ellipse(r.topLeft() + QPointF(2, 10.5), 1.9, 1.9), k.ink);
    };
    for (int n = 0; n <= 9; ++n) {
        const std::string name = "Im_Num" + std::to_string(n);
        d[name] = [r = rectOf(name), n](QPainter& p, const Inks& k) { drawDigit(p, k, r.topLeft(), n); };
    }

    // Miss marks: the word and a little escaped quimp for each miss.
    d["Im_Miss1"] = [r = rectOf("Im_Miss1")](QPainter& p, const Inks& k) {
        pixelText(p, k, r.topLeft() + QPointF(1, 0), boldGlyphs(), "MISS", 2);
        drawQuimp(p, k, QRectF(r.x() + 30, r.y() + 13, 19, 20), 1, 0);
    };
    d["Im_Miss2"] = [r = rectOf("Im_Miss2")](QPainter& p, const Inks& k) { drawQuimp(p, k, r.adjusted(0.5, 0, -0.5, 0), 1, 0); };

    d["Im_GameA"] = [r = rectOf("Im_GameA")](QPainter& p, const Inks& k) { centredText(p, k, r, smallGlyphs(), "GAME A", 1, 7); };
    d["Im_GameB"] = [r = rectOf("Im_GameB")](QPainter& p, const Inks& k) { centredText(p, k, r, smallGlyphs(), "GAME B", 1, 7); };
    return d;
}

}  // namespace

const Draw* segmentDrawing(std::string_view name) {
    static const auto drawings = makeDrawings();
    const auto it = drawings.find(name);
    return it == drawings.end() ? nullptr : &it->second;
}

void drawBird(QPainter& p, const Inks& k, QPointF topLeft, double scale) { drawBirdAt(p, k, topLeft, scale); }

void drawScenery(QPainter& p, const Inks& k) {
    const QColor& ink = k.ink;
    // Ramps: a plank under each row of enemy places, its top edge running
    // through the bottoms of the five places.
    for (const char* ramp : {"NW", "NE", "SW", "SE"}) {
        std::vector<QPointF> pts;
        for (int step = 1; step <= 5; ++step) {
            const QRectF r = rectOf(std::string("Im_Enemy") + ramp + std::to_string(step));
            pts.push_back(QPointF(r.center().x(), r.bottom() + 1.6));
        }
        const QPointF dir = (pts[4] - pts[0]) / std::hypot(pts[4].x() - pts[0].x(), pts[4].y() - pts[0].y());
        pts.insert(pts.begin(), pts[0] - dir * 8);
        pts.push_back(pts.back() + dir * 5);
        const QPainterPath top = smoothThrough(pts);
        stroke(p, top, ink, 2.2);
        stroke(p, top.translated(0, 3.4), ink, 1.0);
        // Struts under the plank.
        for (int i : {2, 4}) line(p, pts[i] + QPointF(0, 3.5), pts[i] + QPointF(0, 9), ink, 1.0);
    }
    // Hollow logs at the tops of the ramps, lying against the screen's edges.
    auto log = [&](QPointF mouth, double edgeX) {
        const double rx = 5.5, ry = 10.5;
        QPainterPath body;
        body.moveTo(edgeX, mouth.y() - ry);
        body.lineTo(mouth.x(), mouth.y() - ry);
        body.moveTo(edgeX, mouth.y() + ry);
        body.lineTo(mouth.x(), mouth.y() + ry);
        stroke(p, body, ink, 1.4);
        stroke(p, ellipse(mouth, rx, ry), ink, 1.4);
        stroke(p, ellipse(mouth, rx * 0.5, ry * 0.55), ink, 0.8);
        const double bark = (edgeX < mouth.x()) ? -1 : 1;
        for (double dx : {10.0, 19.0}) line(p, mouth + QPointF(bark * dx, -ry + 3), mouth + QPointF(bark * (dx + 4), -ry + 3), ink, 0.8);
    };
    log({200, 160}, 168);
    log({197, 205}, 168);
    log({458, 161}, 489);
    log({456, 207}, 489);
    // The bird's shelf, resting on the upper-left log.
    QPainterPath shelf;
    shelf.addRect(QRectF(200, 155.8, 66, 2.4));
    p.fillPath(shelf, ink);
    line(p, {206, 158}, {206, 149.6 + 10}, ink, 1.0);
    // Ground, with Vurtle's low mound in the middle and tufts of grass.
    line(p, {170, 280.5}, {487, 280.5}, ink, 1.4);
    QPainterPath mound;
    mound.moveTo(262, 280.5);
    mound.cubicTo(276, 271.1, 282, 271.2, 300, 271.2);
    mound.lineTo(360, 271.2);
    mound.cubicTo(378, 271.2, 384, 271.1, 398, 280.5);
    stroke(p, mound, ink, 1.2);
    for (double x : {186.0, 229.0, 300.0, 352.0, 418.0, 466.0}) {
        const double y = (x > 262 && x < 398) ? 271.2 : 280.5;
        stroke(p, polyline({{x - 3, y - 3}, {x - 1.5, y}, {x, y - 4}, {x + 1.5, y}, {x + 3, y - 2.6}}), ink, 0.8);
    }
    // Frame around the clock digits.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(307.5, 103.5, 115, 31), 4, 4);
    stroke(p, frame, ink, 1.0);
}

}  // namespace vqart
