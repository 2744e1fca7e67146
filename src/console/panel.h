#pragma once
// The console's screen as state: one visible flag per element (the single
// source of truth the rules read and the window paints), the picture each
// element shows, and the pads' hints. It records what changed so the window
// repaints only those rectangles.

#include <array>
#include <bitset>
#include <optional>
#include <string>

#include "console/layout.h"

namespace vq {

class Panel {
public:
    Panel();

    bool visible(El e) const { return visible_[index(e)]; }
    void setVisible(El e, bool on);
    void show(El e) { setVisible(e, true); }
    void hide(El e) { setVisible(e, false); }

    // The picture an element shows, named by the element it was made for;
    // empty means no picture. Digit places and the third miss mark show copies.
    std::optional<El> picture(El e) const { return picture_[index(e)]; }
    void setPicture(El e, std::optional<El> source);

    const std::string& hint(El e) const { return hint_[index(e)]; }
    void setHint(El e, std::string text);

    // Elements whose look changed since the last call.
    std::bitset<kElementCount> takeChanges();

private:
    std::array<bool, kElementCount> visible_{};
    std::array<std::optional<El>, kElementCount> picture_{};
    std::array<std::string, kElementCount> hint_{};
    std::bitset<kElementCount> changed_;
};

}  // namespace vq
