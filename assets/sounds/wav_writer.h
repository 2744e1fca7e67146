#pragma once
// Writes sample data as an uncompressed WAV file: 16-bit PCM, one channel.

#include <cstdint>
#include <filesystem>
#include <span>

namespace vq::wav {

// Returns false when the file cannot be written.
bool writeMono16(const std::filesystem::path& file, int sampleRate,
                 std::span<const std::int16_t> samples);

}  // namespace vq::wav
