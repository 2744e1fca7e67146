#include "console/console.h"
#include "console/settings.h"

namespace vq {

void Console::ProcOver() {
    Suona(s_.SampleOver);
    s_.Playing = false;
    // The record is set in memory first, so a failed write still keeps it
    // for this run.
    if (s_.GameMode == 1 && s_.Score > s_.HiscoreA) {
        s_.HiscoreA = s_.Score;
        writeInteger(settings_, setting::kHiscoreA, s_.HiscoreA);
    }
    if (s_.GameMode == 2 && s_.Score > s_.HiscoreB) {
        s_.HiscoreB = s_.Score;
        writeInteger(settings_, setting::kHiscoreB, s_.HiscoreB);
    }
    timers_.over.enable();
}

// Five minutes after a game over with no button pressed: the clock, with
// the alarm figure still blinking beside it.
void Console::TimerOverTimer() {
    SvuotaSchermo();
    timers_.over.disable();
    s_.GameMode = 0;
    timers_.clock.setInterval(1);
    timers_.clock.enable();
    panel_.show(El::Im_TimePP);
}

}  // namespace vq
