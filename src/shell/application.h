#pragma once
// The program: its four windows and the ports of the console, created in
// the order the console needs them, and kept until the end.

#include "console/console.h"
#include "dialogs/keys_dialog.h"
#include "dialogs/start_window.h"
#include "shell/about_window.h"
#include "console_pictures.h"
#include "shell/console_menu.h"
#include "shell/console_window.h"
#include "shell/keys_window.h"
#include "shell/qt_desktop.h"
#include "shell/qt_timers.h"
#include "shell/settings_file.h"
#include "shell/splash_window.h"
#include "shell/system_clock.h"
#include "sound/sdl/sdl_sound_library.h"

namespace vq {

class Application {
public:
    // `programDir` holds the SOUND folder, the documents and the manual.
    Application(const QString& settingsPath, const QString& programDir);

    // Shows the start window; the console comes after PLAY.
    void show();

    Console& console() { return console_; }
    ConsoleWindow& consoleWindow() { return consoleWindow_; }
    SplashWindow& splashWindow() { return splashWindow_; }
    AboutWindow& aboutWindow() { return aboutWindow_; }
    KeysWindow& keysWindow() { return keysWindow_; }
    ConsoleMenu& menu() { return menu_; }

private:
    void started();
    ConsoleMenu::Commands menuCommands();
    void openBesideProgram(const QString& fileName) const;

    QString programDir_;

    SettingsFile settings_;
    SystemClock clock_;
    QtTimers timers_;
    SdlSoundLibrary sound_;
    QtDesktop desktop_;
    Console console_;
    ConsolePictures pictures_;
    ConsoleWindow consoleWindow_;
    StartWindow startLogic_;
    SplashWindow splashWindow_;
    KeysDialog keysLogic_;
    AboutWindow aboutWindow_;
    KeysWindow keysWindow_;
    ConsoleMenu menu_;
};

}  // namespace vq
