/*
 * Draws the time of day in 12-hour form on each clock tick and moves the character to a random
 * position.
 */
#include "console/console.h"

namespace vq {

void Console::TimerClockTimer() {
    // Releasing the time button sets 1 ms for a prompt first tick; from then on ticks come once a
    // second.
    timers_.clock.setInterval(1000);
    const TimeOfDay t = clock_.now();
    int h = t.hour;
    if (h <= 11) {
        panel_.show(El::Im_TimeAM);
        panel_.hide(El::Im_TimePM);
    } else {
        h -= 12;
        panel_.show(El::Im_TimePM);
        panel_.hide(El::Im_TimeAM);
    }
    // Noon and midnight both arrive here as 0 and read 12.
    if (h == 0) {
        showDigit(1, 1);
        showDigit(2, 2);
    } else if (h <= 9) {
        clearDigit(1);
        showDigit(2, h);
    } else {
        showDigit(1, 1);
        showDigit(2, h - 10);
    }
    showDigit(3, t.minute / 10);
    showDigit(4, t.minute % 10);
    s_.CharPos = randomPosition();
    MostraChar(s_.CharPos);
}

}  // namespace vq
