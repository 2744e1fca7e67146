// The sound's module and the pads' module in one process, as the game loads
// them: one libSDL2 between them, each starting and ending only its own
// subsystem, so that either can end while the other goes on.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "disk_output.h"
#include "pad/module/pad_loader.h"
#include "pad_listener_log.h"
#include "sound/module/module_sound_library.h"
#include "sound/module/sound_module.h"
#include "virtual_pad.h"

namespace {

namespace fs = std::filesystem;
using namespace padtest;
using namespace soundtest;
using vq::PadButton;
using vq::PadLoader;

const fs::path kGameDir = VQ_RUNTIME_DIR;

// The files of libSDL2 mapped into this process.
std::set<std::string> sdlLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find("/libSDL2-2.0.so", slash) != std::string::npos)
            found.insert(line.substr(slash));
    }
    return found;
}

TEST(SharedSdl, TheSoundAndThePadsStartTogetherAndEitherEndsWithoutTheOther) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The test pad's mapping, as a user would give it; SDL is down again
    // before the modules start.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const std::string mapping = guidOf(kMapped) + "," + kMapped.name + "," + kLayout;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    ASSERT_EQ(SDL_WasInit(0), 0u);
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);

    const fs::path tone = writeLongTone();
    DiskOutput output;
    std::recursive_mutex sdlGate;
    vq::ModuleSoundLibrary sound(kGameDir / vq::kSoundModuleFile, sdlGate);
    ListenerLog log;
    auto pads = std::make_unique<PadLoader>(kGameDir / vq::kPadModuleFile, sdlGate);

    // Both start SDL at the same time, each on a thread of its own.
    sound.prepare();
    pads->start(log);
    ASSERT_TRUE(sound.init(kRate, kChannels, 0));
    ASSERT_TRUE(sound.fromModule());
    ASSERT_TRUE(pads->watching());
    EXPECT_EQ(sdlLibraries().size(), 1u) << "more than one SDL in the process";

    ASSERT_TRUE(sound.setOutput(1));
    const vq::SampleHandle handle = sound.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
    ASSERT_NE(handle, 0u);
    EXPECT_GE(sound.playSound(vq::kAnyFreeChannel, handle), 0);
    EXPECT_TRUE(output.waitForSound(output.size()));
    {
        VirtualPad pad(kMapped);
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        ASSERT_TRUE(log.waitFor(line("connected", pad, kMapped.name))) << log.text();
        pad.button(3, true);  // Start
        EXPECT_TRUE(log.waitFor(down(pad, PadButton::Start))) << log.text();
        pad.button(3, false);
        pad.unplug();
        ASSERT_TRUE(log.waitFor(line("gone", pad))) << log.text();
    }

    // The pads end: their subsystems go, the sound's stays and plays on.
    pads.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(output.waitForSound(output.size())) << "the sound ended with the pads";

    // The pads again, and now the sound ends: the pads go on.
    ListenerLog again;
    pads = std::make_unique<PadLoader>(kGameDir / vq::kPadModuleFile, sdlGate);
    pads->start(again);
    ASSERT_TRUE(pads->watching());
    VirtualPad pad(kMapped);
    ASSERT_TRUE(again.waitFor(line("connected", pad, kMapped.name))) << again.text();
    EXPECT_TRUE(sound.stopSound(vq::kAllChannels));
    sound.freeSample(handle);
    sound.close();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    pad.button(3, true);
    EXPECT_TRUE(again.waitFor(down(pad, PadButton::Start))) << "the pads ended with the sound\n" << again.text();
    pad.button(3, false);
    EXPECT_TRUE(again.waitFor(up(pad, PadButton::Start))) << again.text();
    pad.unplug();
    ASSERT_TRUE(again.waitFor(line("gone", pad))) << again.text();
    pads.reset();

    // Each gave back what it took: nothing of SDL is left up.
    EXPECT_EQ(SDL_WasInit(0), 0u);
    fs::remove(tone);
}

}  // namespace
