#include "console/console.h"

namespace vq {

namespace {
// The alarm figure is lit during seconds 5-9, 15-19, ... of every minute.
bool alarmLitAt(const TimeOfDay& t) { return (t.second / 5) % 2 == 1; }
}  // namespace

void Console::TimerShipTimer() { panel.setVisible(ImAlarm(1), alarmLitAt(clock_.now())); }

void Console::AvviaGioco() {
    panel.setVisible(ImAlarm(1), alarmLitAt(clock_.now()));
    timers.ship.enable();
    MissCount = 0;
    Score = 0;
    TrasformaScore(Score);
    Playing = true;
    ControlsLive = true;
    KeyHeld = false;
    DisabledRamp = 0;
    if (GameMode == 1) CalcolaNemicoDisattivato();
    do {
        EnemyRamp = RandomInt(4) + 1;
    } while (EnemyRamp == DisabledRamp);
    CalcolaTimerGioco();
    timers.enemy.enable();
}

void Console::CalcolaNemicoDisattivato() {
    int d;
    do {
        d = RandomInt(4) + 1;
    } while (d == DisabledRamp);
    DisabledRamp = d;
}

}  // namespace vq
