#pragma once
// What the console's screen says, in words, for a screen reader: which game
// or the clock, the number or the time on the digits, the misses and the
// alarm bird. Plain C++; the console is read here alone, through its
// readout() and, for the misses and whether a game runs, state().

#include <string>

#include "console/console.h"

namespace vq {

// "All segments lit, 12:00 AM", "Clock, 4:37 PM", "Alarm time, 12:00 PM",
// "Game A, best score 120", "Game B, score 57, 1 miss, alarm bird lit",
// "Game A over, score 57, 3 misses". Blinking miss marks do not change it:
// the misses are counted, not read off the marks.
std::string spokenReadout(const Console& console);

}  // namespace vq
