/*
 * Starts a game: clears the score, misses and key state, picks the ramps, then starts the enemy
 * timer.
 */
#include "console/console.h"

namespace vq {

namespace {
// The alarm figure is lit during seconds 5-9, 15-19, ... of every minute.
bool alarmLitAt(const TimeOfDay& t) { return (t.second / 5) % 2 == 1; }
}  // namespace

// Second 7 gives 1, odd and lit; second 12 gives 2, dark.
void Console::TimerShipTimer() { panel_.setVisible(ImAlarm(1), alarmLitAt(clock_.now())); }

void Console::AvviaGioco() {
    panel_.setVisible(ImAlarm(1), alarmLitAt(clock_.now()));
    timers_.ship.enable();
    s_.MissCount = 0;
    s_.Score = 0;
    TrasformaScore(s_.Score);
    s_.Playing = true;
    s_.ControlsLive = true;
    s_.KeyHeld = false;
    s_.DisabledRamp.reset();
    // Must precede the loop below, which rejects the disabled ramp.
    if (s_.GameMode == ConsoleMode::GameA) CalcolaNemicoDisattivato();
    do {
        s_.EnemyRamp = randomPosition();
    } while (s_.EnemyRamp == s_.DisabledRamp);
    CalcolaTimerGioco();
    timers_.enemy.enable();
}

// Draws until the ramp differs from the current one; with none set, the first draw stands.
void Console::CalcolaNemicoDisattivato() {
    Position d;
    do {
        d = randomPosition();
    } while (d == s_.DisabledRamp);
    s_.DisabledRamp = d;
}

}  // namespace vq
