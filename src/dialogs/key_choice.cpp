#include "dialogs/key_choice.h"

namespace vq {

void KeyChoice::FormCreate() {
    // A stored number that names no letter selects nothing.
    for (Position p : kPositions) {
        const KeyLetter stored = console_.state().KeyIndex[p];
        selected_[p] = stored.isLetter() ? stored : KeyLetter();
    }
    red_ = {};
    acceptEnabled_ = true;
}

void KeyChoice::CB_Change(Position position, KeyLetter letter) {
    selected_[position] = letter;
    if (ControllaTasti()) {
        acceptEnabled_ = false;
    } else {
        acceptEnabled_ = true;
        red_ = {};
    }
}

// Lists compare by the letter they show; two empty lists show the same.
bool KeyChoice::ControllaTasti() {
    auto sharesItsLetter = [this](Position p) {
        for (Position q : kPositions)
            if (q != p && selected_[q] == selected_[p]) return true;
        return false;
    };
    // A label is red while its list clashes with any other.
    bool clash = false;
    for (Position p : kPositions) {
        red_[p] = sharesItsLetter(p);
        clash = clash || red_[p];
    }
    return clash;
}

void KeyChoice::Puls_AcceptClick() {
    console_.assignKeys(selected_);
}

}  // namespace vq
