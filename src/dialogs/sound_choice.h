#pragma once
// What the start window decides: the sound mode list, when PLAY may be
// pressed, and what PLAY does. The Qt start window only shows it.

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace vq {

class SoundChoice {
public:
    static constexpr std::array<std::string_view, 3> kSoundModes = {"Windows MM", "DirectSound", "(no sound)"};
    static constexpr std::string_view kSoundFolderMessage =
        "Sound folder unproperly installed. Read instructions then reinstall.";

    SoundChoice(Console& console, Desktop& desktop) : console_(console), desktop_(desktop) {}

    // Selects the stored sound mode, if it is one of the list.
    void FormCreate();
    // The player picked item `index` of the list.
    void CB_SoundChange(int index);

    enum class PlayResult { Started, Failed };
    // On Failed the error has been shown and the program is ending; on
    // Started the start window goes away and the console comes to the centre.
    PlayResult Puls_PlayClick();

    int selected() const { return selected_; }  // -1: nothing
    std::string_view text() const { return selected_ < 0 ? std::string_view{} : kSoundModes[selected_]; }
    // A mode that plays sound is selected: any but "(no sound)".
    bool withSound() const { return selected_ >= 0 && kSoundModes[selected_] != kSoundModes.back(); }
    bool playEnabled() const { return playEnabled_; }

private:
    Console& console_;
    Desktop& desktop_;
    int selected_ = -1;
    bool playEnabled_ = false;
};

}  // namespace vq
