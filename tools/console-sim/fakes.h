#pragma once
// The outside world of the console as the headless driver and the tests see
// it: a wall clock that runs with virtual time, settings in memory, and a
// sound library and desktop that report every call.

#include <functional>
#include <map>
#include <set>
#include <string>

#include "console/host.h"
#include "console/settings.h"
#include "console/virtual_timers.h"

namespace vq::sim {

using Report = std::function<void(const std::string&)>;

// Reads HH:MM:SS.000 at the virtual moment it was set and runs on from there,
// across midnight.
class VirtualWallClock : public WallClock {
public:
    explicit VirtualWallClock(const VirtualTimers& timers) : timers_(timers) {}
    void set(int hour, int minute, int second);
    TimeOfDay now() const override;
    void onSet(Set told) override { told_ = std::move(told); }

private:
    const VirtualTimers& timers_;
    Set told_;
    std::int64_t baseMs_ = 0;  // time of day at virtual time `setAt_`
    std::int64_t setAt_ = 0;
};

// Names compare without regard to case; a write keeps the name as written.
// While failWrites is set, writes fail and are kept unstored, as the
// settings file keeps them, until a write or retry after it is cleared.
// Reports each value a call writes ("settings NAME TEXT", a best score
// with "if larger") and each unstored value a retry takes ("settings
// retry ...").
class MemorySettings : public SettingsStore {
public:
    explicit MemorySettings(Report report = {}) : report_(std::move(report)) {}
    std::optional<std::string> readText(std::string_view name) const override;
    bool writeTexts(std::span<const SettingText> values) override;
    bool keepLarger(std::string_view name, int value) override;
    bool retryUnsaved() override;
    // What is stored, as another copy of the program would store it: no report.
    void preset(std::string_view name, std::string_view text);
    bool failWrites = false;
    int changes = 0;  // calls that wrote, however many values each

private:
    struct Value {
        std::string name, text;
        bool larger = false;  // a best score: the larger of it and what is stored
    };
    static std::string fold(std::string_view name);
    std::optional<std::string> stored(const std::string& folded) const;
    void keep(Value value);
    bool store();
    std::map<std::string, Value> values_;   // by folded name
    std::map<std::string, Value> unsaved_;  // by folded name, not yet stored
    Report report_;
};

class RecordingSound : public SoundLibrary {
public:
    explicit RecordingSound(Report report) : report_(std::move(report)) {}
    std::set<std::string> missing;  // stems that cannot be loaded

    bool init(int mixRate, int maxChannels, unsigned flags) override;
    bool setOutput(int outputType) override;
    SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) override;
    int playSound(int channel, SampleHandle sample) override;
    bool stopSound(int channel) override;
    void freeSample(SampleHandle sample) override;
    void close() override;

private:
    std::string stemOf(SampleHandle sample) const;
    Report report_;
    std::map<SampleHandle, std::string> stems_;
    SampleHandle next_ = 1;
};

class RecordingDesktop : public Desktop {
public:
    explicit RecordingDesktop(Report report) : report_(std::move(report)) {}
    void beep() override { report_("beep"); }
    void showError(const std::string& message) override { report_("error " + message); }
    void endProgram() override {
        report_("end");
        ended = true;
    }
    bool ended = false;

private:
    Report report_;
};

}  // namespace vq::sim
