#pragma once
// What the start window decides: the sound mode list, when PLAY may be
// pressed, and what PLAY does. The Qt start window only shows it.

#include <optional>
#include <string_view>

#include "console/console.h"

namespace vq {

class SoundChoice {
public:
    static constexpr std::string_view kSoundFolderMessage =
        "Sound folder unproperly installed. Read instructions then reinstall.";

    SoundChoice(Console& console, Desktop& desktop) : console_(console), desktop_(desktop) {}

    // Selects the stored sound mode, if there is one.
    void FormCreate();
    // The player picked `mode` in the list (none: nothing).
    void CB_SoundChange(std::optional<SoundMode> mode);

    enum class PlayResult { Started, Failed };
    // On Failed the error has been shown and the program is ending; on
    // Started the start window goes away and the console comes to the centre.
    PlayResult Puls_PlayClick();

    std::optional<SoundMode> selected() const { return selected_; }
    std::string_view text() const { return selected_ ? soundModeName(*selected_) : std::string_view{}; }
    // A mode that plays sound is selected.
    bool withSound() const { return selected_ && playsSound(*selected_); }
    bool playEnabled() const { return playEnabled_; }

private:
    Console& console_;
    Desktop& desktop_;
    std::optional<SoundMode> selected_;
    bool playEnabled_ = false;
};

}  // namespace vq
