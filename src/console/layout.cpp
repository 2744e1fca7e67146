/*
 * Holds the fixed table of everything on the console: name, rectangle, colour depth, pointer, hint
 * and mouse role. Small constexpr builders fill in what elements of one kind share, and the few
 * odd ones are written out in full. A row's index is its El value, which is what lets
 * elementByName() turn a matching row straight into an El. The table is constant, so callers of
 * layout() share one copy that lasts as long as the program.
 */
#include "console/layout.h"

namespace vq {

namespace {

// The only builder that sets the flag after the depth to true. Segments take no mouse role;
// Im_SchermoTop, whose rectangle covers them all, carries the drag role for that area.
constexpr Element seg(std::string_view name, int x, int y, int w, int h, Depth depth = Depth::Mono) {
    return {name, {x, y, w, h}, depth, true, Pointer::Normal, {}, MouseRole::None};
}
// The hint is left empty because it depends on the player's key: Console::setPadHint() supplies it
// whenever the letters are loaded or reassigned.
constexpr Element pad(std::string_view name, int x, int y, int w, int h) {
    return {name, {x, y, w, h}, Depth::Colour, false, Pointer::Help, {}, MouseRole::Drag};
}
// Takes the Button role and not Drag, so its hint is fixed text given in the table.
constexpr Element button(std::string_view name, int x, int y, int w, int h, std::string_view hint) {
    return {name, {x, y, w, h}, Depth::Colour, false, Pointer::PointingHand, hint, MouseRole::Button};
}
// Cells stand 24 apart in one row, so digit 7 lies at x = 168. Their 13 by 23 size equals that of
// the four Im_NumPos places, which receive a digit's picture through Console::showDigit(); a
// change to one size needs the other changed too.
constexpr Element digit(std::string_view name, int n) {
    return {name, {24 * n, 360, 13, 23}, Depth::Mono, false, Pointer::Normal, {}, MouseRole::None};
}

// Rows must follow the order of El exactly: the second row, Puls_NW, has to be the element
// numbered 1. An extra row does not compile, but std::array accepts too few and leaves the last
// elements blank, and two swapped rows go unnoticed by the compiler.
constexpr std::array<Element, kElementCount> kLayout = {{
    {"Im_Base", {0, 0, kWindowWidth, kWindowHeight}, Depth::Colour, false, Pointer::Normal, {}, MouseRole::Drag},
    pad("Puls_NW", 58, 246, 36, 34),
    pad("Puls_SW", 59, 310, 36, 35),
    pad("Puls_NE", 559, 246, 37, 35),
    pad("Puls_SE", 560, 310, 36, 36),
    button("Puls_GameA", 553, 45, 31, 18, "Click to start Game A (hold to view hiscore)"),
    button("Puls_GameB", 553, 89, 31, 18, "Click to start Game B (hold to view hiscore)"),
    button("Puls_Time", 554, 134, 30, 18, "Click to view current time (hold to view alarm time)"),
    button("Puls_ACL", 607, 115, 13, 14, "Click to reset game"),
    {"Puls_Alarm", {606, 70, 15, 15}, Depth::None, false, Pointer::Help, "Button disabled", MouseRole::Drag},
    seg("Im_Alarm1", 218, 104, 46, 52),
    seg("Im_Alarm2A", 264, 104, 28, 14),
    seg("Im_Alarm3", 265, 134, 24, 36),
    seg("Im_TimeAM", 313, 107, 16, 9),
    seg("Im_TimePM", 312, 122, 17, 9),
    seg("Im_NumPos1", 329, 108, 13, 23, Depth::None),
    seg("Im_NumPos2", 351, 108, 13, 23, Depth::None),
    seg("Im_TimePP", 371, 113, 4, 14),
    seg("Im_NumPos3", 382, 108, 13, 23, Depth::None),
    seg("Im_NumPos4", 404, 108, 13, 23, Depth::None),
    seg("Im_EnemyNW1", 201, 156, 8, 10),
    seg("Im_EnemyNW2", 210, 163, 10, 8),
    seg("Im_EnemyNW3", 221, 170, 8, 9),
    seg("Im_EnemyNW4", 231, 176, 10, 8),
    seg("Im_EnemyNW5", 240, 185, 8, 8),
    seg("Im_PosNW", 246, 174, 47, 44),
    seg("Im_HitW1", 244, 266, 21, 20),
    seg("Im_HitW2", 232, 269, 45, 11),
    seg("Im_HitE1", 386, 265, 18, 20),
    seg("Im_HitE2", 372, 269, 47, 12),
    seg("Im_PosNE", 370, 182, 41, 42),
    seg("Im_EnemyNE5", 407, 185, 8, 10),
    seg("Im_EnemyNE4", 415, 176, 9, 8),
    seg("Im_EnemyNE3", 426, 170, 9, 9),
    seg("Im_EnemyNE2", 438, 162, 8, 10),
    seg("Im_EnemyNE1", 448, 157, 9, 10),
    seg("Im_Miss1", 354, 136, 49, 33),
    seg("Im_Miss2", 360, 149, 20, 20),
    seg("Im_Miss3", 336, 149, 20, 20),
    seg("Im_EnemySW1", 199, 201, 8, 10),
    seg("Im_EnemySW2", 209, 208, 8, 9),
    seg("Im_EnemySW3", 220, 214, 9, 8),
    seg("Im_EnemySW4", 231, 220, 7, 10),
    seg("Im_EnemySW5", 240, 229, 10, 7),
    seg("Im_PosSW", 243, 219, 49, 42),
    seg("Im_PosSE", 365, 225, 45, 38),
    seg("Im_EnemySE5", 405, 230, 8, 10),
    seg("Im_EnemySE4", 414, 222, 8, 9),
    seg("Im_EnemySE3", 425, 215, 9, 8),
    seg("Im_EnemySE2", 436, 209, 8, 10),
    seg("Im_EnemySE1", 446, 203, 9, 10),
    seg("Im_HitW3", 224, 239, 21, 23),
    seg("Im_HitW4", 212, 254, 15, 19),
    seg("Im_HitW5", 196, 255, 15, 19),
    seg("Im_HitW6", 176, 255, 18, 20),
    seg("Im_HitE3", 407, 242, 22, 21),
    seg("Im_HitE4", 428, 256, 14, 19, Depth::Indexed8),
    seg("Im_HitE5", 443, 256, 14, 19, Depth::Indexed8),
    seg("Im_HitE6", 460, 256, 14, 20, Depth::Indexed8),
    seg("Im_GameA", 184, 281, 40, 8),
    seg("Im_GameB", 430, 281, 40, 8),
    digit("Im_Num0", 0), digit("Im_Num1", 1), digit("Im_Num2", 2), digit("Im_Num3", 3), digit("Im_Num4", 4),
    digit("Im_Num5", 5), digit("Im_Num6", 6), digit("Im_Num7", 7), digit("Im_Num8", 8), digit("Im_Num9", 9),
    seg("Im_VurtleW", 276, 177, 61, 95, Depth::Indexed8),
    seg("Im_VurtleE", 316, 182, 65, 88, Depth::Indexed8),
    seg("Im_Alarm2B", 286, 113, 14, 18),
    {"Im_SchermoTop", {168, 96, 321, 201}, Depth::None, false, Pointer::Normal, {}, MouseRole::Drag},
}};

}  // namespace

const std::array<Element, kElementCount>& layout() { return kLayout; }

// The match is exact, including case, and the first row with the name wins; an unknown name gives
// nullopt.
std::optional<El> elementByName(std::string_view name) {
    for (int i = 0; i < kElementCount; ++i)
        if (kLayout[i].name == name) return static_cast<El>(i);
    return std::nullopt;
}

}  // namespace vq
