#pragma once
// The menu command that changes the console's state.

#include "console/console.h"
#include "dialogs/desktop.h"

namespace vq {

// "Reset Hiscores": both records to 0 in memory and in the settings, then a beep.
void resetHiscores(Console& console, Desktop& desktop);

}  // namespace vq
