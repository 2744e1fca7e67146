#pragma once
// Starts the pads once a game controller is plugged in: at PLAY if one is
// there, else as soon as one is. Until then the game has no SDL in memory
// for pads. The input device folder is watched through inotify on Qt's
// event loop, which wakes the program only when that folder changes (a
// device plugged in or out, its permissions set); without the folder (a
// container) nothing is watched. Once the pads are started, their module
// watches the devices itself and this watch ends.

#include <QObject>
#include <filesystem>
#include <functional>

class QSocketNotifier;

namespace vq {

class PadPlugWatch final : public QObject {
public:
    // `root`: the root of the file system (pad/module/pad_presence.h).
    // `start`: called once, on this thread, when a controller is there.
    PadPlugWatch(std::filesystem::path root, std::function<void()> start);
    PadPlugWatch(const PadPlugWatch&) = delete;
    PadPlugWatch& operator=(const PadPlugWatch&) = delete;
    ~PadPlugWatch() override;

    // Looks now, and from now on whenever the device folder changes, until
    // a controller is there. Later calls do nothing.
    void arm();
    bool watching() const { return notifier_ != nullptr; }
    bool started() const { return started_; }

private:
    void look();
    void stopWatching();

    std::filesystem::path root_;
    std::function<void()> start_;
    bool armed_ = false;
    bool started_ = false;
    int inotify_ = -1;
    QSocketNotifier* notifier_ = nullptr;  // a child
};

}  // namespace vq
