/*
 * Restores the stored sound mode, enables PLAY when a mode is shown, and on PLAY stores the choice
 * and starts the sound output. A failed start ends the program; otherwise the console gets its
 * ramp samples.
 */
#include "dialogs/start_window.h"

namespace vq {

void StartWindow::FormCreate() {
    const int mode = readInteger(console_.settings(), "SoundMode", -1);
    // A number outside kSoundModes, like the default -1, selects nothing.
    selected_ = mode >= 0 && mode < static_cast<int>(kSoundModes.size()) ? mode : -1;
    if (text().empty()) playEnabled_ = false;
    else playEnabled_ = true;
}

void StartWindow::CB_SoundChange(int index) {
    selected_ = index >= 0 && index < static_cast<int>(kSoundModes.size()) ? index : -1;
    if (!text().empty()) playEnabled_ = true;
}

StartWindow::PlayResult StartWindow::Puls_PlayClick() {
    const std::string_view shown = text();
    // Output type and stored number differ: "Windows MM" is output 1 but stored as 0,
    // "DirectSound" output 2 but stored as 1.
    int outputType = 0;
    if (shown == "(no sound)") {
        console_.SoundOn = false;
        writeInteger(console_.settings(), "SoundMode", 2);
    } else if (shown == "Windows MM") {
        console_.SoundOn = true;
        outputType = 1;
        writeInteger(console_.settings(), "SoundMode", 0);
    } else if (shown == "DirectSound") {
        console_.SoundOn = true;
        outputType = 2;
        writeInteger(console_.settings(), "SoundMode", 1);
    }
    if (console_.SoundOn && !console_.startSound(outputType)) {
        desktop_.showError(std::string(kSoundFolderMessage));
        // Replaces the number stored above, so the next FormCreate() selects nothing.
        writeInteger(console_.settings(), "SoundMode", -1);
        desktop_.endProgram();
        return PlayResult::Failed;
    }
    // The leading 0 fills slot 0, which puts the four samples at 1 to 4.
    console_.RampSample = {0, console_.SampleNW, console_.SampleNE, console_.SampleSW, console_.SampleSE};
    return PlayResult::Started;
}

}  // namespace vq
