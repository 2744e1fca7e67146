#include "shell/application.h"

namespace vq {

Application::Application(const QString& settingsPath, const QString& programDir)
    : settings_(settingsPath),
      timers_([this](TimerId id) {
          console_.tick(id);
          consoleWindow_.afterEvent();
      }),
      console_(Ports{timers_, clock_, sound_, settings_, programDir.toStdString()}),
      consoleWindow_(console_, pictures_),
      startLogic_(console_, desktop_),
      splashWindow_(startLogic_, [this] { started(); }),
      keysLogic_(console_) {
    keysLogic_.FormCreate();
}

void Application::show() {
    // The console stays unshown until PLAY: placed off the screen, a window
    // manager could still pull it into view before the player chose a mode.
    splashWindow_.centreOnScreen();
    splashWindow_.show();
    splashWindow_.raise();
    splashWindow_.activateWindow();
    console_.ShowSplash = false;
}

void Application::started() {
    consoleWindow_.afterEvent();
    consoleWindow_.centreOnScreen();
    consoleWindow_.show();
    consoleWindow_.raise();
    consoleWindow_.activateWindow();
}

}  // namespace vq
