// The SDL2_mixer backend as a sound module: the one symbol the game looks up.

#include <type_traits>

#include "sound/module/sound_module.h"
#include "sound/sdl/sdl_sound_library.h"

extern "C" __attribute__((visibility("default"))) vq::SoundLibrary* vq_sound_module_create(
    int version, std::recursive_mutex* sdlGate) {
    static_assert(std::is_same_v<decltype(&vq_sound_module_create), vq::SoundModuleEntry>);
    if (version != vq::kSoundModuleVersion || sdlGate == nullptr) return nullptr;
    auto* library = new vq::SdlSoundLibrary;
    library->shareSdlGate(*sdlGate);
    return library;
}
