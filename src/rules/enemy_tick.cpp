// One enemy event: the ramp named by s_.EnemyRamp moves, lets an enemy enter, or
// settles the enemy at its end. The lit enemy segments are the enemies.

#include "console/console.h"

namespace vq {

namespace {
// Every pass over an empty ramp reaches an occupied one within the turn order,
// so more passes than ramps can only mean a broken invariant.
constexpr int kMaxPasses = 4;
}  // namespace

bool Console::anyEnemyOn(Position ramp) const {
    for (int s = 1; s <= 5; ++s)
        if (panel_.visible(ImEnemy(ramp, s))) return true;
    return false;
}

int Console::enemyCount() const {
    int count = 0;
    for (Position r : kPositions)
        for (int s = 1; s <= 5; ++s)
            if (panel_.visible(ImEnemy(r, s))) ++count;
    return count;
}

void Console::allEnemiesOff() {
    for (Position r : kPositions)
        for (int s = 1; s <= 5; ++s) panel_.hide(ImEnemy(r, s));
}

void Console::TimerEnemyTimer() {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool missed = false;
        if (s_.EnemyRamp == s_.DisabledRamp) s_.EnemyRamp = nextRamp(*s_.EnemyRamp);
        bool acted = false;
        Position r = *s_.EnemyRamp;

        if (anyEnemyOn(r)) {
            acted = true;
            if (panel_.visible(ImEnemy(r, 5))) {
                Suona(s_.RampSample[r]);
                if (s_.CharPos == r) {
                    timers_.enemy.disable();
                    panel_.hide(ImEnemy(r, 5));
                    timers_.point.enable();
                } else {
                    timers_.enemy.disable();
                    missed = true;
                    ProcMiss();
                }
            } else {
                for (int s = 4; s >= 1; --s) panel_.setVisible(ImEnemy(r, s + 1), panel_.visible(ImEnemy(r, s)));
                panel_.hide(ImEnemy(r, 1));
                bool entry = RandomInt(4) == 0;
                if (panel_.visible(ImEnemy(r, 2))) entry = false;
                if (panel_.visible(ImEnemy(precedingRamp(r), 1))) entry = false;
                if (enemyCount() >= s_.EnemyLimit) entry = false;
                if (entry) panel_.show(ImEnemy(r, 1));
            }
        } else {
            bool entry = RandomInt(2) == 0;
            if (panel_.visible(ImEnemy(precedingRamp(r), 1))) entry = false;
            if (enemyCount() >= s_.EnemyLimit) entry = false;
            if (enemyCount() == 0) {
                entry = true;
                do {
                    s_.EnemyRamp = randomPosition();
                } while (s_.EnemyRamp == s_.DisabledRamp);
                r = *s_.EnemyRamp;
            }
            if (entry) {
                panel_.show(ImEnemy(r, 1));
                acted = true;
            }
        }

        if (acted) {
            if (anyEnemyOn(r)) Suona(s_.RampSample[r]);
            if (!missed) s_.EnemyRamp = nextRamp(*s_.EnemyRamp);
            CalcolaTimerGioco();
            return;
        }
        s_.EnemyRamp = nextRamp(*s_.EnemyRamp);
        if (s_.EnemyRamp == s_.DisabledRamp) s_.EnemyRamp = nextRamp(*s_.EnemyRamp);
    }
}

}  // namespace vq
