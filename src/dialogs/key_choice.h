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
    // The player picked `letter` (none: nothing) in the list of `position`.
    void CB_Change(Position position, KeyLetter letter);
    bool ControllaTasti();
    // Stores and applies the four letters; the caller then enables the
    // console window and hides the dialog, whatever the writes did.
    void Puls_AcceptClick();

    KeyLetter selected(Position position) const { return selected_[position]; }  // none: nothing
    const ByPosition<KeyLetter>& selected() const { return selected_; }
    bool red(Position position) const { return red_[position]; }
    bool acceptEnabled() const { return acceptEnabled_; }

private:
    Console& console_;
    ByPosition<KeyLetter> selected_;
    ByPosition<bool> red_;
    bool acceptEnabled_ = true;
};

}  // namespace vq
