#include "console/console.h"

namespace vq {

// A linear congruential generator that starts at 0 with the program and is
// never reseeded, so the same calls always draw the same numbers.
int Console::RandomInt(int n) {
    s_.RandomSeed = s_.RandomSeed * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(s_.RandomSeed) * static_cast<std::uint32_t>(n)) >> 32);
}

}  // namespace vq
