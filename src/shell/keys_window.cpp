#include "shell/keys_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "shell/console_window.h"
#include "shell/look.h"
#include "shell/titles.h"

namespace vq {

namespace {

struct Place {
    QRect list;
    QRect label;
    const char* caption;
};

// Laid out like the positions themselves: upper row, lower row, west, east.
constexpr ByPosition<Place> kPlaces = {
    {{18, 17, 44, 21}, {71, 20, 55, 14}, "upper-left"},
    {{218, 17, 44, 21}, {157, 20, 57, 14}, "upper-right"},
    {{18, 57, 44, 21}, {71, 60, 55, 14}, "lower-left"},
    {{218, 57, 44, 21}, {157, 60, 57, 14}, "lower-right"},
};

}  // namespace

KeysWindow::KeysWindow(Session& session, ConsoleWindow& console)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      logic_(session.keyChoice()),
      console_(console) {
    setWindowTitle(title::kKeys);
    setFixedSize(279, 129);
    // A dialog modal to the console: only a dialog is tied to its owner for
    // the window manager, which then never stacks the console over it while
    // the player has to find ACCEPT.
    setWindowModality(Qt::WindowModal);
    setBlackBackground(this);
    for (Position p : kPositions) {
        auto* list = choiceList(this, kPlaces[p].list);
        for (int item = 0; item < KeyLetter::kCount; ++item)
            list->addItem(QString(QChar(KeyLetter::fromListItem(item).character())));
        // `activated`, not `currentIndexChanged`: picking the letter already
        // shown must run the clash check too.
        QObject::connect(list, &QComboBox::activated, this, [this, p](int item) {
            session_.pickKey(p, KeyLetter::fromListItem(item));
            refresh();
        });
        lists_[p] = list;

        labels_[p] = fixedLabel(this, kPlaces[p].label, kPlaces[p].caption, labelFont(11), Qt::white, Qt::AlignLeft);
        labels_[p]->setBuddy(list);  // a screen reader names the list by it
    }

    accept_ = pushButton(this, {99, 93, 82, 25}, "- ACCEPT -");
    QObject::connect(accept_, &QPushButton::clicked, this, [this] { accept(); });

    refresh();
    platform().frameDialog(this, false);

    // While it is open, the keyboard stays here: a click on the console,
    // which waits behind it, must not leave the keys with a window that
    // takes none.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        if (isVisible() && now && now == console_.windowHandle()) platform().giveKeyboard(this);
    });
}

void KeysWindow::refresh() {
    for (Position p : kPositions) {
        lists_[p]->setCurrentIndex(logic_.selected(p).listItem());
        setTextColour(labels_[p], logic_.red(p) ? QColor(255, 0, 0) : QColor(Qt::white));
    }
    accept_->setEnabled(logic_.acceptEnabled());
}

void KeysWindow::open() {
    keepAbove(this, &console_);
    centreOnScreen(this);
    show();
    raise();
    activateWindow();
    console_.setEnabled(false);
}

void KeysWindow::giveBackConsole() {
    console_.setEnabled(true);
    platform().giveKeyboard(&console_);
}

void KeysWindow::accept() {
    // The core carries on past a failed write, so the console always comes
    // back: the new keys act for this run even if they were not stored.
    session_.acceptKeys();
    giveBackConsole();
    hide();
}

void KeysWindow::closeEvent(QCloseEvent* event) {
    // No close button, but a window manager can close any window. Closing
    // is taken as cancel: the lists go back to the keys in use, and the
    // console must not stay disabled with nothing left to enable it.
    session_.cancelKeys();
    refresh();
    giveBackConsole();
    event->accept();
}

}  // namespace vq
