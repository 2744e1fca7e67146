#pragma once
// The sound library over SDL2_mixer: the desktop's default audio output,
// or silence when there is no usable audio device.

#include <map>

#include "console/host.h"

struct Mix_Chunk;

namespace vq {

class SdlSoundLibrary final : public SoundLibrary {
public:
    SdlSoundLibrary() = default;
    SdlSoundLibrary(const SdlSoundLibrary&) = delete;
    SdlSoundLibrary& operator=(const SdlSoundLibrary&) = delete;
    ~SdlSoundLibrary() override;

    // Opens the default audio output. Without a usable device it opens SDL's
    // silent "dummy" output instead, so samples still load and plays are
    // silent; returns false only when not even that opens.
    bool init(int mixRate, int maxChannels, unsigned flags) override;
    bool setOutput(int outputType) override;
    // Returns 0 also before init: converting a sample needs the output format.
    SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) override;
    // Returns the channel used, or -1 when nothing was played.
    int playSound(int channel, SampleHandle sample) override;
    bool stopSound(int channel) override;
    void freeSample(SampleHandle sample) override;
    void close() override;

private:
    bool open_ = false;
    bool silentFallback_ = false;
    SampleHandle lastHandle_ = 0;  // handles are never reused, so a stale one stays unknown
    std::map<SampleHandle, Mix_Chunk*> samples_;
};

}  // namespace vq
