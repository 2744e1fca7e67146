// SDL's game controllers as a pad module: the one symbol the game looks up.

#include <type_traits>

#include "pad/module/pad_module.h"
#include "pad/sdl/sdl_pads.h"

extern "C" __attribute__((visibility("default"))) vq::PadWatch* vq_pad_module_start(int version,
                                                                                    vq::PadListener* listener,
                                                                                    std::recursive_mutex* sdlGate) {
    static_assert(std::is_same_v<decltype(&vq_pad_module_start), vq::PadModuleEntry>);
    if (version != vq::kPadModuleVersion || listener == nullptr || sdlGate == nullptr) return nullptr;
    return new vq::SdlPads(*listener, *sdlGate);
}
