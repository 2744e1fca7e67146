// The console's side of the sound: start-up at PLAY, playing and silencing,
// and the release when the console window closes.

#include "console/console.h"
#include "console/samples.h"

namespace vq {

namespace {
constexpr int kMixRate = 22050;
constexpr int kChannels = 64;
}  // namespace

bool Console::startSound(SoundMode mode) {
    sound_.init(kMixRate, kChannels, 0);
    sound_.setOutput(outputType(mode));
    // In the order of samples.list, which is the order they load in.
    for (Sample sample : kSamples)
        s_.sample(sample) =
            sound_.loadSample(kAnyFreeSlot, (programDir_ / "SOUND" / sampleFile(sample)).string(), kMode2D, 0);
    return s_.SampleNW != 0;
}

void Console::Suona(SampleHandle sample) {
    if (s_.SoundOn) sound_.playSound(kAnyFreeChannel, sample);
}

void Console::Silenzio() {
    if (s_.SoundOn) sound_.stopSound(kAllChannels);
}

void Console::releaseSound() {
    for (SampleHandle s : {s_.SampleNW, s_.SampleNE, s_.SampleSW, s_.SampleSE, s_.SampleMiss, s_.SampleOver, s_.SamplePoint})
        sound_.freeSample(s);
    sound_.close();
}

void Console::FormClose() { releaseSound(); }

}  // namespace vq
