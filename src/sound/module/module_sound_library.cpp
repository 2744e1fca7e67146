#include "sound/module/module_sound_library.h"

#include <dlfcn.h>

#include "sound/module/sound_module.h"

namespace vq {

namespace {

std::unique_ptr<SoundLibrary> loadModule(const std::filesystem::path& path, std::recursive_mutex& sdlGate) {
    // Bound at once, so that a missing symbol shows here and not in a game.
    // Never unloaded: the audio libraries keep threads and exit handlers.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    const auto entry = reinterpret_cast<SoundModuleEntry>(dlsym(handle, kSoundModuleEntry));
    if (entry == nullptr) return nullptr;
    return std::unique_ptr<SoundLibrary>(entry(kSoundModuleVersion, &sdlGate));
}

}  // namespace

ModuleSoundLibrary::ModuleSoundLibrary(std::filesystem::path module, std::recursive_mutex& sdlGate)
    : path_(std::move(module)), sdlGate_(sdlGate) {}

ModuleSoundLibrary::~ModuleSoundLibrary() {
    if (pending_.valid()) pending_.wait();
}

void ModuleSoundLibrary::prepare() {
    if (prepared_) return;
    prepared_ = true;
    pending_ = std::async(std::launch::async, loadModule, path_, std::ref(sdlGate_));
}

bool ModuleSoundLibrary::init(int mixRate, int maxChannels, unsigned flags) {
    if (backend_ == nullptr) {
        prepare();
        module_ = pending_.get();
        backend_ = module_ ? module_.get() : static_cast<SoundLibrary*>(&silent_);
    }
    return backend_->init(mixRate, maxChannels, flags);
}

bool ModuleSoundLibrary::setOutput(int outputType) { return backend_ != nullptr && backend_->setOutput(outputType); }

SampleHandle ModuleSoundLibrary::loadSample(int slot, const std::string& file, unsigned mode, int offset) {
    return backend_ != nullptr ? backend_->loadSample(slot, file, mode, offset) : 0;
}

int ModuleSoundLibrary::playSound(int channel, SampleHandle sample) {
    return backend_ != nullptr ? backend_->playSound(channel, sample) : -1;
}

bool ModuleSoundLibrary::stopSound(int channel) { return backend_ != nullptr && backend_->stopSound(channel); }

void ModuleSoundLibrary::freeSample(SampleHandle sample) {
    if (backend_ != nullptr) backend_->freeSample(sample);
}

void ModuleSoundLibrary::close() {
    if (backend_ != nullptr) backend_->close();
}

void ModuleSoundLibrary::eventEnded() {
    if (backend_ != nullptr) backend_->eventEnded();
}

}  // namespace vq
