#pragma once
// The seven integers the console keeps in the settings store (see host.h),
// each under one name, and reading and writing them as decimal text.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/host.h"
#include "console/position.h"

namespace vq {

namespace setting {
// The letter of each position, 1 = A .. 26 = Z.
inline constexpr ByPosition<std::string_view> kKey = {"Key1", "Key2", "Key3", "Key4"};
// The sound mode's number (console/sound_mode.h).
inline constexpr std::string_view kSoundMode = "SoundMode";
// The best scores of Game A and Game B.
inline constexpr std::string_view kHiscoreA = "HiScoreA";
inline constexpr std::string_view kHiscoreB = "HiScoreB";
// All seven, in the order the program reads them at start.
inline constexpr std::array<std::string_view, 7> kAll = {
    kKey[Position::NW], kKey[Position::NE], kKey[Position::SW], kKey[Position::SE], kHiscoreA, kHiscoreB, kSoundMode};
}  // namespace setting

// Absent, empty or not a decimal integer: the default.
int readInteger(const SettingsStore& store, std::string_view name, int fallback);
bool writeInteger(SettingsStore& store, std::string_view name, int value);
SettingText integerText(std::string_view name, int value);

// The decimal integer in text, if it is one: an optional sign and digits
// that fit 32 bits, nothing else.
std::optional<int> parseInteger(std::string_view text);

// What a best score of `value` leaves under its name where `stored` was:
// `stored` itself when it is an integer at least as large, else the score.
std::string largerRecord(const std::optional<std::string>& stored, int value);

}  // namespace vq
