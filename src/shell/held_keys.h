#pragma once
// Turns the console window's key events into the presses and releases the
// player really made. X11 reports a held key's auto-repeat as a release and
// a press of the same key with the same server time, and the toolkit does
// not always recognise the pair: there a release is held back for a moment
// and dropped when the press of the pair follows. Where repeats come marked
// (Wayland), a release is handed on at once. The keys seen going down are
// remembered, so that losing the keyboard can let go of them.

#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "console/key_letter.h"

namespace vq {

class HeldKeys {
public:
    // How long a release waits for the press of an auto-repeat pair. The pair
    // leaves the X server together; this only covers the gap in delivery.
    static constexpr int kPairWindowMs = 30;

    // `press` and `release` receive the real events, in the order they came.
    // `pairedRepeats`: whether releases wait for a repeat's press.
    HeldKeys(std::function<void(KeyLetter)> press, std::function<void(KeyLetter)> release,
             bool pairedRepeats = true);

    void keyDown(KeyLetter key, unsigned long time);
    // `knownRepeat`: the toolkit itself saw that the release is a repeat's.
    void keyUp(KeyLetter key, unsigned long time, bool knownRepeat);

    // Hands on a held-back release now; before any other input, so that the
    // order of the player's actions is kept.
    void flush();
    // The window lost the keyboard: every key still down is let go.
    void letGoAll();

private:
    struct Release {
        KeyLetter key;
        unsigned long time;
    };

    void deliverRelease(KeyLetter key);

    std::function<void(KeyLetter)> press_, release_;
    std::optional<Release> pending_;
    std::vector<KeyLetter> down_;
    QTimer timer_;
    bool pairedRepeats_;
};

}  // namespace vq
