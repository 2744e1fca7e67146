#pragma once
// The tests' way into the console: its state and screen, to put it into a
// state directly instead of playing there.

#include "console/console.h"

namespace vq {

struct ConsoleProbe {
    static ConsoleState& state(Console& c) { return c.s_; }
    static Panel& panel(Console& c) { return c.panel_; }
    static ConsoleTimers& timers(Console& c) { return c.timers_; }
    // The console behind the program's read-only view of it, for a test
    // that sets it up directly rather than through the program's inputs.
    static Console& console(const Console& c) { return const_cast<Console&>(c); }
};

}  // namespace vq
