#pragma once
// The fixed layout of the console window: all 75 picture elements in stacking
// order (first is bottom-most). Painting, hit-testing, hints and pointer
// shapes all read this one table.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vq {

inline constexpr int kWindowWidth = 654;
inline constexpr int kWindowHeight = 392;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// What a picture is made of, which decides its see-through rule.
enum class Depth : std::uint8_t {
    None,      // no picture of its own
    Colour,    // opaque colour picture
    Mono,      // 1-bit: white is see-through
    Indexed8,  // 8-bit: the bottom-left pixel's colour is see-through
};

enum class Pointer : std::uint8_t { Normal, Help, PointingHand };

enum class MouseRole : std::uint8_t {
    None,    // hidden segments and segments under the screen cover take no mouse
    Drag,    // press and move drag the window
    Button,  // one of the four console buttons
};

// Elements by stacking position; the value + 1 is the stack number.
enum class El : std::uint8_t {
    Im_Base, Puls_NW, Puls_SW, Puls_NE, Puls_SE, Puls_GameA, Puls_GameB, Puls_Time, Puls_ACL, Puls_Alarm,
    Im_Alarm1, Im_Alarm2A, Im_Alarm3, Im_TimeAM, Im_TimePM, Im_NumPos1, Im_NumPos2, Im_TimePP, Im_NumPos3, Im_NumPos4,
    Im_EnemyNW1, Im_EnemyNW2, Im_EnemyNW3, Im_EnemyNW4, Im_EnemyNW5, Im_PosNW,
    Im_HitW1, Im_HitW2, Im_HitE1, Im_HitE2, Im_PosNE,
    Im_EnemyNE5, Im_EnemyNE4, Im_EnemyNE3, Im_EnemyNE2, Im_EnemyNE1,
    Im_Miss1, Im_Miss2, Im_Miss3,
    Im_EnemySW1, Im_EnemySW2, Im_EnemySW3, Im_EnemySW4, Im_EnemySW5, Im_PosSW, Im_PosSE,
    Im_EnemySE5, Im_EnemySE4, Im_EnemySE3, Im_EnemySE2, Im_EnemySE1,
    Im_HitW3, Im_HitW4, Im_HitW5, Im_HitW6, Im_HitE3, Im_HitE4, Im_HitE5, Im_HitE6,
    Im_GameA, Im_GameB,
    Im_Num0, Im_Num1, Im_Num2, Im_Num3, Im_Num4, Im_Num5, Im_Num6, Im_Num7, Im_Num8, Im_Num9,
    Im_VurtleW, Im_VurtleE, Im_Alarm2B, Im_SchermoTop,
};

inline constexpr int kElementCount = 75;

// One picture element of the console window: a rectangle at a fixed place
// that is either shown or hidden. Segments are lit by showing them.
struct Element {
    std::string_view name;
    Rect rect;
    Depth depth;
    bool seeThrough;
    Pointer pointer;
    std::string_view hint;  // fixed hint; the pads' hints are set at run time
    MouseRole mouse;
};

const std::array<Element, kElementCount>& layout();

inline constexpr int index(El e) { return static_cast<int>(e); }
inline const Element& element(El e) { return layout()[index(e)]; }
std::optional<El> elementByName(std::string_view name);

// The four places of the readout; they show copies of the digit pictures.
inline constexpr bool isDigitPlace(El e) {
    return e == El::Im_NumPos1 || e == El::Im_NumPos2 || e == El::Im_NumPos3 || e == El::Im_NumPos4;
}
// The ten holders of the digit pictures, never shown themselves.
inline constexpr bool isDigitPicture(El e) { return e >= El::Im_Num0 && e <= El::Im_Num9; }

// The screen's segments, lit by showing them: every element from the first
// alarm piece to the last but the readout's places and digit pictures.
inline constexpr bool isSegment(El e) {
    return e >= El::Im_Alarm1 && e <= El::Im_Alarm2B && !isDigitPlace(e) && !isDigitPicture(e);
}

// Elements whose picture is drawn, stored and loaded under their own name.
// The third miss mark shows a copy of the second's picture.
inline bool hasOwnPicture(El e) { return element(e).depth != Depth::None && e != El::Im_Miss3; }

// The element that takes a press at window point (x, y), given which elements
// are visible: the top-most visible element with a mouse role there.
template <class IsVisible>
std::optional<El> hitTest(int x, int y, IsVisible&& visible) {
    const auto& table = layout();
    for (int i = kElementCount - 1; i >= 0; --i) {
        const Element& e = table[i];
        if (e.mouse != MouseRole::None && visible(static_cast<El>(i)) && e.rect.contains(x, y))
            return static_cast<El>(i);
    }
    return std::nullopt;
}

}  // namespace vq
