/*
 * Tracks the picked sound mode and whether PLAY is enabled, then starts play or ends the program.
 */
#include "dialogs/sound_choice.h"

#include <string>

namespace vq {

void SoundChoice::FormCreate() {
    selected_ = console_.storedSoundMode();
    playEnabled_ = selected_.has_value();
}

void SoundChoice::CB_SoundChange(std::optional<SoundMode> mode) {
    selected_ = mode;
    if (selected_) playEnabled_ = true;
}

SoundChoice::PlayResult SoundChoice::Puls_PlayClick() {
    if (console_.play(selected_)) return PlayResult::Started;
    // showError() returns once the player has confirmed, so the message is seen before the program
    // ends.
    desktop_.showError(std::string(kSoundFolderMessage));
    console_.forgetSoundMode();
    desktop_.endProgram();
    return PlayResult::Failed;
}

}  // namespace vq
