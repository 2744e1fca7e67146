#pragma once
// The seven operations of the sound library the console relies on. Results
// are ignored by the console except the handle of a loaded sample.

#include <cstdint>
#include <string>

namespace vq {

using SampleHandle = std::uint32_t;  // 0: no sample

inline constexpr int kAnyFreeSlot = -1;
inline constexpr int kAnyFreeChannel = -1;
inline constexpr int kAllChannels = -3;
inline constexpr unsigned kMode2D = 0x2000;

class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;
    virtual bool init(int mixRate, int maxChannels, unsigned flags) = 0;
    virtual bool setOutput(int outputType) = 0;
    // `slot` kAnyFreeSlot picks any free slot; returns 0 when the file cannot be loaded.
    virtual SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) = 0;
    // Plays on any free channel; handle 0 or no free channel is a harmless no-op.
    virtual int playSound(int channel, SampleHandle sample) = 0;
    virtual bool stopSound(int channel) = 0;
    virtual void freeSample(SampleHandle sample) = 0;  // handle 0 is harmless
    virtual void close() = 0;                          // harmless when never initialised
};

}  // namespace vq
