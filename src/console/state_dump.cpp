/*
 * Renders the console's state as lines of text, either the full set or the parts a caller names.
 * Small helpers produce name and value pairs or the text of a single line, and both stateLines
 * overloads join these in the same order: state, digits, lit, pressed, timers. Everything is read
 * through a const Console. The selecting overload ignores names it does not know, so a caller that
 * wants to reject them has to ask isStateField first.
 */
#include "console/state_dump.h"

#include <algorithm>
#include <utility>

namespace vq {

namespace {

using Pairs = std::vector<std::pair<std::string_view, std::string>>;

// Must match the keys built in stateValues: a key added only there would be printed, yet
// isStateField would refuse it.
constexpr std::string_view kStateKeys[] = {"mode",  "playing", "live",     "held", "pos",       "score",
                                           "hiA",   "hiB",     "miss",     "ramp", "disabled",  "limit",
                                           "missstep", "side", "chancestep", "seed"};
constexpr std::string_view kLines[] = {"state", "digits", "lit", "pressed", "timers"};

Pairs stateValues(const Console& console) {
    const ConsoleState& c = console.state();
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    return {{"mode", std::to_string(modeNumber(c.GameMode))},
            {"playing", flag(c.Playing)},
            {"live", flag(c.ControlsLive)},
            {"held", flag(c.KeyHeld)},
            {"pos", std::to_string(number(c.CharPos))},
            {"score", std::to_string(c.Score)},
            {"hiA", std::to_string(c.HiscoreA)},
            {"hiB", std::to_string(c.HiscoreB)},
            {"miss", std::to_string(c.MissCount)},
            {"ramp", std::to_string(number(c.EnemyRamp))},
            {"disabled", std::to_string(number(c.DisabledRamp))},
            {"limit", std::to_string(c.EnemyLimit)},
            {"missstep", std::to_string(c.MissStep)},
            {"side", std::to_string(number(c.MissSide))},
            {"chancestep", std::to_string(c.ChanceStep)},
            {"seed", std::to_string(c.RandomSeed)}};
}

// Names come in stacking order, not by role, so Im_EnemyNE5 stands before Im_EnemyNE1.
std::string lit(const Console& c) {
    std::string text;
    for (int i = 0; i < kElementCount; ++i) {
        const El e = static_cast<El>(i);
        if (!isSegment(e) || !c.panel().visible(e)) continue;
        if (!text.empty()) text += ' ';
        text += layout()[i].name;
    }
    return text;
}

// Buttons and pads whose picture is hidden show the pressed-in console.
std::string pressed(const Console& c) {
    std::string text;
    // The range leans on the order of El: it covers the four pads, Game A, Game B, Time and ACL,
    // and ends before Puls_Alarm.
    for (int i = index(El::Puls_NW); i <= index(El::Puls_ACL); ++i) {
        if (c.panel().visible(static_cast<El>(i))) continue;
        if (!text.empty()) text += ' ';
        text += layout()[i].name;
    }
    return text;
}

Pairs timerValues(const Console& c) {
    Pairs values;
    for (int i = 0; i < kTimerCount; ++i) {
        const auto id = static_cast<TimerId>(i);
        const Timer& t = c.timers()[id];
        // The interval is given for stopped timers too; with the name put in front, a running one
        // of 500 reads name:on:500.
        values.emplace_back(timerName(id), std::string(t.enabled() ? "on:" : "off:") + std::to_string(t.interval()));
    }
    return values;
}

bool named(const std::vector<std::string>& fields, std::string_view name) {
    return std::find(fields.begin(), fields.end(), name) != fields.end();
}

}  // namespace

std::string readoutText(const Console& c) {
    std::string text;
    // One character for each place, so a blank followed by 1, 2 and 5 gives "_125".
    for (const std::optional<int>& d : c.readout().digits) text += d ? static_cast<char>('0' + *d) : '_';
    return text;
}

bool isStateField(std::string_view field) {
    auto in = [field](const auto& names) {
        return std::find(std::begin(names), std::end(names), field) != std::end(names);
    };
    if (in(kStateKeys) || in(kLines)) return true;
    for (int i = 0; i < kTimerCount; ++i)
        if (timerName(static_cast<TimerId>(i)) == field) return true;
    return false;
}

std::vector<std::string> stateLines(const Console& console) {
    std::string state = "state";
    for (const auto& [key, value] : stateValues(console)) state += " " + std::string(key) + "=" + value;
    std::string timers = "timers=";
    // The text already holds "timers=", so a flag rather than emptiness tells whether a space is
    // due.
    bool first = true;
    for (const auto& [name, value] : timerValues(console)) {
        if (!first) timers += ' ';
        timers += std::string(name) + ":" + value;
        first = false;
    }
    return {state, "digits=" + readoutText(console), "lit=" + lit(console), "pressed=" + pressed(console), timers};
}

std::vector<std::string> stateLines(const Console& console, const std::vector<std::string>& fields) {
    std::vector<std::string> lines;
    const bool wholeState = named(fields, "state");
    std::string state = "state";
    // Keys follow the order of stateValues whatever the order of fields, and a name given twice
    // prints once.
    for (const auto& [key, value] : stateValues(console))
        if (wholeState || named(fields, key)) state += " " + std::string(key) + "=" + value;
    // Still the bare word when no key was asked for; then the line is left out.
    if (state != "state") lines.push_back(state);
    if (named(fields, "digits")) lines.push_back("digits=" + readoutText(console));
    if (named(fields, "lit")) lines.push_back("lit=" + lit(console));
    if (named(fields, "pressed")) lines.push_back("pressed=" + pressed(console));
    const bool allTimers = named(fields, "timers");
    std::string timers;
    for (const auto& [name, value] : timerValues(console)) {
        // A timer asked for by its own name still comes out on the shared timers line.
        if (!allTimers && !named(fields, name)) continue;
        if (!timers.empty()) timers += ' ';
        timers += std::string(name) + ":" + value;
    }
    if (!timers.empty()) lines.push_back("timers=" + timers);
    return lines;
}

}  // namespace vq
