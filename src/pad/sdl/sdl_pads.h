#pragma once
// The machine's gamepads through SDL2's game controllers, on a thread of
// their own: every pad SDL has a mapping for (its database, and the user's
// own in SDL_GAMECONTROLLERCONFIG), taken as it is plugged in and let go as
// it goes, its buttons reported to a listener.
//
// The thread sleeps until something happens, never in a timed loop: SDL's
// own wait, without a video subsystem, polls every millisecond. It wakes
// when the input device folder (/dev/input) changes, when an open pad's
// device file has input (a file of its own on the same device: the kernel
// gives every reader each event), and when another thread of the process
// posts an SDL event (a virtual pad attached or detached). Then SDL reads
// the devices and the thread hands on what they said. With no pad it never
// wakes; with pads it wakes as often as they report. Only a pad without a
// device file (SDL's virtual pads) is also read every kFilelessEvery.
//
// SDL 2 guards neither the start and end of its subsystems nor its hints
// against two threads at once, and the sound module starts SDL on a thread
// of its own: every such call here is made holding the game's lock for them.
//
// SDL is told (unless the environment says otherwise) to find pads by the
// device folder itself rather than through udev, whose news can come after
// the folder's, and to read pads through the kernel's input devices rather
// than its own HID drivers, some of which report hundreds of times a second.

#include <atomic>
#include <bitset>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pad/module/pad_module.h"

union SDL_Event;
struct _SDL_GameController;

namespace vq {

class SdlPads final : public PadWatch {
public:
    // A trigger counts as pressed past half its travel, and as released
    // once back under a quarter, so that a trigger held near the middle
    // does not chatter.
    static constexpr int kTriggerDown = 16384;
    static constexpr int kTriggerUp = 8192;
    // A second look this long after the device folder changed: SDL watches
    // the folder too, and its news of the change may come a moment after ours.
    static constexpr std::chrono::milliseconds kSettle{20};
    static constexpr std::chrono::milliseconds kFilelessEvery{10};

    // Starts the thread; `sdlGate` is the lock for SDL's subsystems and
    // hints, `inputDir` the folder of the input devices.
    SdlPads(PadListener& listener, std::recursive_mutex& sdlGate, std::string inputDir = "/dev/input");
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads() override;

    // Why a line of SDL_GAMECONTROLLERCONFIG is no mapping SDL could use, or
    // nothing when it is one. SDL itself takes almost any text.
    static std::optional<std::string> mappingProblem(std::string_view line);

private:
    struct Pad {
        int id;  // SDL's instance number: the listener's pad number
        _SDL_GameController* controller;
        int file = -1;  // our own reader of its device file, or -1
        std::bitset<32> held;
    };

    void run();
    bool start();
    void stop();
    void addUserMappings(const std::string& config);
    void wake();
    bool wait();
    void readDevices();
    void handle(const SDL_Event& event);
    void takeNewPads();
    void take(int index);
    void button(Pad& pad, std::optional<PadButton> button, bool down);
    void letGo(std::vector<Pad>::iterator pad);
    Pad* find(int id);

    static int posted(void* self, SDL_Event* event);

    PadListener& listener_;
    std::recursive_mutex& sdlGate_;
    std::string inputDir_;
    int wakeFile_ = -1;   // an eventfd: stop, or a post of another thread
    int folderWatch_ = -1;  // inotify on the device folder, or -1
    std::vector<Pad> pads_;
    std::set<int> ignored_;          // instances without a usable mapping
    std::set<std::string> reported_;  // the pads already named to the player
    std::optional<std::chrono::steady_clock::time_point> settleAt_;
    std::atomic<bool> stopping_{false};
    std::thread::id threadId_;
    std::thread thread_;
};

}  // namespace vq
