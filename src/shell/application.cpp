#include "shell/application.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

#include "shell/look.h"

namespace vq {

Application::Application(const QString& settingsPath, const QString& programDir, const QString& recordPath,
                         std::chrono::milliseconds settingsLockWait)
    // The font first: before the event loop runs, a widget keeps the font
    // the application had when the widget was made.
    : programDir_((useProgramFont(), programDir)),
      settings_(settingsPath, settingsLockWait),
      timers_([this](TimerId id) {
          console_.tick(id);
          consoleWindow_.afterEvent();
      }),
      clock_(timers_),
      recorder_(timers_, clock_, settings_, sound_, console_, recordPath.toStdString()),
      console_(Ports{timers_, clock_, recorder_.sound(), settings_, desktop_, programDir.toStdString()}),
      consoleWindow_(console_, pictures_),
      startLogic_(console_, desktop_),
      splashWindow_(startLogic_, [this] { started(); }),
      keysLogic_(console_),
      keysWindow_(keysLogic_, consoleWindow_),
      menu_(&consoleWindow_, menuCommands()) {
    consoleWindow_.setContextMenu(&menu_);
    consoleWindow_.setInputListener(&recorder_);
    splashWindow_.setInputListener(&recorder_);
    keysWindow_.setInputListener(&recorder_);
}

// Ends the recording, if nothing else has: the event loop may stop for
// reasons of its own.
Application::~Application() { recorder_.ending(InputListener::Ending::Other); }

// Documents and the manual are looked up beside the program, never in the
// current directory, which may be anyone's. What the desktop makes of them,
// or of a missing one, is its own affair.
void Application::openBesideProgram(const QString& fileName) const {
    QDesktopServices::openUrl(QUrl::fromLocalFile(programDir_ + "/" + fileName));
}

ConsoleMenu::Commands Application::menuCommands() {
    return {
        .about =
            [this] {
                recorder_.note("the about box opened");
                aboutWindow_.open(&consoleWindow_);
            },
        .readme =
            [this] {
                recorder_.note("readme.txt opened");
                openBesideProgram("readme.txt");
            },
        .whatsnew =
            [this] {
                recorder_.note("whatsnew.txt opened");
                openBesideProgram("whatsnew.txt");
            },
        // Started as a program, not through a shell or the desktop's file
        // associations, which might not run it.
        .manual =
            [this] {
                recorder_.note("the manual program started");
                QProcess::startDetached(programDir_ + "/Manual.EXE", {});
            },
        .resetHiscores =
            [this] {
                recorder_.resetHiscores();
                console_.resetHiscores();
                consoleWindow_.afterEvent();
            },
        .keys =
            [this] {
                recorder_.note("the keys dialog opened");
                keysWindow_.open();
            },
        // At once: no close handling, as the player asked to leave.
        .exit =
            [this] {
                recorder_.ending(InputListener::Ending::Exit);
                desktop_.endProgram();
            },
    };
}

void Application::show() {
    // The console stays unshown until PLAY: placed off the screen, a window
    // manager could still pull it into view before the player chose a mode.
    centreOnScreen(&splashWindow_);
    splashWindow_.show();
    splashWindow_.raise();
    splashWindow_.activateWindow();
}

void Application::started() {
    consoleWindow_.afterEvent();
    centreOnScreen(&consoleWindow_);
    consoleWindow_.show();
    consoleWindow_.raise();
    consoleWindow_.activateWindow();
}

}  // namespace vq
