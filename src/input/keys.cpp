// The four position keys and dragging the window by its picture.

#include "console/console.h"

namespace vq {

void Console::AssegnaWord(int position, int letterIndex) {
    if (letterIndex >= 1 && letterIndex <= 26) KeyCodes[position] = static_cast<std::uint16_t>(64 + letterIndex);
}

void Console::FormKeyDown(std::uint16_t key) {
    // Each position is tested on its own: two positions sharing a key both
    // show their pad, and the first takes the move.
    for (int p = 1; p <= 4; ++p) {
        if (key != KeyCodes[p] || KeyCodes[p] == 0) continue;
        panel.hide(Pad(p));
        if ((GameMode == 1 || GameMode == 2) && !KeyHeld) {
            KeyHeld = true;
            if (ControlsLive) {
                CharPos = p;
                MostraChar(CharPos);
            }
        }
    }
}

void Console::FormKeyUp(std::uint16_t key) {
    for (int p = 1; p <= 4; ++p) {
        if (key != KeyCodes[p] || KeyCodes[p] == 0) continue;
        panel.show(Pad(p));
        KeyHeld = false;
    }
}

void Console::Im_BaseMouseDown(MouseButton, int x, int y) {
    DragX = x;
    DragY = y;
}

std::optional<WindowOffset> Console::Im_BaseMouseMove(bool leftHeld, int x, int y) const {
    if (!leftHeld) return std::nullopt;
    return WindowOffset{x - DragX, y - DragY};
}

}  // namespace vq
