#include "wav_writer.h"

#include <fstream>

namespace vq::wav {
namespace {

// WAV is little-endian whatever the host is, so every field goes out byte by byte.
void put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

bool writeMono16(const std::filesystem::path& file, int sampleRate,
                 std::span<const std::int16_t> samples)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    constexpr std::uint32_t kBytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);

    out.write("RIFF", 4);
    put(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put(out, 16, 4);                       // size of the format chunk
    put(out, 1, 2);                        // PCM
    put(out, 1, 2);                        // channels
    put(out, rate, 4);
    put(out, rate * kBytesPerSample, 4);   // bytes per second
    put(out, kBytesPerSample, 2);          // bytes per frame
    put(out, 16, 2);                       // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (const std::int16_t sample : samples) {
        put(out, static_cast<std::uint16_t>(sample), 2);
    }
    return static_cast<bool>(out.flush());
}

}  // namespace vq::wav
