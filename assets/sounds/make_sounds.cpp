// Synthesises the game's seven sound samples and writes them as WAV files
// into the folder given as the only argument. The character is that of a
// small LCD hand-held's piezo buzzer: square-ish tones, short envelopes, dry.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "console/samples.h"
#include "wav_writer.h"

namespace {

constexpr int kRate = 22050;
// Half of full scale leaves room for a few samples to overlap before the
// mixer has to clip.
constexpr double kLevel = 0.5;

using Signal = std::vector<double>;  // -1..1

int frames(double ms)
{
    return static_cast<int>(std::lround(ms * kRate / 1000.0));
}

// Rises and falls linearly so that no tone starts or ends with a click.
double envelope(int i, int n, int attack, int release)
{
    return std::min({1.0, static_cast<double>(i) / attack, static_cast<double>(n - i) / release});
}

// A buzzer's square-ish tone. Squaring off a sine with tanh keeps the upper
// harmonics moderate, so high notes do not alias into a rasp at 22050 Hz.
void tone(Signal& out, double hz, double ms, double releaseMs = 8.0)
{
    constexpr double kHardness = 4.0;
    const int n = frames(ms);
    for (int i = 0; i < n; ++i) {
        const double wave = std::tanh(kHardness * std::sin(2 * std::numbers::pi * hz * i / kRate));
        out.push_back(kLevel * envelope(i, n, frames(1.0), frames(releaseMs)) * wave /
                      std::tanh(kHardness));
    }
}

void rest(Signal& out, double ms)
{
    out.insert(out.end(), frames(ms), 0.0);
}

// Two plain square waves a few hertz apart: their beating gives the rattle
// of an overdriven buzzer.
void buzz(Signal& out, double hz, double beatHz, double ms)
{
    const int n = frames(ms);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto square = [t](double f) { return std::fmod(t * f, 1.0) < 0.5 ? 1.0 : -1.0; };
        out.push_back(kLevel * envelope(i, n, frames(2.0), frames(30.0)) *
                      (square(hz) + square(hz + beatHz)) / 2);
    }
}

// An enemy step can come every 170 ms, so a ramp's blip stays well shorter.
Signal rampBlip(double hz)
{
    Signal s;
    tone(s, hz, 45);
    return s;
}

Signal point()
{
    Signal s;
    tone(s, 2093, 35, 4);
    tone(s, 2637, 55);
    return s;
}

Signal miss()
{
    Signal s;
    buzz(s, 147, 9, 350);
    return s;
}

Signal over()
{
    Signal s;
    for (const double hz : {1319.0, 1047.0, 880.0, 698.0}) {
        tone(s, hz, 150);
        rest(s, 50);
    }
    tone(s, 440, 400, 80);
    return s;
}

std::vector<std::int16_t> toPcm(const Signal& signal)
{
    std::vector<std::int16_t> pcm;
    pcm.reserve(signal.size());
    for (const double v : signal) {
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    }
    return pcm;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    // Each ramp has its own pitch, so the player hears where an enemy moved:
    // the upper ramps sound higher than the lower ones.
    using vq::Sample;
    const std::pair<Sample, Signal> samples[] = {
        {Sample::NW, rampBlip(1568)}, {Sample::NE, rampBlip(1319)}, {Sample::SW, rampBlip(1047)},
        {Sample::SE, rampBlip(880)},  {Sample::Point, point()},     {Sample::Miss, miss()},
        {Sample::Over, over()},
    };
    for (const auto& [sample, signal] : samples) {
        const std::string_view name = vq::sampleFile(sample);
        if (!vq::wav::writeMono16(folder / name, kRate, toPcm(signal))) {
            std::cerr << "cannot write " << (folder / name).string() << '\n';
            return 1;
        }
    }
    return 0;
}
