// The four console buttons. A press hides the button's picture so the
// pressed-in button of the console picture shows through; a release shows
// it again. Only the left button counts.

#include "console/console.h"

namespace vq {

void Console::pressButton(El button, MouseButton b) {
    switch (button) {
        case El::Puls_GameA: Puls_GameAMouseDown(b); break;
        case El::Puls_GameB: Puls_GameBMouseDown(b); break;
        case El::Puls_Time: Puls_TimeMouseDown(b); break;
        case El::Puls_ACL: Puls_ACLMouseDown(b); break;
        default: break;
    }
}

void Console::releaseButton(El button, MouseButton b) {
    switch (button) {
        case El::Puls_GameA: Puls_GameAMouseUp(b); break;
        case El::Puls_GameB: Puls_GameBMouseUp(b); break;
        case El::Puls_Time: Puls_TimeMouseUp(b); break;
        case El::Puls_ACL: Puls_ACLMouseUp(b); break;
        default: break;
    }
}

// What a Game A or Game B press shows before the game starts: that game's
// label, its high score, the alarm figure and the character.
void Console::prepareGame(El label, int& hiscore) {
    BloccaTimers();
    timers.clock.disable();
    Playing = false;
    ControlsLive = false;
    SvuotaSchermo();
    panel.show(label);
    TrasformaScore(hiscore);
    panel.show(ImAlarm(1));
    if (GameMode == 3) CharPos = 4;
    MostraChar(CharPos);
}

void Console::Puls_GameAMouseDown(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.hide(El::Puls_GameA);
    if (Playing) return;
    prepareGame(El::Im_GameA, HiscoreA);
}

void Console::Puls_GameBMouseDown(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.hide(El::Puls_GameB);
    if (Playing) return;
    prepareGame(El::Im_GameB, HiscoreB);
}

void Console::Puls_GameAMouseUp(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.show(El::Puls_GameA);
    if (Playing) return;
    // Pressed while the last game still ran and released in its game-over
    // pause: the press prepared nothing, so prepare now, which also ends the
    // pause before its timer can cut the new game off.
    if (timers.over.enabled()) prepareGame(El::Im_GameA, HiscoreA);
    GameMode = 1;
    AvviaGioco();
}

void Console::Puls_GameBMouseUp(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.show(El::Puls_GameB);
    if (Playing) return;
    if (timers.over.enabled()) prepareGame(El::Im_GameB, HiscoreB);
    GameMode = 2;
    AvviaGioco();
}

void Console::Puls_TimeMouseDown(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.hide(El::Puls_Time);
    if (Playing) return;
    GameMode = 0;
    BloccaTimers();
    timers.clock.disable();
    Playing = false;
    ControlsLive = false;
    SvuotaSchermo();
    panel.show(El::Im_Alarm1);
    panel.show(El::Im_Alarm2A);
    panel.show(El::Im_TimePP);
    panel.show(El::Im_TimePM);
    showDigit(1, 1);
    showDigit(2, 2);
    showDigit(3, 0);
    showDigit(4, 0);
}

void Console::Puls_TimeMouseUp(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.show(El::Puls_Time);
    if (Playing) return;
    panel.hide(El::Im_Alarm1);
    panel.hide(El::Im_Alarm2A);
    timers.clock.setInterval(1);
    timers.clock.enable();
}

void Console::Puls_ACLMouseDown(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.hide(El::Puls_ACL);
    BloccaTimers();
    timers.clock.disable();
    Silenzio();
    ControlsLive = false;
    Playing = false;
}

void Console::Puls_ACLMouseUp(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel.show(El::Puls_ACL);
    RiempiSchermo();
    GameMode = 3;
}

}  // namespace vq
