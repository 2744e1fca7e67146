#pragma once
// The sound library of a machine without a usable audio device: it starts,
// loads the samples and plays nothing. Like the real one, it loads only
// files that are there and hold sound, so a missing SOUND folder is still
// told apart from a missing device.

#include "console/host.h"

namespace vq {

class SilentSoundLibrary final : public SoundLibrary {
public:
    bool init(int mixRate, int maxChannels, unsigned flags) override;
    bool setOutput(int outputType) override;
    // A RIFF WAVE file with its format and data: the kind of file the game
    // ships. Returns 0 before init, as the real library does.
    SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) override;
    int playSound(int channel, SampleHandle sample) override;  // always -1: nothing is heard
    bool stopSound(int channel) override;
    void freeSample(SampleHandle sample) override;
    void close() override;

    // Whether `file` is a RIFF WAVE file with a format and a data chunk.
    static bool isWave(const std::string& file);

private:
    bool open_ = false;
    SampleHandle lastHandle_ = 0;  // handles are never reused, like the real library's
};

}  // namespace vq
