#include "console/console.h"
#include "console/games.h"
#include "console/settings.h"

namespace vq {

void Console::ProcOver() {
    Suona(s_.SampleOver);
    s_.Playing = false;
    // The record is set in memory first, so a failed write still keeps it
    // for this run.
    if (const Game* game = gameOf(s_.GameMode); game && s_.Score > s_.*game->hiscore) {
        s_.*game->hiscore = s_.Score;
        writeInteger(settings_, game->hiscoreName, s_.*game->hiscore);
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
