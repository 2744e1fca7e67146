#include "pad/module/pad_loader.h"

#include <dlfcn.h>

namespace vq {

namespace {

PadModuleEntry loadModule(const std::filesystem::path& path) {
    // Bound at once, so that a missing symbol shows here and not later.
    // Never unloaded, like the sound module: SDL keeps exit handlers.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    return reinterpret_cast<PadModuleEntry>(dlsym(handle, kPadModuleEntry));
}

}  // namespace

PadLoader::PadLoader(std::filesystem::path module, std::recursive_mutex& sdlGate)
    : path_(std::move(module)), sdlGate_(sdlGate) {}

PadLoader::~PadLoader() {
    finishStart();
    watch_.reset();
    if (module_.valid()) module_.wait();
}

void PadLoader::prepare() {
    if (module_.valid()) return;
    module_ = std::async(std::launch::async, loadModule, path_).share();
}

void PadLoader::start(PadListener& listener) {
    if (starting_.valid() || watch_) return;
    prepare();
    starting_ = std::async(std::launch::async, [module = module_, &listener, &gate = sdlGate_]() -> PadWatch* {
        const PadModuleEntry entry = module.get();
        return entry != nullptr ? entry(kPadModuleVersion, &listener, &gate) : nullptr;
    });
}

void PadLoader::finishStart() {
    if (starting_.valid()) watch_.reset(starting_.get());
}

bool PadLoader::watching() {
    finishStart();
    return watch_ != nullptr;
}

}  // namespace vq
