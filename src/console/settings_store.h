#pragma once
// The per-user store of the seven integers. Values are decimal text; names
// compare without regard to case. A store that cannot be read reads as
// absent; a write that fails reports false and the caller carries on.

#include <optional>
#include <string>
#include <string_view>

namespace vq {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> readText(std::string_view name) const = 0;
    virtual bool writeText(std::string_view name, std::string_view text) = 0;
};

// Absent, empty or not a decimal integer: the default.
int readInteger(const SettingsStore& store, std::string_view name, int fallback);
bool writeInteger(SettingsStore& store, std::string_view name, int value);

// The decimal integer in text, if it is one: an optional sign and digits
// that fit 32 bits, nothing else.
std::optional<int> parseInteger(std::string_view text);

}  // namespace vq
