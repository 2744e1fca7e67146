#pragma once
// The entry point of a sound module: a shared library of ours that carries a
// sound library backend, so that the game loads the backend's libraries
// only when the player asks for sound.

#include "console/host.h"

namespace vq {

// Raised whenever SoundLibrary changes, so that a module from another build
// refuses to start instead of calling through a different table.
inline constexpr int kSoundModuleVersion = 1;

// The SDL2_mixer module, in a folder of its own beside the game program: a
// shared object right under a lib folder would have the package run
// ldconfig for it, which a private module does not need.
inline constexpr const char* kSoundModuleFile = "modules/vq-sound-sdl.so";

inline constexpr const char* kSoundModuleEntry = "vq_sound_module_create";
// Returns a new library owned by the caller, or null when `version` is not
// the module's own.
using SoundModuleEntry = SoundLibrary* (*)(int version);

}  // namespace vq
