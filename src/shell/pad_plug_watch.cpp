#include "shell/pad_plug_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "pad/module/pad_presence.h"

namespace vq {

PadPlugWatch::PadPlugWatch(std::filesystem::path root, std::function<void()> start)
    : root_(std::move(root)), start_(std::move(start)) {}

PadPlugWatch::~PadPlugWatch() { stopWatching(); }

void PadPlugWatch::arm() {
    if (armed_) return;
    armed_ = true;
    // Watched before the first look, so that a pad plugged in between is
    // seen by the one or the other.
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ >= 0 &&
        inotify_add_watch(inotify_, inputDeviceFolder(root_).c_str(), IN_CREATE | IN_ATTRIB | IN_MOVED_TO) >= 0) {
        notifier_ = new QSocketNotifier(inotify_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char events[4096];
            while (read(inotify_, events, sizeof events) > 0) {
            }
            look();
        });
    } else {
        stopWatching();
    }
    look();
}

void PadPlugWatch::look() {
    if (started_ || !gameControllerPlugged(root_)) return;
    started_ = true;
    stopWatching();
    start_();
}

void PadPlugWatch::stopWatching() {
    if (notifier_ != nullptr) {
        // Perhaps in its own signal: gone once that has returned.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    if (inotify_ >= 0) close(inotify_);
    inotify_ = -1;
}

}  // namespace vq
