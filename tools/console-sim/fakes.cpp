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
    const std::int64_t ms = (baseMs_ + timers_.now() - setAt_) % kDayMs;
    const std::int64_t s = ms / 1000;
    return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

std::string MemorySettings::fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::optional<std::string> MemorySettings::readText(std::string_view name) const {
    auto it = values_.find(fold(name));
    if (it == values_.end()) return std::nullopt;
    return it->second.second;
}

bool MemorySettings::writeTexts(std::span<const SettingText> values) {
    if (report_)
        for (const SettingText& v : values) report_("settings " + std::string(v.name) + " " + v.text);
    if (failWrites) return false;
    ++changes;
    for (const SettingText& v : values) values_[fold(v.name)] = {std::string(v.name), v.text};
    return true;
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
    stems_[next_] = stem;
    return next_++;
}

std::string RecordingSound::stemOf(SampleHandle sample) const {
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
