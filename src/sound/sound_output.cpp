// The console's side of the sound: start-up at PLAY, playing and silencing,
// and the release when the console window closes.

#include "console/console.h"

namespace vq {

namespace {
constexpr int kMixRate = 22050;
constexpr int kChannels = 64;
}  // namespace

std::filesystem::path Console::soundFile(const char* name) const { return programDir_ / "SOUND" / name; }

bool Console::startSound(int outputType) {
    sound_.init(kMixRate, kChannels, 0);
    sound_.setOutput(outputType);
    auto load = [this](const char* name) { return sound_.loadSample(kAnyFreeSlot, soundFile(name).string(), kMode2D, 0); };
    SampleNW = load("NW.WAV");
    SampleNE = load("NE.WAV");
    SampleSW = load("SW.WAV");
    SampleSE = load("SE.WAV");
    SamplePoint = load("Point.wav");
    SampleMiss = load("Miss.wav");
    SampleOver = load("Over.wav");
    return SampleNW != 0;
}

void Console::Suona(SampleHandle sample) {
    if (SoundOn) sound_.playSound(kAnyFreeChannel, sample);
}

void Console::Silenzio() {
    if (SoundOn) sound_.stopSound(kAllChannels);
}

void Console::releaseSound() {
    for (SampleHandle s : {SampleNW, SampleNE, SampleSW, SampleSE, SampleMiss, SampleOver, SamplePoint})
        sound_.freeSample(s);
    sound_.close();
}

}  // namespace vq
