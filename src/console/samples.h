#pragma once
// The seven sound samples and their files in the SOUND folder beside the
// program: the one list the console, the sample generator and the tests use.

#include <array>
#include <string_view>

namespace vq {

enum class Sample { NW, NE, SW, SE, Point, Miss, Over };

// Indexed by Sample.
inline constexpr std::array<std::string_view, 7> kSampleFiles = {"NW.WAV",    "NE.WAV",   "SW.WAV",  "SE.WAV",
                                                                 "Point.wav", "Miss.wav", "Over.wav"};

inline constexpr std::string_view sampleFile(Sample s) { return kSampleFiles[static_cast<int>(s)]; }

}  // namespace vq
