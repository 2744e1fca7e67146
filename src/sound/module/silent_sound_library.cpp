/*
 * Answers the sound calls without playing anything. Between init and close, loadSample hands out
 * handles for files that isWave accepts after walking their chunk headers. The sample data itself
 * is not read.
 */
#include "sound/module/silent_sound_library.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace vq {

namespace {

std::uint32_t littleEndian32(const char* bytes) {
    // Built from the last byte down: hex 24 08 00 00 gives 0x824, or 2084. The unsigned cast keeps
    // bytes from 0x80 up from being sign-extended over the others.
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace

bool SilentSoundLibrary::isWave(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> head{};
    if (!in.read(head.data(), head.size())) return false;
    if (std::memcmp(head.data(), "RIFF", 4) != 0 || std::memcmp(head.data() + 8, "WAVE", 4) != 0) return false;
    bool format = false;
    // A handful of chunks at most come before the data in any sane file.
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<char, 8> chunk{};
        if (!in.read(chunk.data(), chunk.size())) return false;
        const std::uint32_t size = littleEndian32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            if (size < 16) return false;
            format = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // The format must come first: a data chunk met before it fails the file.
            return format;
        }
        in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
    }
    return false;
}

bool SilentSoundLibrary::init(int /*mixRate*/, int /*maxChannels*/, unsigned /*flags*/) {
    open_ = true;
    return true;
}

bool SilentSoundLibrary::setOutput(int /*outputType*/) { return true; }

SampleHandle SilentSoundLibrary::loadSample(int /*slot*/, const std::string& file, unsigned /*mode*/, int /*offset*/) {
    if (!open_ || !isWave(file)) return 0;
    // Counted up before it is returned, so the first handle is 1 and 0 is left for failure; close
    // does not reset the count.
    return ++lastHandle_;
}

int SilentSoundLibrary::playSound(int /*channel*/, SampleHandle /*sample*/) { return -1; }

bool SilentSoundLibrary::stopSound(int channel) { return open_ && (channel == kAllChannels || channel >= 0); }

void SilentSoundLibrary::freeSample(SampleHandle /*sample*/) {}

void SilentSoundLibrary::close() { open_ = false; }

}  // namespace vq
