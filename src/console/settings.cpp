/*
 * Converts between integers and the decimal text in the store: reading goes through parseInteger,
 * so text it rejects counts as absent, and writing sends a batch of one.
 */
#include "console/settings.h"

#include <array>
#include <charconv>

namespace vq {

std::optional<int> parseInteger(std::string_view text) {
    // from_chars accepts a minus but no plus, so one plus is dropped here; the inner test stops
    // "+-5" from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int readInteger(const SettingsStore& store, std::string_view name, int fallback) {
    auto text = store.readText(name);
    if (!text) return fallback;
    return parseInteger(*text).value_or(fallback);
}

std::string largerRecord(const std::optional<std::string>& stored, int value) {
    const std::optional<int> kept = stored ? parseInteger(*stored) : std::nullopt;
    // Stored "+950" against 900 stays "+950", spelling included; unreadable text gives way to
    // "900".
    return kept && *kept >= value ? *stored : std::to_string(value);
}

SettingText integerText(std::string_view name, int value) { return {name, std::to_string(value)}; }

bool writeInteger(SettingsStore& store, std::string_view name, int value) {
    return store.writeTexts(std::array{integerText(name, value)});
}

}  // namespace vq
