// The generated sound samples: format, length, level and pitch. The files
// are read with SDL's WAV parser, not with the code that wrote them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace {

// Each check decodes a sample through load() into a Wav, then measures its raw 16-bit values with
// peak() and zeroCrossingHz(). The parameterised suite runs once per row of kSamples, while the
// two plain tests compare pitch between files and within one file. A failed load comes back
// without samples, and the tests assert on that before measuring, since duration and pitch would
// otherwise divide zero by zero.
const std::filesystem::path kSampleDir = VQ_SOUND_DIR;

struct Wav {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;

    // Counts one value per frame, so it holds for mono only: 1103 samples at 22050 Hz give about
    // 50 ms.
    double durationMs() const { return 1000.0 * samples.size() / spec.freq; }
};

// Fails the calling test when the file cannot be read as a WAV.
Wav load(const std::string& name)
{
    Wav wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    const auto path = (kSampleDir / name).string();
    if (SDL_LoadWAV(path.c_str(), &wav.spec, &data, &bytes) == nullptr) {
        // Records the failure without leaving the function, so the caller still gets a Wav, with
        // no samples in it.
        ADD_FAILURE() << path << ": " << SDL_GetError();
        return wav;
    }
    // The length is in bytes; the division drops an odd last byte, and the copy below takes its
    // size from the vector, so it stays inside both buffers.
    wav.samples.resize(bytes / sizeof(std::int16_t));
    std::memcpy(wav.samples.data(), data, wav.samples.size() * sizeof(std::int16_t));
    SDL_FreeWAV(data);
    return wav;
}

double peak(std::span<const std::int16_t> samples)
{
    int highest = 0;
    for (const std::int16_t s : samples) {
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        highest = std::max(highest, std::abs(static_cast<int>(s)));
    }
    return highest / 32768.0;
}

// Two sign changes per period; exact zeros (silence, rounding) do not count.
double zeroCrossingHz(std::span<const std::int16_t> samples, int rate)
{
    int crossings = 0;
    int lastSign = 0;
    for (const std::int16_t s : samples) {
        const int sign = (s > 0) - (s < 0);
        // lastSign keeps the last nonzero sign, so 5, 0, -3 counts one crossing and 5, 0, 3 none.
        if (sign != 0 && lastSign != 0 && sign != lastSign) {
            ++crossings;
        }
        if (sign != 0) {
            lastSign = sign;
        }
    }
    // One second of a 441 Hz square at 22050 Hz has 882 half periods, hence 881 crossings and a
    // result of 440.5.
    return crossings / 2.0 / (static_cast<double>(samples.size()) / rate);
}

struct Expected {
    const char* file;
    double minMs;
    double maxMs;
};

// A ramp blip must end well before the next enemy step, 170 ms at the fastest.
constexpr Expected kSamples[] = {
    {"NW.WAV", 30, 60},      {"NE.WAV", 30, 60},     {"SW.WAV", 30, 60},
    {"SE.WAV", 30, 60},      {"Point.wav", 40, 150}, {"Miss.wav", 150, 600},
    {"Over.wav", 1000, 1500},
};

void PrintTo(const Expected& expected, std::ostream* out)
{
    *out << expected.file;
}

class SampleFile : public testing::TestWithParam<Expected> {};

TEST_P(SampleFile, IsShortMonoPcmAudibleAndUnclipped)
{
    const Expected& expected = GetParam();
    const Wav wav = load(expected.file);
    ASSERT_FALSE(wav.samples.empty());

    EXPECT_EQ(wav.spec.freq, 22050);
    EXPECT_EQ(wav.spec.channels, 1);
    EXPECT_EQ(wav.spec.format, AUDIO_S16LSB);
    EXPECT_GE(wav.durationMs(), expected.minMs);
    EXPECT_LE(wav.durationMs(), expected.maxMs);
    EXPECT_GT(peak(wav.samples), 0.25) << "too quiet to hear over the mixer";
    EXPECT_LT(peak(wav.samples), 0.95) << "at or near full scale";
}

INSTANTIATE_TEST_SUITE_P(Generated, SampleFile, testing::ValuesIn(kSamples),
                         [](const testing::TestParamInfo<Expected>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // Point.wav becomes Point_wav.
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(SampleFiles, RampsHaveClearlyDistinctBuzzerPitches)
{
    std::vector<double> pitches;
    for (const char* file : {"NW.WAV", "NE.WAV", "SW.WAV", "SE.WAV"}) {
        const Wav wav = load(file);
        ASSERT_FALSE(wav.samples.empty());
        const double hz = zeroCrossingHz(wav.samples, wav.spec.freq);
        EXPECT_GT(hz, 400) << file;
        EXPECT_LT(hz, 4000) << file;
        pitches.push_back(hz);
    }
    // Once sorted, comparing neighbours is enough: pitches further apart differ by even more.
    std::sort(pitches.begin(), pitches.end());
    for (std::size_t i = 1; i < pitches.size(); ++i) {
        // At least a whole tone apart, so that no two ramps sound alike.
        EXPECT_GT(pitches[i] / pitches[i - 1], 1.12) << pitches[i - 1] << " Hz vs " << pitches[i] << " Hz";
    }
}

TEST(SampleFiles, GameOverFalls)
{
    const Wav wav = load("Over.wav");
    ASSERT_FALSE(wav.samples.empty());
    // A view into wav.samples, so wav must outlive it.
    const std::span<const std::int16_t> all(wav.samples);
    const std::size_t quarter = all.size() / 4;
    const double opening = zeroCrossingHz(all.first(quarter), wav.spec.freq);
    const double ending = zeroCrossingHz(all.last(quarter), wav.spec.freq);
    EXPECT_GT(opening, ending * 1.5) << opening << " Hz at the start, " << ending << " Hz at the end";
}

}  // namespace
