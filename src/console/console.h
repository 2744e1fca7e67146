#pragma once
// The console: its state variables, its screen, its nine timers and every
// handler that works on them. Plain C++; the outside world is reached only
// through the injected ports, so the same inputs at the same virtual times
// always give the same screen and the same calls.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "console/layout.h"
#include "console/panel.h"
#include "console/settings_store.h"
#include "console/timers.h"
#include "console/wall_clock.h"
#include "sound/sound_library.h"

namespace vq {

enum class MouseButton { Left, Right, Middle };

struct Ports {
    TimerFacility& timers;
    WallClock& clock;
    SoundLibrary& sound;
    SettingsStore& settings;
    std::filesystem::path programDir;  // where the SOUND folder lies
};

struct WindowOffset {
    int dx = 0, dy = 0;
};

class Console {
public:
    explicit Console(const Ports& ports);
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // --- state, kept once for the whole run ---
    int GameMode = 0;  // 0 clock, 1 Game A, 2 Game B, 3 every segment lit
    bool Playing = false;
    bool ControlsLive = false;
    bool KeyHeld = false;
    int CharPos = 0;
    int Score = 0;
    int HiscoreA = 0;
    int HiscoreB = 0;
    int MissCount = 0;
    int EnemyRamp = 0;
    int DisabledRamp = 0;
    int EnemyLimit = 0;
    int MissStep = 0;
    int MissSide = 0;
    int ChanceStep = 0;
    bool SoundOn = false;
    bool ShowSplash = true;
    int DragX = 0, DragY = 0;
    std::array<int, 5> KeyIndex{};                 // [1..4]
    std::array<std::uint16_t, 5> KeyCodes{};       // [1..4]
    std::uint32_t RandomSeed = 0;
    SampleHandle SampleNW = 0, SampleNE = 0, SampleSW = 0, SampleSE = 0;
    SampleHandle SamplePoint = 0, SampleMiss = 0, SampleOver = 0;
    std::array<SampleHandle, 5> RampSample{};      // [1..4]

    Panel panel;
    ConsoleTimers timers;

    // --- segment arrays ---
    static El ImEnemy(int ramp, int step);  // ramp 1..4, step 1..5
    static El ImPos(int position);          // 1..4
    static El ImHit(int side, int frame);   // side 1..2, frame 1..6
    static El ImMiss(int n);                // 1..3
    static El ImAlarm(int n);               // 1..4
    static El ImNumPos(int place);          // 1..4
    static El ImNum(int digit);             // 0..9
    static El Pad(int position);            // Puls_NW, Puls_NE, Puls_SW, Puls_SE

    // --- start-up and panel ---
    void FormCreate();
    void RiempiSchermo();
    void SvuotaSchermo();
    void MostraChar(int n);
    void showDigit(int place, int digit);
    void clearDigit(int place);
    std::optional<int> digitShown(int place) const;
    void setPadHint(int position);

    // --- timers ---
    void BloccaTimers();
    void tick(TimerId id);  // the facility delivers every tick here

    // --- readout ---
    void TrasformaScore(int& N);

    // --- console buttons ---
    void pressButton(El button, MouseButton b);
    void releaseButton(El button, MouseButton b);
    void Puls_GameAMouseDown(MouseButton b);
    void Puls_GameAMouseUp(MouseButton b);
    void Puls_GameBMouseDown(MouseButton b);
    void Puls_GameBMouseUp(MouseButton b);
    void Puls_TimeMouseDown(MouseButton b);
    void Puls_TimeMouseUp(MouseButton b);
    void Puls_ACLMouseDown(MouseButton b);
    void Puls_ACLMouseUp(MouseButton b);

    // --- clock ---
    void TimerClockTimer();

    // --- game rules ---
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
    void bonusCheck();
    void TimerChanceTimer();
    void ProcOver();
    void TimerOverTimer();

    // --- input ---
    void AssegnaWord(int position, int letterIndex);
    void FormKeyDown(std::uint16_t key);
    void FormKeyUp(std::uint16_t key);
    void Im_BaseMouseDown(MouseButton b, int x, int y);
    // How far the window moves for a pointer move over the pressed drag
    // source; nothing unless the left button is held.
    std::optional<WindowOffset> Im_BaseMouseMove(bool leftHeld, int x, int y) const;

    // --- sound ---
    void Suona(SampleHandle sample);
    void Silenzio();
    bool startSound(int outputType);  // true when the samples are there
    void releaseSound();
    void FormClose() { releaseSound(); }

    // --- settings ---
    SettingsStore& settings() { return settings_; }

private:
    bool anyEnemyOn(int ramp) const;
    int enemyCount() const;
    void allEnemiesOff();
    void prepareGame(El label, int& hiscore);
    void missFirstStep(Timer& own, int nextInterval);
    void missEndStep(Timer& own);
    void allMarksOff();
    std::filesystem::path soundFile(const char* name) const;

    WallClock& clock_;
    SoundLibrary& sound_;
    SettingsStore& settings_;
    std::filesystem::path programDir_;
};

}  // namespace vq
