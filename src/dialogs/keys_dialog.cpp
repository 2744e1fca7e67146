/*
 * Holds four letter lists as items 0 to 25, or -1 for none, at positions 1 to 4. FormCreate()
 * loads them from the console, CB_Change() records a pick and repeats the clash check, and
 * Puls_AcceptClick() writes them back and applies them.
 */
#include "dialogs/keys_dialog.h"

#include <string>

namespace vq {

namespace {
// Letters count from 1 and items from 0: 1 gives 0, 26 gives 25, and 0 or 27 gives -1.
int itemFor(int letterIndex) { return letterIndex >= 1 && letterIndex <= 26 ? letterIndex - 1 : -1; }
}  // namespace

void KeysDialog::FormCreate() {
    for (int p = 1; p <= 4; ++p) selected_[p] = itemFor(console_.KeyIndex[p]);
    red_.fill(false);
    acceptEnabled_ = true;
}

void KeysDialog::CB_Change(int position, int item) {
    selected_[position] = item >= 0 && item < 26 ? item : -1;
    if (ControllaTasti()) {
        acceptEnabled_ = false;
    } else {
        acceptEnabled_ = true;
        for (int p = 1; p <= 4; ++p) red_[p] = false;
    }
}

// Lists compare by the letter they show; two empty lists show the same.
bool KeysDialog::ControllaTasti() {
    bool clash = false;
    for (int a = 1; a <= 3; ++a)
        for (int b = a + 1; b <= 4; ++b)
            if (selected_[a] == selected_[b]) {
                red_[a] = red_[b] = true;
                clash = true;
            }
    // Labels painted by an earlier check are cleared here once their clash is gone: if lists 1 and
    // 2 matched and 2 now matches 3, label 1 goes back to normal.
    for (int p = 1; p <= 4; ++p) {
        bool unique = true;
        for (int q = 1; q <= 4; ++q)
            if (q != p && selected_[q] == selected_[p]) unique = false;
        if (unique) red_[p] = false;
    }
    return clash;
}

void KeysDialog::Puls_AcceptClick() {
    for (int p = 1; p <= 4; ++p) {
        // An empty list (-1) is stored as 0, which itemFor() reads back as empty.
        console_.KeyIndex[p] = selected_[p] + 1;
        writeInteger(console_.settings(), "Key" + std::to_string(p), console_.KeyIndex[p]);
        console_.AssegnaWord(p, console_.KeyIndex[p]);
    }
    for (int p = 1; p <= 4; ++p) console_.setPadHint(p);
}

}  // namespace vq
