#include "console/console.h"

namespace vq {

void Console::ProcOver() {
    Suona(SampleOver);
    Playing = false;
    // The record is set in memory first, so a failed write still keeps it
    // for this run.
    if (GameMode == 1 && Score > HiscoreA) {
        HiscoreA = Score;
        writeInteger(settings_, "HiScoreA", HiscoreA);
    }
    if (GameMode == 2 && Score > HiscoreB) {
        HiscoreB = Score;
        writeInteger(settings_, "HiScoreB", HiscoreB);
    }
    timers.over.enable();
}

// Five minutes after a game over with no button pressed: the clock, with
// the alarm figure still blinking beside it.
void Console::TimerOverTimer() {
    SvuotaSchermo();
    timers.over.disable();
    GameMode = 0;
    timers.clock.setInterval(1);
    timers.clock.enable();
    panel.show(El::Im_TimePP);
}

}  // namespace vq
