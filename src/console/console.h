#pragma once
// The console: its state, its screen, its nine timers and every handler that
// works on them. Plain C++; the outside world is reached only through the
// ports of host.h, so the same inputs at the same virtual times always give
// the same screen and the same calls.
//
// Glossary. The handlers keep the Italian names the system was built with:
//   RiempiSchermo      fill the screen: light every segment
//   SvuotaSchermo      empty the screen: unlight every segment
//   MostraChar(p)      show the character at position p (none: nowhere)
//   BloccaTimers       stop every game timer (all but the clock)
//   TrasformaScore(n)  draw n on the four digit places
//   AvviaGioco         start a game
//   CalcolaNemicoDisattivato  choose the ramp Game A keeps free
//   CalcolaTimerGioco  set the game's speed and enemy limit from the score
//   ProcMiss, ProcOver a miss, the end of a game
//   Suona, Silenzio    play a sample, silence every channel
//   AssegnaWord        turn a letter choice into a position's key code
//   Timer<Role>Timer   the tick handler of that timer; Puls_<Button>Mouse<Down|Up>
//                      a console button's press or release; Form<Event> an event
//                      of the console window
// TimerShip blinks the alarm figure, TimerMostraMiss the miss marks,
// TimerChance runs the bonus sequence. The state variables and their units
// are listed in state.h; segments are named in layout.h.
//
// Where the code lies: console/ the state, screen, timers, readout, buttons,
// clock and sound; rules/ the game; input/ the position keys and dragging;
// dialogs/ what the start window and the keys dialog decide.

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "console/host.h"
#include "console/layout.h"
#include "console/panel.h"
#include "console/readout.h"
#include "console/segments.h"
#include "console/sound_mode.h"
#include "console/state.h"
#include "console/timers.h"

namespace vq {

enum class MouseButton { Left, Right, Middle };

struct WindowOffset {
    int dx = 0, dy = 0;
};

class ConsoleProbe;
struct Game;

// The console's face: what front ends give it (the console window's
// events, the timers' ticks, the other windows' commands) and what they read
// (what is lit, the readout, the keys). Its handlers are its own; tests step
// them through ConsoleProbe.
class Console {
public:
    explicit Console(const Ports& ports);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // --- inputs: the console window's events and its timers' ticks ---
    // Creation: reads the keys and high scores, lights every segment.
    void FormCreate();
    void tick(TimerId id);  // the facility delivers every tick here
    // A console button's press or release; other elements take none.
    void pressButton(El button, MouseButton b);
    void releaseButton(El button, MouseButton b);
    // A key went down or up: a letter's, or none for any other key.
    void FormKeyDown(KeyLetter key);
    void FormKeyUp(KeyLetter key);
    // A press on the picture at (x, y) in the pressed element: a drag's start.
    void Im_BaseMouseDown(MouseButton b, int x, int y);
    // How far the window moves for a pointer move over the pressed drag
    // source; nothing unless the left button is held.
    std::optional<WindowOffset> Im_BaseMouseMove(bool leftHeld, int x, int y) const;
    // Closing the console window releases the sound.
    void FormClose();

    // --- commands of the program's other windows ---
    // The sound mode stored at the last PLAY, if any.
    std::optional<SoundMode> storedSoundMode() const;
    // PLAY with `mode` selected: stores it and starts the sound. False when
    // the sound folder cannot be loaded; the player is then told and the
    // program ends, after forgetSoundMode().
    bool play(std::optional<SoundMode> mode);
    void forgetSoundMode();
    // ACCEPT of the keys dialog: the letter of each position.
    void assignKeys(const ByPosition<KeyLetter>& letters);
    // "Reset Hiscores": both records to 0 in memory and in the settings, then a beep.
    void resetHiscores();
    // Reads the stored best scores again, unless a game runs; the session
    // asks before a game button's press or release (session/session.h).
    void followStoredRecords();

    // --- what it shows ---
    // Every element: lit or dark, its picture, its hint.
    const Panel& panel() const { return panel_; }
    Readout readout() const;
    // The letter whose key moves the character to `p`; none when no key does.
    KeyLetter keyOf(Position p) const { return KeyLetter::fromKeyCode(s_.KeyCodes[p]); }
    // Elements whose look changed since the last call, for the painter.
    std::bitset<kElementCount> takeChanges() { return panel_.takeChanges(); }
    // Its state variables and timers, for the state's dump and a recording.
    const ConsoleState& state() const { return s_; }
    const ConsoleTimers& timers() const { return timers_; }

private:
    friend class ConsoleProbe;  // tests step the handlers and set the state directly

    // --- the handlers the rules are made of ---
    void RiempiSchermo();
    void SvuotaSchermo();
    void MostraChar(std::optional<Position> p);
    void BloccaTimers();
    void TrasformaScore(int& N);
    void Puls_GameAMouseDown(MouseButton b);
    void Puls_GameAMouseUp(MouseButton b);
    void Puls_GameBMouseDown(MouseButton b);
    void Puls_GameBMouseUp(MouseButton b);
    void Puls_TimeMouseDown(MouseButton b);
    void Puls_TimeMouseUp(MouseButton b);
    void Puls_ACLMouseDown(MouseButton b);
    void Puls_ACLMouseUp(MouseButton b);
    void TimerClockTimer();
    int RandomInt(int n);
    void AvviaGioco();
    void CalcolaNemicoDisattivato();
    void CalcolaTimerGioco();
    void TimerEnemyTimer();
    void TimerPointTimer();
    void ProcMiss();
    void TimerShipTimer();
    void TimerMissLongTimer();
    void TimerMissShortTimer();
    void TimerMostraMissTimer();
    // At 200 and 500 points with misses on record: the bonus sequence.
    void bonusCheck();
    void TimerChanceTimer();
    void ProcOver();
    void TimerOverTimer();
    void AssegnaWord(Position position, KeyLetter letter);
    void Suona(SampleHandle sample);
    void Silenzio();

    // --- their helpers ---
    void showDigit(int place, int digit);
    void clearDigit(int place);
    std::optional<int> digitShown(int place) const;
    void setPadHint(Position position);
    bool isKeyOf(KeyLetter key, Position p) const;
    Position randomPosition();
    bool anyEnemyOn(Position ramp) const;
    int enemyCount() const;
    void allEnemiesOff();
    void prepareGame(const Game& game);
    void gameButtonDown(const Game& game, MouseButton b);
    void gameButtonUp(const Game& game, MouseButton b);
    El hitFrame(int frame) const;
    void missFirstStep(Timer& own, int nextInterval);
    void missEndStep(Timer& own);
    void allMarksOff();
    bool startSound(SoundMode mode);  // true when the samples are there
    void releaseSound();

    ConsoleState s_;
    Panel panel_;
    ConsoleTimers timers_;
    WallClock& clock_;
    SoundLibrary& sound_;
    SettingsStore& settings_;
    Desktop& desktop_;
    std::filesystem::path programDir_;
};

}  // namespace vq
