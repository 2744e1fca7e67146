#pragma once
// The console's state variables: one instance for the whole run, owned by
// the Console and changed only by its handlers and commands. Positions,
// ramps and sides are those of position.h; where none is held, the dump
// shows 0.

#include <cstdint>
#include <optional>

#include "console/host.h"
#include "console/key_letter.h"
#include "console/position.h"
#include "console/samples.h"

namespace vq {

// What the console does. The numbers are the ones the state's dump prints.
enum class ConsoleMode : int {
    Clock = 0,   // the clock, or no game since a game-over or Time
    GameA = 1,   // Game A, about to start, running or over
    GameB = 2,   // Game B likewise
    AllLit = 3,  // every segment lit, after start-up and ACL
};
inline constexpr int modeNumber(ConsoleMode m) { return static_cast<int>(m); }
inline constexpr bool isGame(ConsoleMode m) { return m == ConsoleMode::GameA || m == ConsoleMode::GameB; }

struct ConsoleState {
    ConsoleMode GameMode = ConsoleMode::Clock;
    bool Playing = false;       // a game runs (until game over hands back to the clock)
    bool ControlsLive = false;  // position keys move the character
    bool KeyHeld = false;       // a position key went down in a game and none went up since
    std::optional<Position> CharPos;  // where the character stands
    int Score = 0;              // points of the game in progress, 0..999
    int HiscoreA = 0;           // best score of Game A
    int HiscoreB = 0;           // best score of Game B
    int MissCount = 0;          // half misses: +1 with the alarm figure lit, +2 dark; 6 ends the game
    std::optional<Position> EnemyRamp;     // the ramp the next enemy tick works on; none before the first game
    std::optional<Position> DisabledRamp;  // the ramp Game A keeps free; none in Game B
    int EnemyLimit = 0;         // most enemies on the screen at once, from the score
    int MissStep = 0;           // step of the miss sequence in progress
    std::optional<Side> MissSide;  // side of that miss; none before the first
    int ChanceStep = 0;         // step of the bonus sequence, 1..14
    bool SoundOn = false;       // a sound mode with sound was chosen at PLAY
    int DragX = 0, DragY = 0;   // pointer place in the pressed drag source at the last press, in pixels
    ByPosition<KeyLetter> KeyIndex;          // letter of each position, as the settings hold it
    ByPosition<std::uint16_t> KeyCodes;      // key code of each position, 65 = A .. 90 = Z; 0 never matches
    std::uint32_t RandomSeed = 0;             // state of the one random generator
    // Samples as loaded at PLAY (0: none); RampSample[ramp] is the blip of a
    // catch on that ramp.
    SampleHandle SampleNW = 0, SampleNE = 0, SampleSW = 0, SampleSE = 0;
    SampleHandle SamplePoint = 0, SampleMiss = 0, SampleOver = 0;
    ByPosition<SampleHandle> RampSample;

private:
    template <class State>
    static auto& handleOf(State& state, Sample s) {
        switch (s) {
            case Sample::NW: return state.SampleNW;
            case Sample::NE: return state.SampleNE;
            case Sample::SW: return state.SampleSW;
            case Sample::SE: return state.SampleSE;
            case Sample::Point: return state.SamplePoint;
            case Sample::Miss: return state.SampleMiss;
            case Sample::Over: break;
        }
        return state.SampleOver;
    }

public:
    // The handle of a sample of samples.list.
    SampleHandle& sample(Sample s) { return handleOf(*this, s); }
    SampleHandle sample(Sample s) const { return handleOf(*this, s); }
};

}  // namespace vq
