#include "shell/application.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "dialogs/menu.h"
#include "shell/look.h"

namespace vq {

Application::Application(const QString& settingsPath, const QString& programDir)
    : programDir_(programDir),
      settings_(settingsPath),
      timers_([this](TimerId id) {
          console_.tick(id);
          consoleWindow_.afterEvent();
      }),
      console_(Ports{timers_, clock_, sound_, settings_, programDir.toStdString()}),
      consoleWindow_(console_, pictures_, settings_),
      startLogic_(console_, desktop_),
      splashWindow_(startLogic_, [this] { started(); }),
      keysLogic_(console_),
      keysWindow_(keysLogic_, consoleWindow_),
      menu_(&consoleWindow_, menuCommands()) {
    consoleWindow_.setContextMenu(&menu_);
}

// Documents and the manual are looked up beside the program, never in the
// current directory, which may be anyone's. What the desktop makes of them,
// or of a missing one, is its own affair.
void Application::openBesideProgram(const QString& fileName) const {
    QDesktopServices::openUrl(QUrl::fromLocalFile(programDir_ + "/" + fileName));
}

ConsoleMenu::Commands Application::menuCommands() {
    return {
        .about = [this] { aboutWindow_.open(); },
        .readme = [this] { openBesideProgram("readme.txt"); },
        .whatsnew = [this] { openBesideProgram("whatsnew.txt"); },
        // Started as a program, not through a shell or the desktop's file
        // associations, which might not run it.
        .manual = [this] { QProcess::startDetached(programDir_ + "/Manual.EXE", {}); },
        .resetHiscores =
            [this] {
                resetHiscores(console_, desktop_);
                consoleWindow_.afterEvent();
            },
        .keys = [this] { keysWindow_.open(); },
        // At once: no close handling, as the player asked to leave.
        .exit = [this] { desktop_.endProgram(); },
    };
}

void Application::show() {
    // The console stays unshown until PLAY: placed off the screen, a window
    // manager could still pull it into view before the player chose a mode.
    centreOnScreen(&splashWindow_);
    splashWindow_.show();
    splashWindow_.raise();
    splashWindow_.activateWindow();
    console_.ShowSplash = false;
}

void Application::started() {
    consoleWindow_.afterEvent();
    centreOnScreen(&consoleWindow_);
    consoleWindow_.show();
    consoleWindow_.raise();
    consoleWindow_.activateWindow();
}

}  // namespace vq
