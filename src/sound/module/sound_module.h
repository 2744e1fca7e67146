#pragma once
// The entry point of a sound module: a shared library of ours that carries a
// sound library backend, so that the game loads the backend's libraries
// only when the player asks for sound.

#include <mutex>

#include "console/host.h"

namespace vq {

// Raised whenever SoundLibrary changes, so that a module from another build
// refuses to start instead of calling through a different table.
inline constexpr int kSoundModuleVersion = 3;

// The SDL2_mixer module, in a folder of its own beside the game program: a
// shared object right under a lib folder would have the package run
// ldconfig for it, which a private module does not need.
inline constexpr const char* kSoundModuleFile = "modules/vq-sound-sdl.so";

inline constexpr const char* kSoundModuleEntry = "vq_sound_module_create";
// `sdlGate` is the game's one lock around SDL's start and end of subsystems
// and its hints, which SDL 2 does not guard and the pad module calls too; it
// must outlive the library. Returns a new library owned by the caller, or
// null when `version` is not the module's own.
using SoundModuleEntry = SoundLibrary* (*)(int version, std::recursive_mutex* sdlGate);

}  // namespace vq
