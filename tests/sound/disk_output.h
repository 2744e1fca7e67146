#pragma once
// SDL's "disk" audio driver as a microphone: it writes the mixed output to a
// file instead of a device, and the tests read what was played from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "wav_writer.h"

namespace soundtest {

namespace fs = std::filesystem;

constexpr int kRate = 22050;
constexpr int kChannels = 64;
// 16 KB of output is 4096 stereo frames, about 0.19 s of audio: more than
// the mixer's chunk in flight plus the driver's stdio buffer.
constexpr std::uintmax_t kSettleBytes = 16 * 1024;

inline fs::path tempPath(const std::string& what)
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->name()) + "-" + what;
    std::replace(name.begin(), name.end(), '/', '-');  // parameterised test names
    return fs::temp_directory_path() / ("vq-sound-" + std::to_string(getpid()) + "-" + name);
}

// A tone long enough that it is still sounding whenever the test looks.
inline fs::path writeLongTone()
{
    std::vector<std::int16_t> samples(30 * kRate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 25) % 2 == 0 ? 12000 : -12000;  // 441 Hz square
    }
    const fs::path file = tempPath("tone.wav");
    EXPECT_TRUE(vq::wav::writeMono16(file, kRate, samples));
    return file;
}

inline bool silent(const std::vector<std::int16_t>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) <= 8; });
}

// The file the disk driver writes, read while it grows.
class DiskOutput {
public:
    DiskOutput() : file_(tempPath("out.raw"))
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        // The driver sleeps this many milliseconds per 512-frame chunk (about
        // 23 ms of audio): faster than real time, yet never 0, which would spin
        // and fill the disk.
        setenv("SDL_DISKAUDIODELAY", "5", 1);
    }
    ~DiskOutput() { fs::remove(file_); }

    std::uintmax_t size() const
    {
        std::error_code error;
        const auto bytes = fs::file_size(file_, error);
        return error ? 0 : bytes;
    }

    // Waits until the driver has written `bytes`; a guard against a stalled
    // driver, not a speed requirement.
    bool waitForSize(std::uintmax_t bytes) const
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (size() < bytes) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::vector<std::int16_t> read(std::uintmax_t from, std::uintmax_t to) const
    {
        std::vector<std::int16_t> samples((to - from) / sizeof(std::int16_t));
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(std::int16_t));
        return samples;
    }

    // Whether sound shows up in what is written from `from` on.
    bool waitForSound(std::uintmax_t from) const
    {
        for (std::uintmax_t end = from + kSettleBytes; end <= from + 64 * kSettleBytes; end += kSettleBytes) {
            if (!waitForSize(end)) {
                return false;
            }
            if (!silent(read(from, end))) {
                return true;
            }
        }
        return false;
    }

    // Whether the output is silent once what was mixed before now has
    // drained. A device that rests while nothing plays writes nothing more,
    // which is silent too.
    bool silentFromNowOn() const
    {
        const std::uintmax_t now = size();
        std::uintmax_t last = now;
        auto still = std::chrono::steady_clock::now();
        const auto giveUp = still + std::chrono::seconds(20);
        while (size() < now + 2 * kSettleBytes) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const auto t = std::chrono::steady_clock::now();
            if (size() != last) {
                last = size();
                still = t;
            } else if (t - still > std::chrono::milliseconds(300)) {
                break;
            }
            if (t > giveUp) {
                return false;
            }
        }
        const std::uintmax_t end = std::min(size(), now + 2 * kSettleBytes);
        return end <= now + kSettleBytes || silent(read(now + kSettleBytes, end));
    }

    // Whether nothing is written for `quiet`.
    bool stillFor(std::chrono::milliseconds quiet) const
    {
        const std::uintmax_t before = size();
        std::this_thread::sleep_for(quiet);
        return size() == before;
    }

private:
    fs::path file_;
};

}  // namespace soundtest
