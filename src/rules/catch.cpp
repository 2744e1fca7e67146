#include "console/console.h"

namespace vq {

// 120 ms after a catch: play resumes and the point counts. The timers are
// started before the new score is checked, so a bonus it starts stops them
// again before either can tick.
void Console::TimerPointTimer() {
    timers_.enemy.enable();
    if (s_.MissCount > 0) timers_.mostraMiss.enable();
    Suona(s_.SamplePoint);
    s_.Score = s_.Score + 1;
    TrasformaScore(s_.Score);
    bonusCheck();
    timers_.point.disable();
}

}  // namespace vq
