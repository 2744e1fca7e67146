#include "dialogs/key_choice.h"

namespace vq {

namespace {
int itemFor(int letterIndex) { return letterIndex >= 1 && letterIndex <= 26 ? letterIndex - 1 : -1; }
}  // namespace

void KeyChoice::FormCreate() {
    for (int p = 1; p <= 4; ++p) selected_[p] = itemFor(console_.state().KeyIndex[p]);
    red_.fill(false);
    acceptEnabled_ = true;
}

void KeyChoice::CB_Change(int position, int item) {
    selected_[position] = item >= 0 && item < 26 ? item : -1;
    if (ControllaTasti()) {
        acceptEnabled_ = false;
    } else {
        acceptEnabled_ = true;
        for (int p = 1; p <= 4; ++p) red_[p] = false;
    }
}

// Lists compare by the letter they show; two empty lists show the same.
bool KeyChoice::ControllaTasti() {
    bool clash = false;
    for (int a = 1; a <= 3; ++a)
        for (int b = a + 1; b <= 4; ++b)
            if (selected_[a] == selected_[b]) {
                red_[a] = red_[b] = true;
                clash = true;
            }
    for (int p = 1; p <= 4; ++p) {
        bool unique = true;
        for (int q = 1; q <= 4; ++q)
            if (q != p && selected_[q] == selected_[p]) unique = false;
        if (unique) red_[p] = false;
    }
    return clash;
}

void KeyChoice::Puls_AcceptClick() {
    std::array<int, 5> letters{};
    for (int p = 1; p <= 4; ++p) letters[p] = selected_[p] + 1;
    console_.assignKeys(letters);
}

}  // namespace vq
