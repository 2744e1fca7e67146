#include "dialogs/key_choice.h"

namespace vq {

void KeyChoice::FormCreate() {
    // A stored number that names no letter selects nothing.
    for (int p = 1; p <= 4; ++p) {
        const KeyLetter stored = console_.state().KeyIndex[p];
        selected_[p] = stored.isLetter() ? stored : KeyLetter();
    }
    red_ = {};
    acceptEnabled_ = true;
}

void KeyChoice::CB_Change(int position, int item) {
    selected_[position] = KeyLetter::fromListItem(item);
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
    console_.assignKeys(selected_);
}

}  // namespace vq
