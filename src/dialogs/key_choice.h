#pragma once
// What the keys dialog decides: the four letter lists, which labels show a
// clash, whether ACCEPT may be pressed, and what ACCEPT hands the console.
// The Qt keys dialog only shows it.


#include "console/console.h"

namespace vq {

class KeyChoice {
public:
    explicit KeyChoice(Console& console) : console_(console) {}

    // Shows the letters in use; no clash check, as nothing was changed yet.
    void FormCreate();
    // The player picked item `item` (0 = A .. 25 = Z) in list `position`.
    void CB_Change(int position, int item);
    bool ControllaTasti();
    // Stores and applies the four letters; the caller then enables the
    // console window and hides the dialog, whatever the writes did.
    void Puls_AcceptClick();

    KeyLetter selected(int position) const { return selected_[position]; }  // none: nothing
    bool red(int position) const { return red_[position]; }
    bool acceptEnabled() const { return acceptEnabled_; }

private:
    Console& console_;
    ByPosition<KeyLetter> selected_;
    ByPosition<bool> red_;
    bool acceptEnabled_ = true;
};

}  // namespace vq
