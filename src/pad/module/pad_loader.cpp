#include "pad/module/pad_loader.h"

#include <dlfcn.h>

namespace vq {

namespace {

PadWatch* loadAndStart(const std::filesystem::path& path, PadListener& listener, std::recursive_mutex& sdlGate) {
    // Bound at once, so that a missing symbol shows here and not later.
    // Never unloaded, like the sound module: SDL keeps exit handlers.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    const auto entry = reinterpret_cast<PadModuleEntry>(dlsym(handle, kPadModuleEntry));
    return entry != nullptr ? entry(kPadModuleVersion, &listener, &sdlGate) : nullptr;
}

}  // namespace

PadLoader::PadLoader(std::filesystem::path module, std::recursive_mutex& sdlGate)
    : path_(std::move(module)), sdlGate_(sdlGate) {}

PadLoader::~PadLoader() {
    finishStart();
    watch_.reset();
}

void PadLoader::start(PadListener& listener) {
    if (started_) return;
    started_ = true;
    starting_ = std::async(std::launch::async, loadAndStart, path_, std::ref(listener), std::ref(sdlGate_));
}

void PadLoader::finishStart() {
    if (starting_.valid()) watch_.reset(starting_.get());
}

bool PadLoader::watching() {
    finishStart();
    return watch_ != nullptr;
}

}  // namespace vq
