/*
 * Queues the pad thread's calls onto this object's thread, where presses_ turns them into key and
 * button inputs that deliver passes to the session. After presses or releases, followRepeat
 * matches the timer to the key presses_ wants repeated. Losing focus releases everything by the
 * same path.
 */
#include "shell/gamepad_input.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <cstdio>

#include "shell/console_window.h"

namespace vq {

GamepadInput::GamepadInput(Session& session, ConsoleWindow& console) : session_(session), console_(console) {
    repeat_.setSingleShot(true);
    connect(&repeat_, &QTimer::timeout, this, [this] { repeat(); });
    console_.installEventFilter(this);
}

void GamepadInput::padConnected(int /*pad*/, const std::string& /*name*/) {}

void GamepadInput::padButton(int pad, PadButton button, bool down) {
    // The arguments are copied because the lambda runs later, from the event loop; calls queued by
    // one thread keep their order.
    QMetaObject::invokeMethod(this, [this, pad, button, down] { this->button(pad, button, down); }, Qt::QueuedConnection);
}

void GamepadInput::padDisconnected(int pad) {
    // Its releases came first; whatever is still held for it goes now.
    QMetaObject::invokeMethod(
        this,
        [this, pad] {
            for (const PadInput& input : presses_.releasePad(pad)) deliver(input);
            followRepeat();
        },
        Qt::QueuedConnection);
}

void GamepadInput::padProblem(const std::string& line) { std::fprintf(stderr, "vurtle-quimp: %s\n", line.c_str()); }

bool GamepadInput::consoleHasKeyboard() const { return console_.isActiveWindow() && console_.hasFocus(); }

ByPosition<KeyLetter> GamepadInput::keys() const {
    const Console& console = session_.console();
    ByPosition<KeyLetter> letters;
    for (const Position p : kPositions) letters[p] = console.keyOf(p);
    return letters;
}

void GamepadInput::button(int pad, PadButton button, bool down) {
    std::optional<PadInput> input;
    // A release is taken even without the keyboard, so an earlier press can still end; only a new
    // press needs the focus.
    if (!down)
        input = presses_.release(pad, button);
    else if (consoleHasKeyboard())
        input = presses_.press(pad, button, keys());
    if (input) deliver(*input);
    followRepeat();
}

void GamepadInput::deliver(const PadInput& input) {
    // A key release the window holds back comes first, so the order of the
    // player's actions is kept.
    console_.flushKeys();
    switch (input.kind) {
        case PadInput::Kind::KeyDown: session_.keyDown(input.key); break;
        case PadInput::Kind::KeyUp: session_.keyUp(input.key); break;
        case PadInput::Kind::ButtonDown: session_.pressButton(input.button, MouseButton::Left); break;
        case PadInput::Kind::ButtonUp: session_.releaseButton(input.button, MouseButton::Left); break;
    }
}

void GamepadInput::letGoAll() {
    for (const PadInput& input : presses_.releaseAll()) deliver(input);
    followRepeat();
}

void GamepadInput::followRepeat() {
    // While the repeating key stays the same the timer is left alone, so other buttons do not
    // restart its delay.
    if (presses_.repeatingKey() == repeating_) return;
    repeating_ = presses_.repeatingKey();
    if (repeating_)
        repeat_.start(kRepeatDelayMs);
    else
        repeat_.stop();
}

void GamepadInput::repeat() {
    if (!repeating_) return;
    console_.flushKeys();
    session_.keyDown(*repeating_);
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // The timer is single-shot, so each repeat sets the next: 25 a second gives 1000 / 25 = 40 ms,
    // and a rate of zero or less falls back to 30, or 33 ms.
    repeat_.start(1000 / (rate > 0 ? rate : 30));
}

bool GamepadInput::eventFilter(QObject* watched, QEvent* event) {
    // As with the keyboard: a button let go while another window has the
    // keyboard would never be seen, so nothing stays held.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::WindowDeactivate) letGoAll();
    // The event is only observed: the base returns false, so the window still gets it and lets go
    // of its own held keys.
    return QObject::eventFilter(watched, event);
}

}  // namespace vq
