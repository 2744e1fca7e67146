#include "console/console.h"
#include "console/games.h"
#include "console/settings.h"

namespace vq {

void Console::ProcOver() {
    Suona(s_.SampleOver);
    s_.Playing = false;
    // The record is set in memory first, so a failed write still keeps it
    // for this run. Another copy of the game may have stored a better one
    // since this game began: the store keeps the larger.
    if (const Game* game = gameOf(s_.GameMode); game && s_.Score > s_.*game->hiscore) {
        s_.*game->hiscore = s_.Score;
        settings_.keepLarger(game->hiscoreName, s_.*game->hiscore);
    } else {
        // A record an earlier write could not store gets another try at
        // every game's end.
        settings_.retryUnsaved();
    }
    timers_.over.enable();
}

// Five minutes after a game over with no button pressed: the clock, with
// the alarm figure still blinking beside it.
void Console::TimerOverTimer() {
    SvuotaSchermo();
    timers_.over.disable();
    s_.GameMode = ConsoleMode::Clock;
    timers_.clock.setInterval(1);
    timers_.clock.enable();
    panel_.show(El::Im_TimePP);
}

}  // namespace vq
