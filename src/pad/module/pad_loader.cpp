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

PadLoader::PadLoader(std::filesystem::path module) : path_(std::move(module)) {}

PadLoader::~PadLoader() {
    watch_.reset();
    if (pending_.valid()) pending_.wait();
}

void PadLoader::prepare() {
    if (prepared_) return;
    prepared_ = true;
    pending_ = std::async(std::launch::async, loadModule, path_);
}

bool PadLoader::start(PadListener& listener) {
    if (started_) return watching();
    started_ = true;
    prepare();
    const PadModuleEntry entry = pending_.get();
    if (entry != nullptr) watch_.reset(entry(kPadModuleVersion, &listener));
    return watching();
}

}  // namespace vq
