#include "dialogs/sound_choice.h"

namespace vq {

void SoundChoice::FormCreate() {
    const int mode = console_.storedSoundMode();
    selected_ = mode >= 0 && mode < static_cast<int>(kSoundModes.size()) ? mode : -1;
    playEnabled_ = !text().empty();
}

void SoundChoice::CB_SoundChange(int index) {
    selected_ = index >= 0 && index < static_cast<int>(kSoundModes.size()) ? index : -1;
    if (!text().empty()) playEnabled_ = true;
}

SoundChoice::PlayResult SoundChoice::Puls_PlayClick() {
    if (console_.play(selected_)) return PlayResult::Started;
    desktop_.showError(std::string(kSoundFolderMessage));
    console_.forgetSoundMode();
    desktop_.endProgram();
    return PlayResult::Failed;
}

}  // namespace vq
