#pragma once
// What the console's readout tells, as data rather than pictures: the four
// digit places, the marks beside them, and what the number is. For a front
// end that says it in other ways (a screen reader) and for the state's dump.

#include <array>
#include <cstdint>
#include <optional>

#include "console/state.h"

namespace vq {

struct Readout {
    enum class Shows : std::uint8_t {
        Everything,  // every segment lit (start-up, ACL): 12:00 and all marks
        Time,        // the clock, or the blank screen before it
        AlarmTime,   // while Time is held
        Score,       // of the game whose label is lit, running or over
        HighScore,   // of the game whose button is held before it starts
    };
    Shows shows = Shows::Time;
    std::optional<ConsoleMode> game;  // Game A or Game B, whose label is lit
    // Place 1 (left) .. 4 (right); none where the place is blank.
    std::array<std::optional<int>, 4> digits{};
    bool colon = false, am = false, pm = false;
    bool alarm = false;                 // the alarm bird, lit in half-miss time
    std::array<bool, 3> missMarks{};    // as they are lit, blinking or steady

    // The digits read as one number; none when every place is blank.
    std::optional<int> number() const {
        std::optional<int> n;
        for (const auto& d : digits)
            if (d) n = n.value_or(0) * 10 + *d;
            else if (n) n = *n * 10;
        return n;
    }
};

}  // namespace vq
