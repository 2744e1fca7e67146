#pragma once
// The four places the character's hands can be, which are also the four
// ramps whose ends they guard, and the two sides of the screen. Numbered as
// wherever a number shows (the state's dump, the settings' Key1..Key4):
// 1 NW (upper left), 2 NE (upper right), 3 SW (lower left), 4 SE (lower
// right); odd numbers are the west side, even the east.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vq {

enum class Position : std::uint8_t { NW = 1, NE, SW, SE };
enum class Side : std::uint8_t { W = 1, E };

// The four in their order, which is also the ramps' turn order.
inline constexpr std::array<Position, 4> kPositions = {Position::NW, Position::NE, Position::SW, Position::SE};

constexpr int number(Position p) { return static_cast<int>(p); }
constexpr int number(Side s) { return static_cast<int>(s); }
// 0 for none, as the dump shows it.
template <class T>
constexpr int number(std::optional<T> value) {
    return value ? number(*value) : 0;
}

constexpr Side sideOf(Position p) { return number(p) % 2 == 1 ? Side::W : Side::E; }

// The next ramp in turn order, after SE the first again, and the one before.
constexpr Position nextRamp(Position r) { return r == Position::SE ? Position::NW : kPositions[number(r)]; }
constexpr Position precedingRamp(Position r) { return r == Position::NW ? Position::SE : kPositions[number(r) - 2]; }

// One value for each position, or each ramp.
template <class T>
class ByPosition {
public:
    constexpr ByPosition() = default;
    constexpr ByPosition(T nw, T ne, T sw, T se) : items_{nw, ne, sw, se} {}

    constexpr T& operator[](Position p) { return items_[static_cast<std::size_t>(number(p) - 1)]; }
    constexpr const T& operator[](Position p) const { return items_[static_cast<std::size_t>(number(p) - 1)]; }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }
    friend constexpr bool operator==(const ByPosition&, const ByPosition&) = default;

private:
    std::array<T, 4> items_{};
};

}  // namespace vq
