#pragma once
// The program: the ports of the console over Qt, the session on them, and
// the four windows that drive it, created in the order the console needs
// them and kept until the end.

#include <filesystem>
#include <mutex>
#include <optional>

#include "console/console.h"
#include "pad/module/pad_loader.h"
#include "pictures/console_pictures.h"
#include "session/session.h"
#include "shell/about_window.h"
#include "shell/console_menu.h"
#include "shell/console_window.h"
#include "shell/documents.h"
#include "shell/gamepad_input.h"
#include "shell/keys_window.h"
#include "shell/pad_plug_watch.h"
#include "shell/qt_desktop.h"
#include "shell/qt_timers.h"
#include "shell/record_notice.h"
#include "shell/session_recorder.h"
#include "shell/settings_file.h"
#include "shell/splash_window.h"
#include "shell/system_clock.h"
#include "sound/module/module_sound_library.h"

namespace vq {

class Application {
public:
    // `programDir` holds the SOUND folder, the documents and the manual.
    // `settingsLockWait` bounds each settings write's wait for the file's lock.
    // With a `recordPath`, the session is recorded there as a console-sim
    // script (shell/session_recorder.h), opened once the settings are read
    // and the windows made. A refused recording leaves the program unmade,
    // with nothing written (see recordingRefused()): it must end at once.
    // `realClock` is what the timers and the wall clock read real time from.
    // `deviceRoot` is where the input devices are looked for (a test's tree
    // in place of the machine's "/").
    Application(const QString& settingsPath, const QString& programDir, const QString& recordPath = {},
                std::chrono::milliseconds settingsLockWait = SettingsFile::kLockWait,
                const RealClock& realClock = desktopClock(), const std::filesystem::path& deviceRoot = "/");
    ~Application();

    // Shows the start window; the console comes after PLAY.
    void show();
    // Ends the program as the menu's Exit does, for a signal (shell/termination_signals.h).
    void endOnSignal(const char* name);

    // The console is read here; inputs go through the session.
    const Console& console() const { return session_.console(); }
    Session& session() { return session_; }
    SplashWindow& splashWindow() { return splashWindow_; }
    // The rest of the program is finished first, if it is not yet.
    ConsoleWindow& consoleWindow() { finishStartUp(); return consoleWindow_; }
    AboutWindow& aboutWindow() { finishStartUp(); return *aboutWindow_; }
    KeysWindow& keysWindow() { finishStartUp(); return *keysWindow_; }
    ConsoleMenu& menu() { finishStartUp(); return *menu_; }
    QtTimers& timers() { return timers_; }
    bool recording() const { return recorder_.recording(); }
    // Why the recording asked for was refused (nothing was written then);
    // empty when there is none or it runs.
    const QString& recordingRefused() const { return recordingRefused_; }

private:
    // What the start window does not need: the console's pictures and shape,
    // the about box, the keys dialog and the menu, and the sound backend
    // while a mode with sound is chosen. Done once the start window is on
    // the screen, so that the player sees it sooner; at the latest by PLAY.
    void finishStartUp();
    void prepareSound();
    void started();
    ConsoleMenu::Commands menuCommands();
    void exitProgram();

    QString programDir_;

    SettingsFile settings_;
    QtTimers timers_;
    SystemClock clock_;
    // The one lock of the sound's and the pads' modules around SDL's start
    // and end of subsystems and its hints.
    std::recursive_mutex sdlGate_;
    ModuleSoundLibrary sound_;
    QtDesktop desktop_;
    Session session_;
    SessionRecorder recorder_;  // reads the settings before the session's creation writes any
    ConsolePictures pictures_;
    ConsoleWindow consoleWindow_;
    RecordNotice recordNotice_;  // over the console, when a best score cannot be stored
    SplashWindow splashWindow_;
    Documents documents_;  // looked up beside the program, whatever the current folder
    GamepadInput gamepad_;
    PadLoader pads_;  // after the pads' listener, which it must not outlive
    PadPlugWatch padPlugs_;  // starts the pads from PLAY on, once one is plugged in
    QString recordingRefused_;
    std::optional<AboutWindow> aboutWindow_;
    std::optional<KeysWindow> keysWindow_;
    std::optional<ConsoleMenu> menu_;
};

}  // namespace vq
