#include "shell/application.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "shell/look.h"
#include "shell/platform/platform.h"
#include "sound/module/sound_module.h"

namespace vq {

namespace {

// Runs `work` once, after `window` has first been put on the screen. Its
// expose is handled by drawing and flushing at once; waiting for a paint
// instead could run `work` between an early paint and the flush.
void afterFirstExpose(QWidget* window, std::function<void()> work) {
    class Watch : public QObject {
    public:
        Watch(QWindow* w, std::function<void()> work) : QObject(w), work_(std::move(work)) { w->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                // Posted: it runs once this expose has been drawn.
                QTimer::singleShot(0, watched, std::move(work_));
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> work_;
    };
    new Watch(window->windowHandle(), std::move(work));
}

}  // namespace

Application::Application(const QString& settingsPath, const QString& programDir, const QString& recordPath,
                         std::chrono::milliseconds settingsLockWait, const RealClock& realClock,
                         const std::filesystem::path& deviceRoot)
    // The font first: before the event loop runs, a widget keeps the font
    // the application had when the widget was made.
    : programDir_((useProgramFont(), programDir)),
      settings_(settingsPath, settingsLockWait),
      timers_(
          [this](TimerId id) {
              recorder_.tickCame(timers_.now(), timers_.realNow() - timers_.now());
              session_.tick(id);
          },
          realClock),
      clock_(timers_),
      sound_(std::filesystem::path(programDir.toStdString()) / kSoundModuleFile, sdlGate_),
      session_(Ports{timers_, clock_, sound_, settings_, desktop_, programDir.toStdString()}),
      recorder_(timers_, settings_, session_),
      consoleWindow_(session_, pictures_, settings_),
      recordNotice_(&consoleWindow_, settings_),
      splashWindow_(session_, [this] { started(); }),
      documents_(programDir, &consoleWindow_),
      gamepad_(session_, consoleWindow_),
      pads_(std::filesystem::path(programDir.toStdString()) / kPadModuleFile, sdlGate_),
      padPlugs_(deviceRoot, [this] { pads_.start(gamepad_); }) {
    // The recording, once the recorder has read the settings as they are
    // and every window is made, so that nothing is left that could stop the
    // program before it runs; refused before the console writes anything.
    if (!recordPath.isEmpty()) {
        auto refused = SessionRecorder::refusal(recordPath.toStdString(), settingsPath.toStdString());
        if (!refused) refused = recorder_.open(recordPath.toStdString());
        if (refused) {
            recordingRefused_ = QString::fromStdString(*refused);
            return;
        }
        session_.setObserver(&recorder_);
    }
    settings_.onWritten([this] { recordNotice_.follow(); });
    session_.onChanges([this](const Session::Changes& changed) { consoleWindow_.showChanges(changed); });
    session_.create();
    splashWindow_.FormCreate();
}

void Application::finishStartUp() {
    if (menu_) return;
    // The windows' icon: the start window takes it a moment after its first
    // picture, which it would otherwise delay by decoding it; the others get
    // it as they are made.
    QApplication::setWindowIcon(programIcon());
    prepareSound();
    consoleWindow_.followScale();
    aboutWindow_.emplace();
    keysWindow_.emplace(session_, consoleWindow_);
    menu_.emplace(&consoleWindow_, menuCommands());
    consoleWindow_.setContextMenu(&*menu_);
}

void Application::prepareSound() {
    if (session_.startChoice().withSound()) sound_.prepare();
}

// Ends the recording, if nothing else has: the event loop may stop for
// reasons of its own. A best score that never reached the disk is told
// where a terminal shows it too, as the notice goes with the console.
Application::~Application() {
    session_.end(InputListener::Ending::Other);
    for (const SettingsFile::Record& record : settings_.unsavedRecords())
        std::fprintf(stderr, "vurtle-quimp: %s\n", qPrintable(unsavedRecordLine(record, settings_)));
}

ConsoleMenu::Commands Application::menuCommands() {
    return {
        .about =
            [this] {
                session_.note("the about box opened");
                aboutWindow_->open(&consoleWindow_);
            },
        .readme =
            [this] {
                session_.note("readme.txt opened");
                documents_.open("readme.txt");
            },
        .whatsnew =
            [this] {
                session_.note("whatsnew.txt opened");
                documents_.open("whatsnew.txt");
            },
        .manual =
            [this] {
                session_.note("the manual program started");
                documents_.start("Manual.EXE");
            },
        .resetHiscores =
            [this] { session_.resetHiscores(); },
        .keys =
            [this] {
                session_.note("the keys dialog opened");
                keysWindow_->open();
            },
        .exit = [this] { exitProgram(); },
    };
}

// At once: no close handling, as the player asked to leave.
void Application::exitProgram() { session_.end(InputListener::Ending::Exit); }

void Application::endOnSignal(const char* name) {
    session_.note(std::string(name) + " ended the program");
    exitProgram();
}

void Application::show() {
    // The console stays unshown until PLAY: placed off the screen, a window
    // manager could still pull it into view before the player chose a mode.
    centreOnScreen(&splashWindow_);
    splashWindow_.show();
    splashWindow_.raise();
    splashWindow_.activateWindow();
    afterFirstExpose(&splashWindow_, [this] { finishStartUp(); });
    QObject::connect(splashWindow_.soundList(), &QComboBox::activated, &splashWindow_, [this] { prepareSound(); });
}

void Application::started() {
    finishStartUp();
    centreOnScreen(&consoleWindow_);
    consoleWindow_.show();
    platform().giveKeyboard(&consoleWindow_);
    padPlugs_.arm();
}

}  // namespace vq
