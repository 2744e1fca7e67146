#pragma once
// The tests' way into the console: its state and screen, to put it into a
// state directly instead of playing there.

#include "console/console.h"

namespace vq {

struct ConsoleProbe {
    static ConsoleState& state(Console& c) { return c.s_; }
    static Panel& panel(Console& c) { return c.panel_; }
    static ConsoleTimers& timers(Console& c) { return c.timers_; }
};

}  // namespace vq
