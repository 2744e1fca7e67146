// The SDL sound library against SDL's "disk" audio driver, which writes the
// mixed output to a file instead of a device, and against devices that
// cannot be opened.

#include "sound/sdl/sdl_sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "disk_output.h"

namespace {

using namespace soundtest;
using vq::SdlSoundLibrary;

class SdlSoundLibraryOnDisk : public testing::Test {
protected:
    void TearDown() override
    {
        library.close();
        fs::remove(tone);
    }

    DiskOutput output;
    fs::path tone = writeLongTone();
    SdlSoundLibrary library;
};

TEST_F(SdlSoundLibraryOnDisk, PlayIsHeardUntilEveryChannelIsStopped)
{
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    EXPECT_TRUE(library.setOutput(1));
    EXPECT_TRUE(library.setOutput(2));
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    EXPECT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);  // the raw file is read as native 16-bit

    const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);
    EXPECT_TRUE(output.silentFromNowOn()) << "sound before any play";

    const std::uintmax_t beforePlay = output.size();
    EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0);
    ASSERT_TRUE(output.waitForSound(beforePlay));

    EXPECT_TRUE(library.stopSound(vq::kAllChannels));
    EXPECT_TRUE(output.silentFromNowOn()) << "the tone went on after stopping every channel";
}

TEST_F(SdlSoundLibraryOnDisk, SamplesOverlapOnFreeChannelsAndExtraPlaysAreDropped)
{
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);

    for (int i = 0; i < kChannels; ++i) {
        EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0) << "play " << i;
    }
    EXPECT_EQ(Mix_Playing(-1), kChannels);
    EXPECT_EQ(library.playSound(vq::kAnyFreeChannel, handle), -1);
    EXPECT_EQ(Mix_Playing(-1), kChannels);

    library.stopSound(vq::kAllChannels);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlSoundLibraryOnDisk, PlayingWithoutALoadedSampleIsASilentNoOp)
{
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle freed = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(freed, 0u);
    library.freeSample(freed);

    for (const vq::SampleHandle handle : {vq::SampleHandle{0}, freed, freed + 1000}) {
        EXPECT_EQ(library.playSound(vq::kAnyFreeChannel, handle), -1) << "handle " << handle;
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(output.silentFromNowOn());
}

TEST_F(SdlSoundLibraryOnDisk, ReleasingTwiceIsHarmlessAndLeavesAudioClosed)
{
    SdlSoundLibrary neverOpened;
    neverOpened.freeSample(0);
    neverOpened.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);
    library.playSound(vq::kAnyFreeChannel, handle);
    library.freeSample(handle);
    EXPECT_EQ(Mix_Playing(-1), 0) << "a freed sample must not keep playing";
    library.freeSample(handle);
    library.freeSample(0);
    library.close();
    library.close();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    // Everything was released, so the library opens again from scratch.
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    EXPECT_NE(library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0), 0u);
}

TEST_F(SdlSoundLibraryOnDisk, UnloadableFilesGiveNoHandle)
{
    EXPECT_EQ(library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0), 0u) << "before init";

    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const fs::path notWav = tempPath("not.wav");
    std::ofstream(notWav) << "plain text, not a RIFF file";
    for (const fs::path& file : {tempPath("missing.wav"), notWav}) {
        EXPECT_EQ(library.loadSample(vq::kAnyFreeSlot, file, vq::kMode2D, 0), 0u) << file;
    }
    fs::remove(notWav);
}

TEST_F(SdlSoundLibraryOnDisk, LeavesTerminationSignalsToTheProgram)
{
    // SDL would take over only signals still at their default action.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

struct UnusableDevice {
    const char* name;
    const char* driver;
    const char* file;  // for the disk driver
};

// A driver that does not exist fails SDL's audio start; a disk "device" in a
// missing folder starts it but fails to open, as a busy device does.
constexpr UnusableDevice kUnusableDevices[] = {
    {"UnknownDriver", "no-such-driver", ""},
    {"DeviceThatCannotOpen", "disk", "/nonexistent-folder/out.raw"},
};

void PrintTo(const UnusableDevice& device, std::ostream* out)
{
    *out << device.name;
}

class SdlSoundLibraryWithoutDevice : public testing::TestWithParam<UnusableDevice> {};

TEST_P(SdlSoundLibraryWithoutDevice, StillLoadsSamplesAndPlaysSilently)
{
    const fs::path tone = writeLongTone();
    setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
    setenv("SDL_DISKAUDIOFILE", GetParam().file, 1);
    {
        SdlSoundLibrary library;
        EXPECT_TRUE(library.init(kRate, kChannels, 0));
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
        const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
        EXPECT_NE(handle, 0u);
        library.playSound(vq::kAnyFreeChannel, handle);
        EXPECT_TRUE(library.stopSound(vq::kAllChannels));
    }

    // The silent fallback ends with the library: a later start tries the
    // configured driver again.
    DiskOutput output;
    SdlSoundLibrary library;
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    library.close();
    fs::remove(tone);
}

INSTANTIATE_TEST_SUITE_P(Fallback, SdlSoundLibraryWithoutDevice, testing::ValuesIn(kUnusableDevices),
                         [](const testing::TestParamInfo<UnusableDevice>& info) { return std::string(info.param.name); });

}  // namespace
