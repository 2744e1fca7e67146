/*
 * Simulates the console's surroundings on virtual time and reports the calls made to them. A
 * settings write goes through keep() into unsaved_, and store() then moves all of unsaved_ to
 * values_. A failed write therefore stays readable and goes along with the next write or retry.
 * The sound functions play nothing; they report and hand out handles that lead back to file stems.
 */
#include "fakes.h"

#include <cctype>
#include <filesystem>

namespace vq::sim {

namespace {
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
}

void VirtualWallClock::set(int hour, int minute, int second) {
    baseMs_ = ((hour * 60LL + minute) * 60 + second) * 1000;
    setAt_ = timers_.now();
    if (told_) told_(setAt_, {hour, minute, second});
}

TimeOfDay VirtualWallClock::now() const {
    // Set to 23:59:59 and read 2 seconds later, this is 86401000 % 86400000 = 1000, which reads
    // 00:00:01.
    const std::int64_t ms = (baseMs_ + timers_.now() - setAt_) % kDayMs;
    const std::int64_t s = ms / 1000;
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

std::string MemorySettings::fold(std::string_view name) {
    std::string folded(name);
    // std::tolower is undefined for negative values, which a plain char above 127 may be.
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::optional<std::string> MemorySettings::stored(const std::string& folded) const {
    auto it = values_.find(folded);
    if (it == values_.end()) return std::nullopt;
    return it->second.text;
}

std::optional<std::string> MemorySettings::readText(std::string_view name) const {
    const std::string folded = fold(name);
    auto it = unsaved_.find(folded);
    // An unsaved value hides the stored one, so the console reads back what it wrote even while
    // writes fail.
    if (it == unsaved_.end()) return stored(folded);
    const Value& v = it->second;
    return v.larger ? largerRecord(stored(folded), std::stoi(v.text)) : v.text;
}

// A best score over an unstored value keeps the larger of the two, and that
// value's kind: over a plain write (a reset) it is stored as it stands.
void MemorySettings::keep(Value value) {
    auto [it, added] = unsaved_.try_emplace(fold(value.name), value);
    if (added) return;
    if (value.larger) {
        value.text = largerRecord(it->second.text, std::stoi(value.text));
        // With 900 stored, an unsaved reset to 0 followed by a score of 50 leaves a plain 50.
        // Marked as larger, it would lose to the 900 in store().
        value.larger = it->second.larger;
    }
    it->second = std::move(value);
}

bool MemorySettings::store() {
    // Leaves before touching unsaved_, so nothing is lost.
    if (failWrites) return false;
    ++changes;
    for (auto& [folded, v] : unsaved_) {
        // Compared only now, because preset() may have changed the stored value since the score
        // was kept.
        if (v.larger) v.text = largerRecord(stored(folded), std::stoi(v.text));
        values_[folded] = {v.name, v.text};
    }
    unsaved_.clear();
    return true;
}

bool MemorySettings::writeTexts(std::span<const SettingText> values) {
    for (const SettingText& v : values) {
        if (report_) report_("settings " + std::string(v.name) + " " + v.text);
        keep({std::string(v.name), v.text});
    }
    // One store() for the whole batch, so `changes` grows by one.
    return store();
}

bool MemorySettings::keepLarger(std::string_view name, int value) {
    if (report_) report_("settings " + std::string(name) + " " + std::to_string(value) + " if larger");
    keep({std::string(name), std::to_string(value), true});
    return store();
}

bool MemorySettings::retryUnsaved() {
    if (unsaved_.empty()) return true;
    if (report_)
        for (const auto& [folded, v] : unsaved_)
            report_("settings retry " + v.name + " " + v.text + (v.larger ? " if larger" : ""));
    return store();
}

void MemorySettings::preset(std::string_view name, std::string_view text) {
    values_[fold(name)] = {std::string(name), std::string(text)};
}

bool RecordingSound::init(int mixRate, int maxChannels, unsigned flags) {
    report_("sound Init " + std::to_string(mixRate) + " " + std::to_string(maxChannels) + " " + std::to_string(flags));
    return true;
}

bool RecordingSound::setOutput(int outputType) {
    report_("sound SetOutput " + std::to_string(outputType));
    return true;
}

SampleHandle RecordingSound::loadSample(int, const std::string& file, unsigned, int) {
    const std::string stem = std::filesystem::path(file).stem().string();
    if (missing.count(stem)) {
        report_("sound Load " + stem + " fail");
        return 0;
    }
    report_("sound Load " + stem + " ok");
    // Handles count up from 1, which keeps 0 free to mean a failed load.
    stems_[next_] = stem;
    return next_++;
}

std::string RecordingSound::stemOf(SampleHandle sample) const {
    // Entries stay after freeSample(), so a freed handle still reports its stem; an unknown one
    // reports "0".
    auto it = stems_.find(sample);
    return it == stems_.end() ? "0" : it->second;
}

int RecordingSound::playSound(int, SampleHandle sample) {
    report_("sound Play " + stemOf(sample));
    return 0;
}

bool RecordingSound::stopSound(int channel) {
    report_("sound Stop " + std::to_string(channel));
    return true;
}

void RecordingSound::freeSample(SampleHandle sample) { report_("sound Free " + stemOf(sample)); }

void RecordingSound::close() { report_("sound Close"); }

}  // namespace vq::sim
