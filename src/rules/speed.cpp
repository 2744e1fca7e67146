#include "console/console.h"

namespace vq {

namespace {

int limitFor(int score, int n) {
    if (score < 100) {
        if (n < 5) return 1;
        if (n < 10) return 2;
        if (n < 50) return 3;
        if (n < 90) return 4;
        return 5;
    }
    if (score < 200) return n < 40 ? 3 : n < 80 ? 4 : 5;
    if (score < 300) return n < 30 ? 3 : n < 80 ? 4 : 5;
    return n < 30 ? 3 : n < 70 ? 4 : 5;
}

struct Band {
    int upTo;  // last n of the band
    int gameA, gameB;
};
// The 5-9 band is slower than 0-4 on purpose: the game eases in after the
// first few points before it speeds up.
constexpr Band kBands[] = {
    {4, 390, 325},  {9, 400, 330},  {19, 380, 320}, {29, 370, 300}, {39, 365, 290}, {49, 355, 280},
    {59, 345, 270}, {69, 335, 260}, {79, 325, 250}, {89, 310, 240}, {99, 290, 230},
};

}  // namespace

void Console::CalcolaTimerGioco() {
    int n = s_.Score;
    while (n > 99) n -= 100;
    s_.EnemyLimit = limitFor(s_.Score, n);
    int interval = 0;
    for (const Band& band : kBands) {
        if (n <= band.upTo) {
            interval = s_.GameMode == ConsoleMode::GameA ? band.gameA : band.gameB;
            break;
        }
    }
    if (s_.Score >= 100) interval -= 60;
    int occupied = 0;
    for (Position r : kPositions)
        if (anyEnemyOn(r)) ++occupied;
    // A lone occupied ramp moves at every event, so it gets twice the time.
    if (occupied == 1) interval *= 2;
    timers_.enemy.setInterval(interval);
}

}  // namespace vq
