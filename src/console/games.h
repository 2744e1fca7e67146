#pragma once
// Game A and Game B differ in these alone; the buttons, the speed and the
// game's end look them up here.

#include <string_view>

#include "console/layout.h"
#include "console/settings.h"
#include "console/state.h"

namespace vq {

struct Game {
    ConsoleMode mode;
    El button;                     // the console button that starts it
    El label;                      // its label on the screen
    int ConsoleState::*hiscore;    // its best score
    std::string_view hiscoreName;  // and where the settings keep that
};

inline constexpr Game kGameA{ConsoleMode::GameA, El::Puls_GameA, El::Im_GameA, &ConsoleState::HiscoreA,
                             setting::kHiscoreA};
inline constexpr Game kGameB{ConsoleMode::GameB, El::Puls_GameB, El::Im_GameB, &ConsoleState::HiscoreB,
                             setting::kHiscoreB};

// The game of a mode; none in the clock and with every segment lit.
inline constexpr const Game* gameOf(ConsoleMode mode) {
    return mode == ConsoleMode::GameA ? &kGameA : mode == ConsoleMode::GameB ? &kGameB : nullptr;
}

}  // namespace vq
