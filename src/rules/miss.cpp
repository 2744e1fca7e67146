// The two miss sequences. The alarm figure decides: lit, the long sequence
// and a half miss; dark, the short one and a whole miss.

#include "console/console.h"

namespace vq {

void Console::ProcMiss() {
    s_.MissSide = sideOf(*s_.EnemyRamp);
    s_.MissStep = 1;
    timers_.missLong.setInterval(50);
    timers_.missShort.setInterval(50);
    if (panel_.visible(ImAlarm(1)))
        timers_.missLong.enable();
    else
        timers_.missShort.enable();
}

// A frame of the miss animation on the side of the miss in progress.
El Console::hitFrame(int frame) const { return ImHit(*s_.MissSide, frame); }

// Both sequences open alike: the screen is cleared of quimps and the one
// that fell lands at the foot of its side.
void Console::missFirstStep(Timer& own, int nextInterval) {
    allEnemiesOff();
    Suona(s_.SampleMiss);
    panel_.show(hitFrame(1));
    panel_.show(hitFrame(2));
    own.setInterval(nextInterval);
}

void Console::TimerMissLongTimer() {
    switch (s_.MissStep) {
        case 1:
            missFirstStep(timers_.missLong, 400);
            break;
        case 2:
            Suona(s_.SampleNE);
            panel_.hide(hitFrame(1));
            panel_.show(hitFrame(3));
            timers_.missLong.setInterval(560);
            break;
        case 3:
        case 4:
        case 5:
            Suona(s_.SampleNE);
            panel_.hide(hitFrame(s_.MissStep));
            panel_.show(hitFrame(s_.MissStep + 1));
            break;
        case 6:
            panel_.hide(hitFrame(2));
            panel_.hide(hitFrame(6));
            break;
        case 7:
            s_.MissCount = s_.MissCount + 1;
            timers_.mostraMiss.setInterval(1);
            timers_.mostraMiss.enable();
            timers_.missLong.setInterval(700);
            break;
        case 8:
            missEndStep(timers_.missLong);
            return;
        default:
            break;
    }
    s_.MissStep = s_.MissStep + 1;
}

void Console::TimerMissShortTimer() {
    switch (s_.MissStep) {
        case 1:
            missFirstStep(timers_.missShort, 2000);
            break;
        case 2:
            panel_.hide(hitFrame(1));
            panel_.hide(hitFrame(2));
            s_.MissCount = s_.MissCount + 2;
            timers_.mostraMiss.setInterval(1);
            timers_.mostraMiss.enable();
            timers_.missShort.setInterval(700);
            break;
        case 3:
            missEndStep(timers_.missShort);
            return;
        default:
            break;
    }
    s_.MissStep = s_.MissStep + 1;
}

void Console::missEndStep(Timer& own) {
    if (s_.MissCount >= 6) {
        ProcOver();
    } else {
        if (s_.GameMode == ConsoleMode::GameA) CalcolaNemicoDisattivato();
        timers_.ship.enable();
        timers_.enemy.enable();
    }
    own.disable();
    s_.MissStep = s_.MissStep + 1;
}

}  // namespace vq
