#pragma once
// What a screen reader finds in the program's windows (over AT-SPI on
// Linux): the console as a frame holding its buttons and pads, which it
// draws in its picture, and its readout as text; the start window, the
// about box and the keys dialog as dialogs with their drawn title bars; the
// links as links. The console's parts are made, and its readout put into
// words, only once an assistive technology asks.

namespace vq {

class ConsoleWindow;

// Before the first window is made: later, a window already asked about
// would keep the toolkit's plain description.
void installAccessibility();

// After the console window has shown changes: tells a listening screen
// reader when the readout says something new.
void readoutChanged(ConsoleWindow& console);

}  // namespace vq
