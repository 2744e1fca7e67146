#pragma once
// What the console asks of the outside world, on one page. The console is
// plain C++ and reaches nothing but these five ports, handed to it at its
// construction: the game program fills them with Qt, SDL2_mixer and a
// settings file, the headless driver and the tests with fakes on virtual
// time. Whatever a port does, the console's own state follows only from the
// calls it made and the answers it got.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vq {

// --- time ---------------------------------------------------------------

// The nine console timers, in the order ticks due in one millisecond are
// delivered.
enum class TimerId : std::uint8_t { Clock, Ship, Enemy, Point, MissLong, MissShort, MostraMiss, Over, Chance };
inline constexpr int kTimerCount = 9;

// Runs periodic countdowns on the session's time line, in ms. start()
// begins a fresh countdown of `ms` (a tick every `ms` from now on until
// stop() or another start()); each tick is handed to the session on the
// console's own thread. The rules of when a timer restarts live in the
// console's Timer, not here.
class TimerFacility {
public:
    virtual ~TimerFacility() = default;
    virtual void start(TimerId id, int ms) = 0;
    virtual void stop(TimerId id) = 0;
    // Gives an input about to be handled its session time, and returns it:
    // now, but never as late as a tick that is due and not yet delivered, as
    // the input is handled first. Timers it starts count from then.
    virtual std::int64_t beginInput() = 0;
};

// The local time of day. The console never reads the system clock itself.
struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual TimeOfDay now() const = 0;

    // Told when the clock is set anew (the desktop's clock jumped, a script
    // set it): the session time it is set at, and the time it reads then.
    using Set = std::function<void(std::int64_t at, TimeOfDay time)>;
    virtual void onSet(Set told) = 0;
};

// --- sound --------------------------------------------------------------

using SampleHandle = std::uint32_t;  // 0: no sample
inline constexpr int kAnyFreeSlot = -1;
inline constexpr int kAnyFreeChannel = -1;
inline constexpr int kAllChannels = -3;
inline constexpr unsigned kMode2D = 0x2000;

// The seven operations of the sound library the console relies on. The
// console ignores every result but the handle of a loaded sample.
class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;
    virtual bool init(int mixRate, int maxChannels, unsigned flags) = 0;
    virtual bool setOutput(int outputType) = 0;
    // `slot` kAnyFreeSlot picks any free slot; returns 0 when the file cannot be loaded.
    virtual SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) = 0;
    // Plays on any free channel; handle 0 or no free channel is a harmless no-op.
    virtual int playSound(int channel, SampleHandle sample) = 0;
    virtual bool stopSound(int channel) = 0;
    virtual void freeSample(SampleHandle sample) = 0;  // handle 0 is harmless
    virtual void close() = 0;                          // harmless when never initialised
    // The input or tick that made the plays since the last call is over: a
    // library that starts the plays of one event together may start them.
    virtual void eventEnded() {}
};

// --- settings -----------------------------------------------------------

// One value to write: a name and its text.
struct SettingText {
    std::string_view name;
    std::string text;
};

// The per-user store of the program's integers (the console's are those of
// settings.h), as decimal text under names that compare without regard to
// case, shared by every copy of the program the user runs. A store that
// cannot be read reads as absent. A write that fails reports false and the
// caller carries on: the store keeps what it could not store, reads answer
// it as if stored, and every later write and retryUnsaved() try it again.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> readText(std::string_view name) const = 0;
    // Several values as one change, in their order: either all of them reach
    // the store or the call reports false. One change to a file costs one
    // synced replace, however many values it carries.
    virtual bool writeTexts(std::span<const SettingText> values) = 0;
    // A best score: `value` under `name`, unless the store holds a larger
    // integer there, as another copy of the program may have stored since
    // this one read it; the larger stays. Until it is stored, reads of
    // `name` answer the larger of it and what the store holds.
    virtual bool keepLarger(std::string_view name, int value) = 0;
    // Tries again to store what earlier writes could not; true when nothing
    // is left unstored.
    virtual bool retryUnsaved() = 0;

    bool writeText(std::string_view name, std::string_view text) {
        const SettingText one{name, std::string(text)};
        return writeTexts({&one, 1});
    }
};

// --- desktop ------------------------------------------------------------

// What the program asks of the desktop beyond its own windows.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void beep() = 0;
    // A modal error box; returns once the player has confirmed it.
    virtual void showError(const std::string& message) = 0;
    // Ends the program after the current event; no close handling runs.
    virtual void endProgram() = 0;
};

// --- all together -------------------------------------------------------

struct Ports {
    TimerFacility& timers;
    WallClock& clock;
    SoundLibrary& sound;
    SettingsStore& settings;
    Desktop& desktop;
    std::filesystem::path programDir;  // where the SOUND folder lies
};

}  // namespace vq
