// The game's sound library: the SDL backend reached through its module
// beside the game, and silence, with the samples still loading, when that
// module is missing or unusable.

#include "sound/module/module_sound_library.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "disk_output.h"
#include "sound/module/sound_module.h"

namespace {

using namespace soundtest;
using vq::ModuleSoundLibrary;

const fs::path kGameDir = VQ_RUNTIME_DIR;
const fs::path kSoundDir = VQ_SOUND_DIR;
// The game's lock for SDL's subsystems and hints, which it hands its modules.
std::recursive_mutex sdlGate;

// Bytes of a little-endian RIFF file built chunk by chunk.
class Riff {
public:
    // The length 8 is needed because the literal holds NUL bytes; the four zeros at offset 4 keep
    // the place of the size that write() fills in.
    explicit Riff(const char* form) { bytes_ = std::string("RIFF\0\0\0\0", 8) + form; }
    Riff& chunk(const char* id, const std::string& body)
    {
        bytes_ += id + le32(body.size()) + body;
        // RIFF chunks start at even offsets, so an odd body gets a padding byte that its size does
        // not count: 3 bytes are recorded as 3 and take 4.
        if (body.size() % 2 != 0) bytes_ += '\0';
        return *this;
    }
    fs::path write(const std::string& name) const
    {
        std::string all = bytes_;
        // The RIFF size leaves out the first 8 bytes. The "plain" file below has 12 + 24 + 72 =
        // 108 bytes and records 100. Only the copy is patched, so the builder itself can still
        // grow.
        all.replace(4, 4, le32(all.size() - 8));
        const fs::path file = tempPath(name);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the caller gets the path.
        std::ofstream(file, std::ios::binary) << all;
        return file;
    }

private:
    // Lowest byte first, whatever the host's byte order: 100 becomes 64 00 00 00 in hex. Bits
    // above the 32nd are dropped.
    static std::string le32(std::size_t v)
    {
        return {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff), char(v >> 24 & 0xff)};
    }
    std::string bytes_;
};

// 16-bit mono PCM at 22050 Hz.
const std::string kFormat("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00", 16);

TEST(SoundModule, PlaysThroughSdlFromBesideTheGameWhetherPreparedOrNot)
{
    const fs::path tone = writeLongTone();
    for (const bool prepared : {true, false}) {
        DiskOutput output;
        // Declared after `output` and so destroyed before it, even when an ASSERT leaves the test
        // early.
        ModuleSoundLibrary library(kGameDir / vq::kSoundModuleFile, sdlGate);
        if (prepared) {
            library.prepare();
        }
        ASSERT_TRUE(library.init(kRate, kChannels, 0)) << "prepared " << prepared;
        ASSERT_TRUE(library.fromModule()) << "prepared " << prepared;
        // The module and this test share one SDL: the backend runs on the
        // driver chosen here, and its output is what the test hears.
        EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        EXPECT_TRUE(library.setOutput(1));
        const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
        ASSERT_NE(handle, 0u);
        // Measured before playing, so that waitForSound() gets the point after which the sound
        // must show up.
        const std::uintmax_t beforePlay = output.size();
        EXPECT_GE(library.playSound(vq::kAnyFreeChannel, handle), 0);
        EXPECT_TRUE(output.waitForSound(beforePlay)) << "prepared " << prepared;
        EXPECT_TRUE(library.stopSound(vq::kAllChannels));
        EXPECT_TRUE(output.silentFromNowOn());
        library.freeSample(handle);
        library.close();
        // close() must bring SDL's audio subsystem down again; the second pass then starts from
        // the same state as the first.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    fs::remove(tone);
}

TEST(SoundModule, EntryRefusesAnotherVersion)
{
    // RTLD_NOW resolves the module's symbols here, so an unresolved one fails the load instead of
    // a later call.
    void* module = dlopen((kGameDir / vq::kSoundModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto entry = reinterpret_cast<vq::SoundModuleEntry>(dlsym(module, vq::kSoundModuleEntry));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(vq::kSoundModuleVersion + 1, &sdlGate), nullptr);
    EXPECT_EQ(entry(vq::kSoundModuleVersion, nullptr), nullptr) << "without the game's lock";
    // The entry hands over a library that the caller owns; the temporary unique_ptr deletes it at
    // the end of the statement.
    EXPECT_NE(std::unique_ptr<vq::SoundLibrary>(entry(vq::kSoundModuleVersion, &sdlGate)), nullptr);
}

// A shared library that is not a sound module: SDL's own.
fs::path sdlLibrary()
{
    // dladdr names the object file that holds an address, so this finds the SDL already loaded in
    // this process, wherever it is installed.
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&SDL_GetVersion), &info);
    return info.dli_fname;
}

// `path` is a function so that files are made when a test runs, not when the static table is
// built. `name` ends up in the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct UnusableModule {
    const char* name;
    std::function<fs::path()> path;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const UnusableModule& module, std::ostream* out)
{
    *out << module.name;
}

const UnusableModule kUnusableModules[] = {
    {"Missing", [] { return tempPath("no-such-module.so"); }},
    {"NotALibrary",
     [] {
         const fs::path file = tempPath("text.so");
         std::ofstream(file) << "not an ELF file";
         return file;
     }},
    {"WithoutTheEntry", sdlLibrary},
};

