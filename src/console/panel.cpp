#include "console/panel.h"

namespace vq {

Panel::Panel() {
    for (int i = 0; i < kElementCount; ++i) {
        const Element& e = layout()[i];
        const auto el = static_cast<El>(i);
        if (e.depth != Depth::None) picture_[i] = el;
        hint_[i] = std::string(e.hint);
        // The frame, its buttons and the screen cover are always there; so are
        // the digit places, which go blank by losing their picture.
        visible_[i] = e.mouse != MouseRole::None || isDigitPlace(el);
    }
    changed_.set();
}

void Panel::setVisible(El e, bool on) {
    if (visible_[index(e)] == on) return;
    visible_[index(e)] = on;
    changed_.set(index(e));
}

void Panel::setPicture(El e, std::optional<El> source) {
    if (picture_[index(e)] == source) return;
    picture_[index(e)] = source;
    changed_.set(index(e));
}

void Panel::setHint(El e, std::string text) { hint_[index(e)] = std::move(text); }

std::bitset<kElementCount> Panel::takeChanges() {
    auto c = changed_;
    changed_.reset();
    return c;
}

}  // namespace vq
