#pragma once
// The sound modes of the start window, what each means, and how the
// settings store and scripts name them: the one place that says so.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vq {

// In the order of the start window's list.
enum class SoundMode : std::uint8_t { WindowsMM, DirectSound, Silent };

inline constexpr std::array<SoundMode, 3> kSoundModes = {SoundMode::WindowsMM, SoundMode::DirectSound,
                                                         SoundMode::Silent};

// The list's text of a mode, which scripts use too.
constexpr std::string_view soundModeName(SoundMode m) {
    constexpr std::array<std::string_view, kSoundModes.size()> names = {"Windows MM", "DirectSound", "(no sound)"};
    return names[static_cast<std::size_t>(m)];
}

// The settings store keeps a mode as its place in the list, 0..2; any
// other number, kNoSoundMode among them, names none.
inline constexpr int kNoSoundMode = -1;
constexpr int number(SoundMode m) { return static_cast<int>(m); }
constexpr std::optional<SoundMode> soundModeNumbered(int n) {
    if (n < 0 || n >= static_cast<int>(kSoundModes.size())) return std::nullopt;
    return kSoundModes[static_cast<std::size_t>(n)];
}
constexpr std::optional<SoundMode> soundModeNamed(std::string_view name) {
    for (SoundMode m : kSoundModes)
        if (soundModeName(m) == name) return m;
    return std::nullopt;
}

constexpr bool playsSound(SoundMode m) { return m != SoundMode::Silent; }

// The sound library's output type of a mode that plays: Windows multimedia
// output 1, DirectSound 2.
constexpr int outputType(SoundMode m) { return m == SoundMode::DirectSound ? 2 : 1; }

}  // namespace vq
