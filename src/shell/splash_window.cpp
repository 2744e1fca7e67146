#include "shell/splash_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "paint/picture_files.h"
#include "pictures/console_pictures.h"
#include "shell/look.h"
#include "shell/titles.h"
#include "version.h"

namespace vq {

SplashWindow::SplashWindow(Session& session, std::function<void()> onStarted)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      logic_(session.startChoice()),
      onStarted_(std::move(onStarted)) {
    setWindowTitle(title::kStart);
    setFixedSize(255, 329);
    setBlackBackground(this);

    fixedLabel(this, {26, 16, 204, 15}, "Vurtle Quimp (Kestrano)", labelFont(12, true), Qt::white, Qt::AlignHCenter);
    fixedLabel(this, {26, 32, 204, 15}, "Version " + QString::fromLatin1(kVersion), labelFont(12, true), Qt::white, Qt::AlignHCenter);
    auto* picture = new QLabel(this);
    picture->setGeometry(23, 54, 209, 114);
    picture->setPixmap(windowPicture(kStartPicture, devicePixelRatioF()));
    picture->setAccessibleName("The Vurtle Quimp console");
    fixedLabel(this, {7, 181, 242, 14}, "Released by Tessivar Software, December 2026", labelFont(11), Qt::white,
               Qt::AlignHCenter);
    new LinkLabel(this, {26, 205, 204, 15}, "www.example.org/vurtle-quimp", QUrl(kWebAddress));
    new LinkLabel(this, {16, 229, 225, 15}, kEmailAddress, QUrl(QString("mailto:") + kEmailAddress));
    QLabel* soundLabel =
        fixedLabel(this, {26, 261, 100, 14}, "Select sound mode:", labelFont(11), Qt::white, Qt::AlignLeft);

    soundList_ = choiceList(this, {133, 258, 97, 21});
    for (SoundMode mode : kSoundModes) {
        const std::string_view name = soundModeName(mode);
        soundList_->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    soundLabel->setBuddy(soundList_);  // a screen reader names the list by it
    play_ = pushButton(this, {95, 294, 65, 25}, "- PLAY -");
    // The keyboard: the list has it from the start, out of the Tab key's
    // reach as ever, and takes its own keys (arrows to choose, Alt+Down or
    // F4 to open); Return and Space press PLAY.
    soundList_->setFocus();
    soundList_->installEventFilter(this);
    soundList_->view()->installEventFilter(this);

    QObject::connect(soundList_, &QComboBox::activated, this, [this](int index) {
        session_.chooseSound(soundModeNumbered(index));
        refresh();
    });
    QObject::connect(play_, &QPushButton::clicked, this, [this] { play(); });
    platform().frameDialog(this, false);
}

void SplashWindow::FormCreate() { refresh(); }

void SplashWindow::refresh() {
    const std::optional<SoundMode> mode = logic_.selected();
    soundList_->setCurrentIndex(mode ? number(*mode) : -1);
    play_->setEnabled(logic_.playEnabled());
    // Why PLAY is grey, for the pointer resting on it and for a screen reader.
    play_->setToolTip(logic_.playEnabled() ? QString() : QStringLiteral("Select a sound mode first"));
}

bool SplashWindow::playKey(const QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    // The key that took an item in the open list, which closed on it: on
    // Wayland the toolkit hands that very key on to the window.
    if (listKey_.at != 0 && event->key() == listKey_.key && event->timestamp() == listKey_.at) {
        listKey_ = {};
        return true;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (play_->isEnabled()) play_->click();
            return true;
        default: return false;
    }
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
    if (!playKey(event)) QWidget::keyPressEvent(event);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && watched == soundList_->view()) {
        const auto* k = static_cast<QKeyEvent*>(event);
        listKey_ = {k->key(), k->timestamp()};
    }
    // Space would open the list; here it presses PLAY, as everywhere in the
    // window. Return the list leaves to the window by itself.
    if (watched == soundList_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space)
        return playKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::play() {
    if (!session_.play()) return;  // the program is ending
    played_ = true;
    hide();
    onStarted_();
    // Never shown again: its native window and the pixels of its backing
    // store go back, once this click has been handled.
    QTimer::singleShot(0, this, [this] { destroy(); });
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    // The window has no close button, but a window manager may close it
    // anyway: before PLAY nothing else could be reached, so the program ends.
    event->accept();
    if (!played_) session_.end(InputListener::Ending::StartWindowClosed);
}

}  // namespace vq