class UnusableSoundModule : public testing::TestWithParam<UnusableModule> {};

TEST_P(UnusableSoundModule, PlaysSilentlyAndStillTellsMissingSamples)
{
    const fs::path tone = writeLongTone();
    const fs::path text = tempPath("text.wav");
    std::ofstream(text) << "plain text, not a RIFF file";
    {
        // The inner block destroys the library before SDL's state is checked, so the check covers
        // its destructor too.
        ModuleSoundLibrary library(GetParam().path(), sdlGate);
        library.prepare();
        EXPECT_EQ(library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0), 0u) << "before init";
        // init() succeeds although the module is unusable; only fromModule() tells the two cases
        // apart.
        ASSERT_TRUE(library.init(kRate, kChannels, 0));
        EXPECT_FALSE(library.fromModule());
        EXPECT_TRUE(library.setOutput(2));

        const vq::SampleHandle handle = library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0);
        EXPECT_NE(handle, 0u);
        EXPECT_NE(library.loadSample(vq::kAnyFreeSlot, kSoundDir / "NW.WAV", vq::kMode2D, 0), 0u);
        EXPECT_NE(library.loadSample(vq::kAnyFreeSlot, kSoundDir / "Over.wav", vq::kMode2D, 0), handle)
            << "a handle was given twice";
        for (const fs::path& unloadable : {tempPath("missing.wav"), text}) {
            EXPECT_EQ(library.loadSample(vq::kAnyFreeSlot, unloadable, vq::kMode2D, 0), 0u) << unloadable;
        }

        // Silence has no channel to give, so even a loaded sample gets -1, where the module's
        // library answers 0 or more.
        EXPECT_EQ(library.playSound(vq::kAnyFreeChannel, handle), -1);
        EXPECT_EQ(library.playSound(vq::kAnyFreeChannel, 0), -1);
        EXPECT_TRUE(library.stopSound(vq::kAllChannels));
        library.freeSample(handle);
        // Freeing 0, the result of a failed load, and closing a second time must both be harmless.
        library.freeSample(0);
        library.close();
        library.close();
        EXPECT_EQ(library.loadSample(vq::kAnyFreeSlot, tone, vq::kMode2D, 0), 0u) << "after close";
    }
    // With 0 as its argument SDL_WasInit returns the mask of all running subsystems, so this
    // covers more than audio.
    EXPECT_EQ(SDL_WasInit(0), 0u) << "silence must not start SDL";
    fs::remove(tone);
    fs::remove(text);
    // Only the NotALibrary case makes this file; for the others fs::remove finds nothing and
    // returns false without an error.
    fs::remove(tempPath("text.so"));
}

INSTANTIATE_TEST_SUITE_P(Silence, UnusableSoundModule, testing::ValuesIn(kUnusableModules),
                         [](const testing::TestParamInfo<UnusableModule>& info) { return std::string(info.param.name); });

// Without a device the game still tells a sample file that cannot be loaded
// from one that can, as SDL's WAV loader would.
TEST(SilentSoundLibrary, LoadsTheWaveFilesSdlLoads)
{
    struct Case {
        const char* name;
        fs::path file;
        bool loads;
    };
    const std::string data(64, '\x10');
    // Writes the bytes as they are, with no size or padding worked out, for files that Riff cannot
    // build.
    const auto raw = [](const std::string& bytes, const std::string& name) {
        const fs::path file = tempPath(name);
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    };
    // The files are written while the table is built and exist side by side, so each needs a name
    // of its own.
    const std::vector<Case> cases = {
        {"plain", Riff("WAVE").chunk("fmt ", kFormat).chunk("data", data).write("plain.wav"), true},
        {"list chunk first",
         Riff("WAVE").chunk("LIST", "INFOISFT\x03\x00\x00\x00vq\x00").chunk("fmt ", kFormat).chunk("data", data).write(
             "list.wav"),
         true},
        {"no data", Riff("WAVE").chunk("fmt ", kFormat).write("nodata.wav"), false},
        {"data before format", Riff("WAVE").chunk("data", data).chunk("fmt ", kFormat).write("order.wav"), false},
        {"not a wave", Riff("AVI ").chunk("fmt ", kFormat).chunk("data", data).write("avi.wav"), false},
        {"cut short", raw("RIFF\x10\x00\x00\x00WAVEfmt ", "short.wav"), false},
    };
    for (const Case& c : cases) {
        SDL_AudioSpec spec{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        const bool sdlLoads = SDL_LoadWAV(c.file.c_str(), &spec, &buffer, &length) != nullptr;
        // Reached after a failed load as well: the buffer is then null, which SDL_FreeWAV ignores.
        SDL_FreeWAV(buffer);
        // SDL's own verdict is checked against the table first, so a wrong expectation is not
        // blamed on isWave().
        ASSERT_EQ(sdlLoads, c.loads) << c.name << ": the case itself is wrong";
        EXPECT_EQ(vq::SilentSoundLibrary::isWave(c.file), c.loads) << c.name;
        fs::remove(c.file);
    }
}

}  // namespace
