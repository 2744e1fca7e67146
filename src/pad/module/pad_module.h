#pragma once
// The entry point of a pad module: a shared library of ours that watches
// the machine's gamepads on a thread of its own, so that the game itself
// links no SDL and starts without it.

#include <mutex>
#include <string>

#include "input/pad_buttons.h"

namespace vq {

// Told of the pads, on the module's thread: whoever listens hands the news
// on to its own thread. `pad` names a pad while it stays connected; a pad
// plugged in again gets a new number.
class PadListener {
public:
    virtual ~PadListener() = default;
    virtual void padConnected(int pad, const std::string& name) = 0;
    // Every press is followed by its release, the last ones before the pad's
    // padDisconnected when it goes with buttons held.
    virtual void padButton(int pad, PadButton button, bool down) = 0;
    virtual void padDisconnected(int pad) = 0;
    // One line for the player: a pad the module cannot use, a mapping it
    // refused. Without the program's name.
    virtual void padProblem(const std::string& line) = 0;
};

// The module at work; deleting it lets go of the pads and ends its thread.
// No listener call is made after that.
class PadWatch {
public:
    virtual ~PadWatch() = default;
};

// Raised whenever PadListener or PadButton changes, so that a module from
// another build refuses to start instead of calling through a different table.
inline constexpr int kPadModuleVersion = 1;

// SDL's game controllers, beside the sound module.
inline constexpr const char* kPadModuleFile = "modules/vq-pad-sdl.so";

inline constexpr const char* kPadModuleEntry = "vq_pad_module_start";
// Starts watching for `listener`, which must outlive the watch. `sdlGate`
// is the game's one lock around SDL's start and end of subsystems and its
// hints, which SDL 2 does not guard and the sound module calls too; it must
// outlive the watch. Returns a new watch owned by the caller, or null when
// `version` is not the module's own.
using PadModuleEntry = PadWatch* (*)(int version, PadListener* listener, std::recursive_mutex* sdlGate);

}  // namespace vq
