#pragma once
// The segment arrays: the console's segments by their role, as the rules
// name them.

#include "console/layout.h"
#include "console/position.h"

namespace vq {

namespace segments {
inline constexpr El kEnemy[4][5] = {
    {El::Im_EnemyNW1, El::Im_EnemyNW2, El::Im_EnemyNW3, El::Im_EnemyNW4, El::Im_EnemyNW5},
    {El::Im_EnemyNE1, El::Im_EnemyNE2, El::Im_EnemyNE3, El::Im_EnemyNE4, El::Im_EnemyNE5},
    {El::Im_EnemySW1, El::Im_EnemySW2, El::Im_EnemySW3, El::Im_EnemySW4, El::Im_EnemySW5},
    {El::Im_EnemySE1, El::Im_EnemySE2, El::Im_EnemySE3, El::Im_EnemySE4, El::Im_EnemySE5},
};
inline constexpr ByPosition<El> kPos = {El::Im_PosNW, El::Im_PosNE, El::Im_PosSW, El::Im_PosSE};
inline constexpr El kHit[2][6] = {
    {El::Im_HitW1, El::Im_HitW2, El::Im_HitW3, El::Im_HitW4, El::Im_HitW5, El::Im_HitW6},
    {El::Im_HitE1, El::Im_HitE2, El::Im_HitE3, El::Im_HitE4, El::Im_HitE5, El::Im_HitE6},
};
inline constexpr El kMiss[3] = {El::Im_Miss1, El::Im_Miss2, El::Im_Miss3};
inline constexpr El kAlarm[4] = {El::Im_Alarm1, El::Im_Alarm2A, El::Im_Alarm2B, El::Im_Alarm3};
inline constexpr El kNumPos[4] = {El::Im_NumPos1, El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4};
inline constexpr ByPosition<El> kPad = {El::Puls_NW, El::Puls_NE, El::Puls_SW, El::Puls_SE};
}  // namespace segments

// An enemy on `ramp`, at step 1 (the ramp's top) .. 5 (its end, beside the character).
constexpr El ImEnemy(Position ramp, int step) { return segments::kEnemy[number(ramp) - 1][step - 1]; }
// The character's hands at a position.
constexpr El ImPos(Position p) { return segments::kPos[p]; }
// Frame 1..6 of the miss animation on a side.
constexpr El ImHit(Side side, int frame) { return segments::kHit[number(side) - 1][frame - 1]; }
// Miss mark 1..3.
constexpr El ImMiss(int n) { return segments::kMiss[n - 1]; }
// Piece 1..4 of the alarm figure; 1 is the bird that blinks.
constexpr El ImAlarm(int n) { return segments::kAlarm[n - 1]; }
// Digit place 1 (left) .. 4 (right).
constexpr El ImNumPos(int place) { return segments::kNumPos[place - 1]; }
// The holder of the picture of digit 0..9.
constexpr El ImNum(int digit) { return static_cast<El>(index(El::Im_Num0) + digit); }
// The pad of a position: Puls_NW, Puls_NE, Puls_SW, Puls_SE.
constexpr El Pad(Position p) { return segments::kPad[p]; }

}  // namespace vq
