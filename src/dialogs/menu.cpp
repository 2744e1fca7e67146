/*
 * Clears both records in the console and its settings, then beeps as confirmation.
 */
#include "dialogs/menu.h"

namespace vq {

void resetHiscores(Console& console, Desktop& desktop) {
    console.HiscoreA = 0;
    console.HiscoreB = 0;
    writeInteger(console.settings(), "HiScoreA", 0);
    writeInteger(console.settings(), "HiScoreB", 0);
    desktop.beep();
}

}  // namespace vq
