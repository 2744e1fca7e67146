#include "console/console.h"

namespace vq {

// 120 ms after a catch: play resumes and the point counts. The timers are
// started before the score is drawn, so a bonus started by the drawing stops
// them again before either can tick.
void Console::TimerPointTimer() {
    timers.enemy.enable();
    if (MissCount > 0) timers.mostraMiss.enable();
    Suona(SamplePoint);
    Score = Score + 1;
    TrasformaScore(Score);
    timers.point.disable();
}

}  // namespace vq
