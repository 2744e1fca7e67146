/*
 * A release waits in pending_, which holds one at most, until a matching keyDown drops it or
 * flush, called by the timer or a later event, hands it on. Presses go out at once, repeats
 * included.
 */
#include "shell/held_keys.h"

#include <algorithm>

namespace vq {

HeldKeys::HeldKeys(std::function<void(KeyLetter)> press, std::function<void(KeyLetter)> release,
                   bool pairedRepeats)
    : press_(std::move(press)), release_(std::move(release)), pairedRepeats_(pairedRepeats) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kPairWindowMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { flush(); });
}

void HeldKeys::keyDown(KeyLetter key, unsigned long time) {
    // Release and press both at time 500: only the press goes out. Press at 501: the release goes
    // first.
    if (pending_ && pending_->key == key && pending_->time == time) {
        // The second half of an auto-repeat pair: the key never went up.
        pending_.reset();
        timer_.stop();
    } else {
        flush();
    }
    if (key.isLetter() && std::find(down_.begin(), down_.end(), key) == down_.end()) down_.push_back(key);
    press_(key);
}

void HeldKeys::keyUp(KeyLetter key, unsigned long time, bool knownRepeat) {
    flush();
    if (knownRepeat) return;
    if (!pairedRepeats_) {
        deliverRelease(key);
        return;
    }
    pending_ = Release{key, time};
    timer_.start();
}

void HeldKeys::flush() {
    if (!pending_) return;
    // Cleared before the callback, so a nested flush finds nothing to send twice.
    const KeyLetter key = pending_->key;
    pending_.reset();
    timer_.stop();
    deliverRelease(key);
}

void HeldKeys::letGoAll() {
    flush();
    // Taken out first, so that a callback changing down_ cannot disturb the loop.
    const std::vector<KeyLetter> keys = std::move(down_);
    down_.clear();
    for (KeyLetter key : keys) release_(key);
}

void HeldKeys::deliverRelease(KeyLetter key) {
    std::erase(down_, key);
    release_(key);
}

}  // namespace vq
