// The two miss sequences. The alarm figure decides: lit, the long sequence
// and a half miss; dark, the short one and a whole miss.

#include "console/console.h"

namespace vq {

void Console::ProcMiss() {
    MissSide = EnemyRamp % 2 == 1 ? 1 : 2;
    MissStep = 1;
    timers.missLong.setInterval(50);
    timers.missShort.setInterval(50);
    if (panel.visible(ImAlarm(1)))
        timers.missLong.enable();
    else
        timers.missShort.enable();
}

// Both sequences open alike: the screen is cleared of quimps and the one
// that fell lands at the foot of its side.
void Console::missFirstStep(Timer& own, int nextInterval) {
    allEnemiesOff();
    Suona(SampleMiss);
    panel.show(ImHit(MissSide, 1));
    panel.show(ImHit(MissSide, 2));
    own.setInterval(nextInterval);
}

void Console::TimerMissLongTimer() {
    const int s = MissSide;
    switch (MissStep) {
        case 1:
            missFirstStep(timers.missLong, 400);
            break;
        case 2:
            Suona(SampleNE);
            panel.hide(ImHit(s, 1));
            panel.show(ImHit(s, 3));
            timers.missLong.setInterval(560);
            break;
        case 3:
        case 4:
        case 5:
            Suona(SampleNE);
            panel.hide(ImHit(s, MissStep));
            panel.show(ImHit(s, MissStep + 1));
            break;
        case 6:
            panel.hide(ImHit(s, 2));
            panel.hide(ImHit(s, 6));
            break;
        case 7:
            MissCount = MissCount + 1;
            timers.mostraMiss.setInterval(1);
            timers.mostraMiss.enable();
            timers.missLong.setInterval(700);
            break;
        case 8:
            missEndStep(timers.missLong);
            return;
        default:
            break;
    }
    MissStep = MissStep + 1;
}

void Console::TimerMissShortTimer() {
    const int s = MissSide;
    switch (MissStep) {
        case 1:
            missFirstStep(timers.missShort, 2000);
            break;
        case 2:
            panel.hide(ImHit(s, 1));
            panel.hide(ImHit(s, 2));
            MissCount = MissCount + 2;
            timers.mostraMiss.setInterval(1);
            timers.mostraMiss.enable();
            timers.missShort.setInterval(700);
            break;
        case 3:
            missEndStep(timers.missShort);
            return;
        default:
            break;
    }
    MissStep = MissStep + 1;
}

void Console::missEndStep(Timer& own) {
    if (MissCount >= 6) {
        ProcOver();
    } else {
        if (GameMode == 1) CalcolaNemicoDisattivato();
        timers.ship.enable();
        timers.enemy.enable();
    }
    own.disable();
    MissStep = MissStep + 1;
}

}  // namespace vq
