#pragma once
// The sound samples and their files in the SOUND folder beside the program:
// the one list the console, the sample generator and the tests use. The list
// itself is samples.list, which the build turns into sample_list.h.

#include <string_view>

#include "console/sample_list.h"

namespace vq {

inline constexpr std::string_view sampleFile(Sample s) { return kSampleFiles[static_cast<int>(s)]; }

}  // namespace vq
