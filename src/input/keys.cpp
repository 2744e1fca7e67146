// The four position keys and dragging the window by its picture.

#include "console/console.h"

namespace vq {

// A number that names no letter leaves the position's key as it was.
void Console::AssegnaWord(int position, KeyLetter letter) {
    if (letter.isLetter()) s_.KeyCodes[position] = letter.keyCode();
}

void Console::FormKeyDown(std::uint16_t key) {
    // Each position is tested on its own: two positions sharing a key both
    // show their pad, and the first takes the move.
    for (int p = 1; p <= 4; ++p) {
        if (key != s_.KeyCodes[p] || s_.KeyCodes[p] == 0) continue;
        panel_.hide(Pad(p));
        if (isGame(s_.GameMode) && !s_.KeyHeld) {
            s_.KeyHeld = true;
            if (s_.ControlsLive) {
                s_.CharPos = p;
                MostraChar(s_.CharPos);
            }
        }
    }
}

void Console::FormKeyUp(std::uint16_t key) {
    for (int p = 1; p <= 4; ++p) {
        if (key != s_.KeyCodes[p] || s_.KeyCodes[p] == 0) continue;
        panel_.show(Pad(p));
        s_.KeyHeld = false;
    }
}

void Console::Im_BaseMouseDown(MouseButton, int x, int y) {
    s_.DragX = x;
    s_.DragY = y;
}

std::optional<WindowOffset> Console::Im_BaseMouseMove(bool leftHeld, int x, int y) const {
    if (!leftHeld) return std::nullopt;
    return WindowOffset{x - s_.DragX, y - s_.DragY};
}

}  // namespace vq
