#include "shell/held_keys.h"

#include <algorithm>

namespace vq {

HeldKeys::HeldKeys(std::function<void(std::uint16_t)> press, std::function<void(std::uint16_t)> release,
                   bool pairedRepeats)
    : press_(std::move(press)), release_(std::move(release)), pairedRepeats_(pairedRepeats) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kPairWindowMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { flush(); });
}

void HeldKeys::keyDown(std::uint16_t key, unsigned long time) {
    if (pending_ && pending_->key == key && pending_->time == time) {
        // The second half of an auto-repeat pair: the key never went up.
        pending_.reset();
        timer_.stop();
    } else {
        flush();
    }
    if (key != 0 && std::find(down_.begin(), down_.end(), key) == down_.end()) down_.push_back(key);
    press_(key);
}

void HeldKeys::keyUp(std::uint16_t key, unsigned long time, bool knownRepeat) {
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
    const std::uint16_t key = pending_->key;
    pending_.reset();
    timer_.stop();
    deliverRelease(key);
}

void HeldKeys::letGoAll() {
    flush();
    const std::vector<std::uint16_t> keys = std::move(down_);
    down_.clear();
    for (std::uint16_t key : keys) release_(key);
}

void HeldKeys::deliverRelease(std::uint16_t key) {
    std::erase(down_, key);
    release_(key);
}

}  // namespace vq
