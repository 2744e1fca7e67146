// The four console buttons. A press hides the button's picture so the
// pressed-in button of the console picture shows through; a release shows
// it again. Only the left button counts.

#include "console/console.h"
#include "console/games.h"
#include "console/settings.h"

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

// Another copy of the game may have stored a better record since this one
// read them, or reset them: a game button shows, and a game plays against,
// what is stored now. A value that cannot be read leaves the one in memory.
void Console::followStoredRecords() {
    if (s_.Playing) return;
    for (const Game* game : {&kGameA, &kGameB})
        s_.*game->hiscore = readInteger(settings_, game->hiscoreName, s_.*game->hiscore);
}

// What a Game A or Game B press shows before the game starts: that game's
// label, its high score, the alarm figure and the character.
void Console::prepareGame(const Game& game) {
    BloccaTimers();
    timers_.clock.disable();
    s_.Playing = false;
    s_.ControlsLive = false;
    SvuotaSchermo();
    panel_.show(game.label);
    TrasformaScore(s_.*game.hiscore);
    panel_.show(ImAlarm(1));
    if (s_.GameMode == ConsoleMode::AllLit) s_.CharPos = Position::SE;
    MostraChar(s_.CharPos);
}

void Console::gameButtonDown(const Game& game, MouseButton b) {
    if (b != MouseButton::Left) return;
    panel_.hide(game.button);
    if (s_.Playing) return;
    prepareGame(game);
}

void Console::gameButtonUp(const Game& game, MouseButton b) {
    if (b != MouseButton::Left) return;
    panel_.show(game.button);
    if (s_.Playing) return;
    // Pressed while the last game still ran and released in its game-over
    // pause: the press prepared nothing, so prepare now, which also ends the
    // pause before its timer can cut the new game off.
    if (timers_.over.enabled()) prepareGame(game);
    s_.GameMode = game.mode;
    AvviaGioco();
}

void Console::Puls_GameAMouseDown(MouseButton b) { gameButtonDown(kGameA, b); }
void Console::Puls_GameBMouseDown(MouseButton b) { gameButtonDown(kGameB, b); }
void Console::Puls_GameAMouseUp(MouseButton b) { gameButtonUp(kGameA, b); }
void Console::Puls_GameBMouseUp(MouseButton b) { gameButtonUp(kGameB, b); }

void Console::Puls_TimeMouseDown(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel_.hide(El::Puls_Time);
    if (s_.Playing) return;
    s_.GameMode = ConsoleMode::Clock;
    BloccaTimers();
    timers_.clock.disable();
    s_.Playing = false;
    s_.ControlsLive = false;
    SvuotaSchermo();
    panel_.show(El::Im_Alarm1);
    panel_.show(El::Im_Alarm2A);
    panel_.show(El::Im_TimePP);
    panel_.show(El::Im_TimePM);
    showDigit(1, 1);
    showDigit(2, 2);
    showDigit(3, 0);
    showDigit(4, 0);
}

void Console::Puls_TimeMouseUp(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel_.show(El::Puls_Time);
    if (s_.Playing) return;
    panel_.hide(El::Im_Alarm1);
    panel_.hide(El::Im_Alarm2A);
    timers_.clock.setInterval(1);
    timers_.clock.enable();
}

void Console::Puls_ACLMouseDown(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel_.hide(El::Puls_ACL);
    BloccaTimers();
    timers_.clock.disable();
    Silenzio();
    s_.ControlsLive = false;
    s_.Playing = false;
}

void Console::Puls_ACLMouseUp(MouseButton b) {
    if (b != MouseButton::Left) return;
    panel_.show(El::Puls_ACL);
    RiempiSchermo();
    s_.GameMode = ConsoleMode::AllLit;
}

}  // namespace vq
