#pragma once
// The local time of day, as the console reads it. Injected so that the core
// never reads the system clock itself.

namespace vq {

struct TimeOfDay {
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual TimeOfDay now() const = 0;
};

}  // namespace vq
