// The SDL sound library against SDL's "disk" audio driver, which writes the
// mixed output to a file instead of a device, and against devices that
// cannot be opened.

#include "sound/sdl/sdl_sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/samples.h"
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
    // The samples are made at the game's rate; the device runs at the
    // output's own, which the disk driver does not tell.
    EXPECT_EQ(rate, SdlSoundLibrary::kFallbackDeviceRate);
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

// Waits until the library's thread holds the device because nothing plays.
bool waitIdle(SdlSoundLibrary& library)
{
    for (int i = 0; i < 2000 && !library.idle(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return library.idle();
}

TEST_F(SdlSoundLibraryOnDisk, DeviceRestsWhileSilentAndWakesForAPlay)
{
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(waitIdle(library)) << "round " << round;
        // A device that kept mixing silence would write a buffer every 5 ms.
        EXPECT_TRUE(output.stillFor(std::chrono::milliseconds(300))) << "round " << round;
        const std::uintmax_t beforePlay = output.size();
        EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0);
        EXPECT_TRUE(output.waitForSound(beforePlay)) << "round " << round;
        EXPECT_FALSE(library.idle()) << "resting while a sound plays (round " << round << ")";
        library.stopSound(vq::kAllChannels);
    }
}

// The plays of one event start in the same buffer from rest, however long
// a busy machine keeps the game's thread from its second play, once the
// event is over: a blip played twice adds up in phase from its first sample.
TEST_F(SdlSoundLibraryOnDisk, PlaysOfOneEventStartTogetherFromRest)
{
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(waitIdle(library));
    const std::uintmax_t beforePlay = output.size();
    EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0);
    // The game's thread taken away between its plays for a few of the disk
    // driver's buffers: what is delayed here is what is tested.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0);
    library.eventEnded();
    ASSERT_TRUE(output.waitForSound(beforePlay));
    ASSERT_TRUE(output.waitForSize(output.size() + kSettleBytes));

    const std::vector<std::int16_t> samples = output.read(beforePlay, output.size());
    const auto onset = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return std::abs(v) > 8; });
    ASSERT_GT(samples.end() - onset, 4096);
    int peak = 0;
    for (auto it = onset; it != onset + 4096; ++it) peak = std::max(peak, std::abs(int{*it}));
    // The tone is a square wave: most of its samples stand at its peak. One
    // play alone stands at half of it.
    const std::vector<std::int16_t> start(onset, onset + 512);
    const auto low = std::count_if(start.begin(), start.end(), [&](std::int16_t v) { return std::abs(v) < peak * 3 / 4; });
    EXPECT_LT(low, 64) << low << " of the first 256 frames under three quarters of the peak " << peak
                       << ": the second play started in a later buffer";
}

// Whether `call` returns within a bound no working call comes near. One
// that does not is stuck on a lock that will never be let go (the library's
// thread holds the device's lock while it rests): nothing can run after it,
// so the test program ends at once, naming the call.
void returnsWhileResting(SdlSoundLibrary& library, const std::string& what, std::function<void()> call)
{
    ASSERT_TRUE(waitIdle(library)) << "the device does not rest before: " << what;
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    std::thread([call = std::move(call), returned] {
        call();
        // SDL frees what it keeps per thread (its error text, say) only for
        // threads it made itself.
        SDL_TLSCleanup();
        returned->set_value();
    }).detach();
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: %s did not return while the device rested: a lock taken out of order\n",
                     what.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
}

TEST_F(SdlSoundLibraryOnDisk, EveryCallReturnsWhileTheDeviceRests)
{
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);
    vq::SampleHandle loaded = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"a play", [&] { EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0); }},
        {"a stop of one channel", [&] { EXPECT_TRUE(library.stopSound(0)); }},
        {"a stop of every channel", [&] { EXPECT_TRUE(library.stopSound(vq::kAllChannels)); }},
        {"a load", [&] { EXPECT_NE(loaded = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0), 0u); }},
        {"a play of the sample loaded", [&] { EXPECT_GE(library.playSound(vq::kAnyFreeChannel, loaded), 0); }},
        {"the choice of an output", [&] { EXPECT_TRUE(library.setOutput(2)); }},
        {"a release", [&] { library.freeSample(loaded); }},
        {"a play of a released sample", [&] { EXPECT_EQ(library.playSound(vq::kAnyFreeChannel, loaded), -1); }},
        {"the end of an event", [&] { library.eventEnded(); }},
        {"the close", [&] { library.close(); }},
    };
    for (const auto& [what, call] : calls) {
        if (what != calls.front().first) library.stopSound(vq::kAllChannels);
        returnsWhileResting(library, what, call);
    }
}

