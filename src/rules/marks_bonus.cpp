// The miss marks and the bonus that clears them at 200 and 500 points.

#include "console/console.h"

namespace vq {

// Shows MissCount in half marks: an odd count blinks the next mark, an even one from 2 up holds
// its marks steady and stops the timer. At 3, mark 1 is steady and mark 2 toggles.
void Console::TimerMostraMissTimer() {
    auto toggle = [this](int n) { panel_.setVisible(ImMiss(n), !panel_.visible(ImMiss(n))); };
    switch (s_.MissCount) {
        case 0:
            panel_.hide(ImMiss(1));
            panel_.hide(ImMiss(2));
            panel_.hide(ImMiss(3));
            break;
        case 1:
            toggle(1);
            break;
        case 2:
            panel_.show(ImMiss(1));
            timers_.mostraMiss.disable();
            break;
        case 3:
            panel_.show(ImMiss(1));
            toggle(2);
            break;
        case 4:
            panel_.show(ImMiss(1));
            panel_.show(ImMiss(2));
            timers_.mostraMiss.disable();
            break;
        case 5:
            panel_.show(ImMiss(1));
            panel_.show(ImMiss(2));
            toggle(3);
            break;
        default:  // 6 and 7: the game is over, every mark steady
            panel_.show(ImMiss(1));
            panel_.show(ImMiss(2));
            panel_.show(ImMiss(3));
            timers_.mostraMiss.disable();
            break;
    }
    timers_.mostraMiss.setInterval(800);
}

// Exact scores suffice because TimerPointTimer adds one point at a time. Without misses play
// simply goes on.
void Console::bonusCheck() {
    if ((s_.Score != 200 && s_.Score != 500) || s_.MissCount == 0) return;
    s_.ControlsLive = false;
    BloccaTimers();
    Silenzio();
    s_.ChanceStep = 1;
    timers_.chance.enable();
}

void Console::allMarksOff() {
    for (int n = 1; n <= 3; ++n) panel_.hide(ImMiss(n));
}

// Odd steps sound and show the marks, even steps hide them; step 14 resumes play.
void Console::TimerChanceTimer() {
    if (s_.ChanceStep == 14) {
        // Zeroed first, so the call below takes the branch that hides the marks.
        s_.MissCount = 0;
        TimerMostraMissTimer();
        s_.ControlsLive = true;
        timers_.enemy.enable();
        timers_.ship.enable();
        timers_.chance.disable();
    } else if (s_.ChanceStep >= 1 && s_.ChanceStep <= 13) {
        if (s_.ChanceStep % 2 == 1) {
            Suona(s_.SampleMiss);
            // The step before hid the marks, so the toggle for an odd count turns its mark on.
            if (s_.ChanceStep > 1) TimerMostraMissTimer();
        } else {
            allMarksOff();
        }
    }
    // Leaves 15 after the last step; bonusCheck sets 1 again.
    s_.ChanceStep = s_.ChanceStep + 1;
}

}  // namespace vq
