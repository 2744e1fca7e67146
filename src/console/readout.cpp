// The readout as data: read off the panel, as the player reads the screen.

#include "console/console.h"
#include "console/games.h"

namespace vq {

std::optional<int> Console::digitShown(int place) const {
    auto picture = panel_.picture(ImNumPos(place));
    if (!picture) return std::nullopt;
    return index(*picture) - index(El::Im_Num0);
}

Readout Console::readout() const {
    Readout r;
    for (int place = 1; place <= 4; ++place) r.digits[static_cast<std::size_t>(place - 1)] = digitShown(place);
    r.colon = panel_.visible(El::Im_TimePP);
    r.am = panel_.visible(El::Im_TimeAM);
    r.pm = panel_.visible(El::Im_TimePM);
    r.alarm = panel_.visible(ImAlarm(1));
    for (int n = 1; n <= 3; ++n) r.missMarks[static_cast<std::size_t>(n - 1)] = panel_.visible(ImMiss(n));

    const bool labelA = panel_.visible(El::Im_GameA), labelB = panel_.visible(El::Im_GameB);
    // Only a screen filled by RiempiSchermo lights both labels.
    if (labelA && labelB) {
        r.shows = Readout::Shows::Everything;
    } else if (labelA || labelB) {
        const Game& game = labelA ? kGameA : kGameB;
        r.game = game.mode;
        // Its button pressed while no game ran nor ended put up its best; one
        // pressed in a game is only held, also once that game is over.
        const bool held = !panel_.visible(game.button);
        const bool showsBest = held && !s_.Playing && !timers_.over.enabled();
        r.shows = showsBest ? Readout::Shows::HighScore : Readout::Shows::Score;
    } else if (!panel_.visible(El::Puls_Time) && !s_.Playing) {
        r.shows = Readout::Shows::AlarmTime;
    } else {
        r.shows = Readout::Shows::Time;
    }
    return r;
}

}  // namespace vq
