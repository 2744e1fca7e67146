// The miss marks and the bonus that clears them at 200 and 500 points.

#include "console/console.h"

namespace vq {

void Console::TimerMostraMissTimer() {
    auto toggle = [this](int n) { panel.setVisible(ImMiss(n), !panel.visible(ImMiss(n))); };
    switch (MissCount) {
        case 0:
            panel.hide(ImMiss(1));
            panel.hide(ImMiss(2));
            panel.hide(ImMiss(3));
            break;
        case 1:
            toggle(1);
            break;
        case 2:
            panel.show(ImMiss(1));
            timers.mostraMiss.disable();
            break;
        case 3:
            panel.show(ImMiss(1));
            toggle(2);
            break;
        case 4:
            panel.show(ImMiss(1));
            panel.show(ImMiss(2));
            timers.mostraMiss.disable();
            break;
        case 5:
            panel.show(ImMiss(1));
            panel.show(ImMiss(2));
            toggle(3);
            break;
        default:  // 6 and 7: the game is over, every mark steady
            panel.show(ImMiss(1));
            panel.show(ImMiss(2));
            panel.show(ImMiss(3));
            timers.mostraMiss.disable();
            break;
    }
    timers.mostraMiss.setInterval(800);
}

void Console::bonusCheck() {
    if ((Score != 200 && Score != 500) || MissCount == 0) return;
    ControlsLive = false;
    BloccaTimers();
    Silenzio();
    ChanceStep = 1;
    timers.chance.enable();
}

void Console::allMarksOff() {
    for (int n = 1; n <= 3; ++n) panel.hide(ImMiss(n));
}

void Console::TimerChanceTimer() {
    if (ChanceStep == 14) {
        MissCount = 0;
        TimerMostraMissTimer();
        ControlsLive = true;
        timers.enemy.enable();
        timers.ship.enable();
        timers.chance.disable();
    } else if (ChanceStep >= 1 && ChanceStep <= 13) {
        if (ChanceStep % 2 == 1) {
            Suona(SampleMiss);
            if (ChanceStep > 1) TimerMostraMissTimer();
        } else {
            allMarksOff();
        }
    }
    ChanceStep = ChanceStep + 1;
}

}  // namespace vq
