#pragma once
// Positions and their key letters.

#include <array>
#include <cstdint>

namespace vq {

// One value for each position, or each ramp, numbered alike: 1 NW, 2 NE,
// 3 SW, 4 SE.
template <class T>
class ByPosition {
public:
    constexpr ByPosition() = default;
    constexpr ByPosition(T nw, T ne, T sw, T se) : items_{nw, ne, sw, se} {}

    constexpr T& operator[](int position) { return items_[static_cast<std::size_t>(position - 1)]; }
    constexpr const T& operator[](int position) const { return items_[static_cast<std::size_t>(position - 1)]; }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }
    friend constexpr bool operator==(const ByPosition&, const ByPosition&) = default;

private:
    std::array<T, 4> items_{};
};

// A position's key letter, by its number: 1 = A .. 26 = Z, as the settings
// store keeps it. The store may hold any number, and it is kept as it is;
// only a number of a letter gives a key.
class KeyLetter {
public:
    static constexpr int kCount = 26;

    constexpr KeyLetter() = default;  // none: number 0
    static constexpr KeyLetter fromNumber(int number) { return KeyLetter(number); }
    static constexpr KeyLetter fromCharacter(char c) { return KeyLetter(static_cast<unsigned char>(c) - kCodeOffset); }
    // Item 0 (A) .. 25 (Z) of a list of the letters in order; any other: none.
    static constexpr KeyLetter fromListItem(int item) {
        return item >= 0 && item < kCount ? KeyLetter(item + 1) : KeyLetter();
    }

    constexpr int number() const { return number_; }
    constexpr bool isLetter() const { return number_ >= 1 && number_ <= kCount; }
    constexpr int listItem() const { return isLetter() ? number_ - 1 : -1; }
    // The 8-bit character of the number: 'A' .. 'Z' for a letter, whatever
    // that character is for any other number.
    constexpr char character() const { return static_cast<char>(static_cast<unsigned char>(kCodeOffset + number_)); }
    // The code of the key event that types the letter: its character's code.
    constexpr std::uint16_t keyCode() const { return static_cast<std::uint16_t>(kCodeOffset + number_); }

    friend constexpr bool operator==(KeyLetter, KeyLetter) = default;

private:
    static constexpr int kCodeOffset = 'A' - 1;
    explicit constexpr KeyLetter(int number) : number_(number) {}
    int number_ = 0;
};

}  // namespace vq
