#pragma once
// The sound library the game uses: the backend in a sound module, loaded
// only when sound is first wanted, so that neither the start of the program
// nor a game without sound pays for the backend's libraries. A module that
// is missing or will not load counts as a missing audio device: the game
// runs silently, and the samples still load.

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "sound/module/silent_sound_library.h"

namespace vq {

class ModuleSoundLibrary final : public SoundLibrary {
public:
    // `sdlGate`: the game's lock for SDL's subsystems and hints, shared with
    // the pad module; it must outlive this library.
    ModuleSoundLibrary(std::filesystem::path module, std::recursive_mutex& sdlGate);
    ModuleSoundLibrary(const ModuleSoundLibrary&) = delete;
    ModuleSoundLibrary& operator=(const ModuleSoundLibrary&) = delete;
    ~ModuleSoundLibrary() override;

    // Starts loading the module on a thread of its own, so that init finds
    // it ready; init loads it itself otherwise. Later calls do nothing.
    void prepare();
    // Whether the samples play through the module (after init).
    bool fromModule() const { return backend_ != nullptr && backend_ == module_.get(); }

    // The first init decides between the module and silence, for the rest
    // of the run.
    bool init(int mixRate, int maxChannels, unsigned flags) override;
    bool setOutput(int outputType) override;
    SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) override;
    int playSound(int channel, SampleHandle sample) override;
    bool stopSound(int channel) override;
    void freeSample(SampleHandle sample) override;
    void close() override;
    void eventEnded() override;

private:
    std::filesystem::path path_;
    std::recursive_mutex& sdlGate_;
    std::future<std::unique_ptr<SoundLibrary>> pending_;
    bool prepared_ = false;
    std::unique_ptr<SoundLibrary> module_;
    SilentSoundLibrary silent_;
    SoundLibrary* backend_ = nullptr;  // null until the first init
};

}  // namespace vq