// Polls `fact` until it holds, for at most 20 s.
bool becomes(const std::function<bool()>& fact)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fact()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A driver whose held device keeps the process awake (PipeWire's) has it
// closed once it has rested a while; the disk driver stands in for it, with
// a shorter rest than a game needs, as the test waits for three.
TEST(SdlSoundLibraryClosingToRest, NextPlayOpensTheDeviceAndIsHeardOnce)
{
    DiskOutput output;
    const fs::path tone = writeLongTone();
    const fs::path blip = tempPath("blip.wav");
    std::vector<std::int16_t> samples(kRate / 10);  // 0.1 s of 441 Hz
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 == 0 ? 12000 : -12000;
    ASSERT_TRUE(vq::wav::writeMono16(blip, kRate, samples));
    SdlSoundLibrary library(
        SdlSoundLibrary::DriverCare{.closeToRest = true, .closeAfter = std::chrono::milliseconds(1000)});
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    const vq::SampleHandle short_ = library.loadSample(vq::kAnyFreeSlot, blip, vq::kMode2D, 0);
    ASSERT_NE(short_, 0u);

    // Closed, and SDL's audio with it, so no thread of SDL's is left.
    const auto closedDown = [&] { return library.closed() && SDL_WasInit(SDL_INIT_AUDIO) == 0; };
    ASSERT_TRUE(becomes(closedDown)) << "the resting device was not closed";
    // The play waits for the device, which the library's thread opens.
    EXPECT_EQ(library.playSound(vq::kAnyFreeChannel, short_), -1);
    ASSERT_TRUE(becomes([&] { return !library.closed(); })) << "the play did not open the device";
    EXPECT_FALSE(library.away());
    // The disk driver starts its file anew at each opening: once the device
    // has rested and closed again, all of it is what this play made.
    ASSERT_TRUE(becomes(closedDown));
    const std::vector<std::int16_t> heard = output.read(0, output.size());
    std::size_t loudFrames = 0;
    for (std::size_t i = 0; i < heard.size(); i += 2) loudFrames += std::abs(heard[i]) > 8;
    const std::size_t blipFrames = samples.size() * SdlSoundLibrary::kFallbackDeviceRate / kRate;
    EXPECT_GT(loudFrames, blipFrames * 9 / 10) << "the play that opened the device was not heard whole";
    EXPECT_LT(loudFrames, blipFrames * 11 / 10) << "the play that opened the device was heard twice";

    // A sample loads while the device is closed (converting it needs the
    // device's format), and it plays.
    const vq::SampleHandle long_ = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    EXPECT_NE(long_, 0u);
    library.playSound(vq::kAnyFreeChannel, long_);
    EXPECT_TRUE(output.waitForSound(0));

    library.stopSound(vq::kAllChannels);
    ASSERT_TRUE(becomes(closedDown));
    library.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    fs::remove(tone);
    fs::remove(blip);
}

TEST_F(SdlSoundLibraryOnDisk, LoudestMixOfTheGameStaysUnderFullScale)
{
    using vq::Sample;
    ASSERT_TRUE(library.init(kRate, kChannels, 0));
    std::map<Sample, vq::SampleHandle> handles;
    for (const Sample sample : {Sample::NW, Sample::NE, Sample::SW, Sample::SE, Sample::Point, Sample::Miss,
                                Sample::Over}) {
        handles[sample] = library.loadSample(vq::kAnyFreeSlot, fs::path(VQ_SOUND_DIR) / std::string(vq::sampleFile(sample)),
                                             vq::kMode2D, 0);
        ASSERT_NE(handles[sample], 0u);
    }
    // Silence that keeps the device mixing, so that the test can start
    // three sounds within one buffer by pausing the device.
    const fs::path quiet = tempPath("quiet.wav");
    ASSERT_TRUE(vq::wav::writeMono16(quiet, kRate, std::vector<std::int16_t>(30 * kRate, 0)));
    const vq::SampleHandle keepAwake = library.loadSample(vq::kAnyFreeSlot, quiet, vq::kMode2D, 0);
    ASSERT_NE(keepAwake, 0u);

    // A ramp's blip twice in one millisecond and the miss or point sound on
    // top: a miss, or a catch with another enemy on the ramp.
    const std::vector<std::vector<Sample>> mixes = {
        {Sample::NW, Sample::NW, Sample::Miss}, {Sample::NE, Sample::NE, Sample::Point},
        {Sample::SW, Sample::SW, Sample::Miss}, {Sample::SE, Sample::SE, Sample::Point},
        {Sample::NE, Sample::NE, Sample::Over},
    };
    for (const auto& mix : mixes) {
        ASSERT_GE(library.playSound(vq::kAnyFreeChannel, keepAwake), 0);
        // Paused, not locked: the test takes the device's lock only for a
        // moment and never around a call of the library, whose lock comes
        // first.
        const std::uintmax_t before = output.size();
        for (SDL_AudioDeviceID id = 1; id <= 32; ++id) SDL_PauseAudioDevice(id, 1);
        for (const Sample sample : mix) {
            EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handles[sample]), 0);
        }
        for (SDL_AudioDeviceID id = 1; id <= 32; ++id) SDL_PauseAudioDevice(id, 0);
        ASSERT_TRUE(output.waitForSize(before + 8 * kSettleBytes));  // longer than the miss sound
        const auto mixed = output.read(before, before + 8 * kSettleBytes);
        int peak = 0;
        for (const std::int16_t s : mixed) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "clipped: " << vq::sampleFile(mix[0]) << " twice with " << vq::sampleFile(mix[2]);
        EXPECT_GT(peak, 32767 / 2) << "the loudest mix is needlessly quiet";
        library.stopSound(vq::kAllChannels);
    }
    fs::remove(quiet);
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
