// The four position keys and dragging the window by its picture.

#include "console/console.h"

namespace vq {

// A number that names no letter leaves the position's key as it was.
void Console::AssegnaWord(Position position, KeyLetter letter) {
    if (letter.isLetter()) s_.KeyCodes[position] = letter.keyCode();
}

// A position without a key (code 0) matches none.
bool Console::isKeyOf(KeyLetter key, Position p) const { return key.isLetter() && key.keyCode() == s_.KeyCodes[p]; }

void Console::FormKeyDown(KeyLetter key) {
    // Each position is tested on its own: two positions sharing a key both
    // show their pad, and the first takes the move.
    for (Position p : kPositions) {
        if (!isKeyOf(key, p)) continue;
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

void Console::FormKeyUp(KeyLetter key) {
    for (Position p : kPositions) {
        if (!isKeyOf(key, p)) continue;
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
