/*
 * Turns the console's readout into one spoken line, built from parts that a helper joins with
 * commas. The digits, lamps and kind of display come from the readout, the misses and whether a
 * game runs from the state. A helper with nothing to say returns an empty string, which the
 * joining drops, so no caller has to check for it.
 */
#include "shell/spoken_readout.h"


namespace vq {

namespace {

// The digits of places `from`..`to` (1..4) as a number, leading blanks left
// out; none when all are blank.
std::optional<int> number(const Readout& r, std::size_t from, std::size_t to) {
    std::optional<int> n;
    // Places count from 1, the array from 0. A blank place is skipped, a lit 0 counts: blank, 5, 7
    // gives 57.
    for (std::size_t place = from; place <= to; ++place)
        if (const auto d = r.digits[place - 1]) n = n.value_or(0) * 10 + *d;
    return n;
}

// The readout as a time: "4:37 PM".
std::string time(const Readout& r) {
    const auto hour = number(r, 1, 2);
    const auto d3 = r.digits[2], d4 = r.digits[3];
    if (!hour || !d3 || !d4) return {};
    std::string t = std::to_string(*hour) + ":" + std::to_string(*d3) + std::to_string(*d4);
    // With both lamps lit, or neither, the half of the day is left out.
    if (r.am != r.pm) t += r.am ? " AM" : " PM";
    return t;
}

// Misses in half misses, as the marks show them: a blinking mark is half.
std::string misses(int halves) {
    if (halves <= 0) return {};
    if (halves >= 6) return "3 misses";
    const int whole = halves / 2;
    // Three halves give whole = 1 with one left over: "1 and a half misses".
    if (halves % 2 == 0) return std::to_string(whole) + (whole == 1 ? " miss" : " misses");
    if (whole == 0) return "half a miss";
    return std::to_string(whole) + " and a half misses";
}

void add(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += ", ";
    text += part;
}

}  // namespace

std::string spokenReadout(const Console& c) {
    const Readout r = c.readout();
    const ConsoleState& s = c.state();
    std::string text;
    switch (r.shows) {
        case Readout::Shows::Everything:
            add(text, "All segments lit");
            add(text, time(r));
            return text;
        case Readout::Shows::Time:
        case Readout::Shows::AlarmTime:
            add(text, r.shows == Readout::Shows::AlarmTime ? "Alarm time" : "Clock");
            // Without the colon the digits are not read as a time, and the label stands alone.
            add(text, r.colon ? time(r) : std::string());
            if (r.shows == Readout::Shows::Time && r.alarm) add(text, "alarm bird lit");
            return text;
        case Readout::Shows::Score:
        case Readout::Shows::HighScore: break;
    }
    const std::string name = r.game == ConsoleMode::GameB ? "Game B" : "Game A";
    const bool best = r.shows == Readout::Shows::HighScore;
    // Only the game the console's mode names can be over; a best score never is.
    const bool over = !best && !s.Playing && r.game == s.GameMode;
    add(text, over ? name + " over" : name);
    if (const auto n = number(r, 2, 4)) add(text, (best ? "best score " : "score ") + std::to_string(*n));
    if (!best) add(text, misses(s.MissCount));
    if (r.alarm && !best) add(text, "alarm bird lit");
    return text;
}

}  // namespace vq
