#include "shell/spoken_readout.h"

#include "console/games.h"

namespace vq {

namespace {

// The digits of places `from`..`to` as a number, leading blanks left out;
// none when all are blank.
std::optional<int> number(const Console& c, int from, int to) {
    std::optional<int> n;
    for (int place = from; place <= to; ++place)
        if (const auto d = c.digitShown(place)) n = n.value_or(0) * 10 + *d;
    return n;
}

// The readout as a time: "4:37 PM".
std::string time(const Console& c) {
    const auto hour = number(c, 1, 2);
    const auto d3 = c.digitShown(3), d4 = c.digitShown(4);
    if (!hour || !d3 || !d4) return {};
    std::string t = std::to_string(*hour) + ":" + std::to_string(*d3) + std::to_string(*d4);
    const bool am = c.panel().visible(El::Im_TimeAM), pm = c.panel().visible(El::Im_TimePM);
    if (am != pm) t += am ? " AM" : " PM";
    return t;
}

// Misses in half misses, as the marks show them: a blinking mark is half.
std::string misses(int halves) {
    if (halves <= 0) return {};
    if (halves >= 6) return "3 misses";
    const int whole = halves / 2;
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
    const ConsoleState& s = c.state();
    const Panel& p = c.panel();
    const bool colon = p.visible(El::Im_TimePP);
    std::string text;
    // Both game labels are lit together only with every segment.
    if (p.visible(El::Im_GameA) && p.visible(El::Im_GameB)) {
        add(text, "All segments lit");
        add(text, time(c));
        return text;
    }
    // The game whose label is lit; a held button's picture is hidden.
    const Game* game = p.visible(El::Im_GameA) ? &kGameA : p.visible(El::Im_GameB) ? &kGameB : nullptr;
    if (!game) {
        const bool alarmTime = !p.visible(El::Puls_Time);
        add(text, alarmTime ? "Alarm time" : "Clock");
        add(text, colon ? time(c) : std::string());
        if (!alarmTime && p.visible(Console::ImAlarm(1))) add(text, "alarm bird lit");
        return text;
    }
    const std::string name = game == &kGameA ? "Game A" : "Game B";
    const bool best = !s.Playing && !p.visible(game->button);
    const bool over = !s.Playing && !best && s.GameMode == game->mode;
    add(text, over ? name + " over" : name);
    if (const auto n = number(c, 2, 4)) add(text, (best ? "best score " : "score ") + std::to_string(*n));
    if (!best) add(text, misses(s.MissCount));
    if (p.visible(Console::ImAlarm(1)) && !best) add(text, "alarm bird lit");
    return text;
}

}  // namespace vq
