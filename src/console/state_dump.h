#pragma once
// The console's state as text: the five lines that the headless driver's
// `dump` prints, and recordings of real sessions end with. A field list cuts
// them to what a reader cares about.

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace vq {

// "state mode=.. playing=.. .. seed=..", "digits=..", "lit=..", "pressed=..",
// "timers=..".
std::vector<std::string> stateLines(const Console& console);

// The same lines, each cut to the fields named, in the order of the full
// lines; a line with none of them is left out. A field is a key of the state
// line ("score", "miss"), a whole line ("state", "digits", "lit", "pressed",
// "timers") or one timer ("TimerEnemy").
std::vector<std::string> stateLines(const Console& console, const std::vector<std::string>& fields);

bool isStateField(std::string_view field);

// The readout as the dump's digits line shows it: a digit or '_' for a
// blank place, left to right ("_930").
std::string readoutText(const Console& console);

}  // namespace vq
