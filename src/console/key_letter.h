#pragma once
// A position's key letter.

#include <cstdint>

namespace vq {

// A letter by its number: 1 = A .. 26 = Z, as the settings store keeps it.
// The store may hold any number, and it is kept as it is; only a number of
// a letter gives a key. That is the one rule of what a letter is: a key
// code, a character or a list item that names none gives none.
class KeyLetter {
public:
    static constexpr int kCount = 26;

    constexpr KeyLetter() = default;  // none: number 0
    static constexpr KeyLetter fromNumber(int number) { return KeyLetter(number); }
    // The code of a key event, which for a letter key is its capital's
    // character code ('A' .. 'Z'); none for any other key.
    static constexpr KeyLetter fromKeyCode(int code) { return letterOrNone(code - kCodeOffset); }
    static constexpr KeyLetter fromCharacter(char c) { return fromKeyCode(static_cast<unsigned char>(c)); }
    // Item 0 (A) .. 25 (Z) of a list of the letters in order.
    static constexpr KeyLetter fromListItem(int item) { return letterOrNone(item + 1); }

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
    static constexpr KeyLetter letterOrNone(int number) {
        const KeyLetter letter(number);
        return letter.isLetter() ? letter : KeyLetter();
    }
    int number_ = 0;
};

}  // namespace vq
