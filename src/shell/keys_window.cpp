#include "shell/keys_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "shell/console_window.h"
#include "shell/fonts.h"

namespace vq {

namespace {

struct Place {
    QRect list;
    QRect label;
    const char* caption;
};

// Laid out like the positions themselves: upper row, lower row, west, east.
constexpr std::array<Place, 5> kPlaces = {{
    {},
    {{18, 17, 44, 21}, {71, 20, 55, 14}, "upper-left"},
    {{218, 17, 44, 21}, {157, 20, 57, 14}, "upper-right"},
    {{18, 57, 44, 21}, {71, 60, 55, 14}, "lower-left"},
    {{218, 57, 44, 21}, {157, 60, 57, 14}, "lower-right"},
}};

void setTextColour(QWidget* w, QColor colour) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, colour);
    w->setPalette(palette);
}

}  // namespace

KeysWindow::KeysWindow(KeysDialog& logic, ConsoleWindow& console)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      logic_(logic),
      console_(console) {
    setWindowTitle("Keys settings");
    setFixedSize(279, 129);
    setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);

    QPalette listPalette;
    listPalette.setColor(QPalette::Base, Qt::white);
    listPalette.setColor(QPalette::Button, Qt::white);
    listPalette.setColor(QPalette::Text, Qt::black);
    listPalette.setColor(QPalette::ButtonText, Qt::black);
    for (int p = 1; p <= 4; ++p) {
        auto* list = new QComboBox(this);
        list->setGeometry(kPlaces[p].list);
        list->setFont(arialPixels(13));
        list->setFocusPolicy(Qt::ClickFocus);
        list->setPalette(listPalette);
        for (char letter = 'A'; letter <= 'Z'; ++letter) list->addItem(QString(QChar(letter)));
        // `activated`, not `currentIndexChanged`: picking the letter already
        // shown must run the clash check too.
        QObject::connect(list, &QComboBox::activated, this, [this, p](int item) {
            logic_.CB_Change(p, item);
            refresh();
        });
        lists_[p] = list;

        auto* label = new QLabel(kPlaces[p].caption, this);
        label->setGeometry(kPlaces[p].label);
        label->setFont(arialPixels(11));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labels_[p] = label;
    }

    accept_ = new QPushButton("- ACCEPT -", this);
    accept_->setGeometry(99, 93, 82, 25);
    accept_->setFont(arialPixels(12, true));
    accept_->setFocusPolicy(Qt::NoFocus);
    accept_->setCursor(Qt::PointingHandCursor);
    QPalette buttonPalette = accept_->palette();
    buttonPalette.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    buttonPalette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
    buttonPalette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    buttonPalette.setColor(QPalette::Button, QColor(160, 160, 160));
    accept_->setPalette(buttonPalette);
    QObject::connect(accept_, &QPushButton::clicked, this, [this] { accept(); });

    logic_.FormCreate();
    refresh();
}

void KeysWindow::refresh() {
    for (int p = 1; p <= 4; ++p) {
        lists_[p]->setCurrentIndex(logic_.selected(p));
        setTextColour(labels_[p], logic_.red(p) ? QColor(255, 0, 0) : QColor(Qt::white));
    }
    accept_->setEnabled(logic_.acceptEnabled());
}

void KeysWindow::open() {
    const QScreen* screen = console_.screen() ? console_.screen() : QGuiApplication::primaryScreen();
    move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    // Kept above the console, which cannot be raised over it while the
    // player has to find ACCEPT.
    if (!windowHandle()) create();
    if (console_.windowHandle()) windowHandle()->setTransientParent(console_.windowHandle());
    show();
    raise();
    activateWindow();
    console_.setEnabled(false);
}

void KeysWindow::giveBackConsole() {
    console_.setEnabled(true);
    console_.activateWindow();
}

void KeysWindow::accept() {
    // The core carries on past a failed write, so the console always comes
    // back: the new keys act for this run even if they were not stored.
    logic_.Puls_AcceptClick();
    giveBackConsole();
    hide();
    console_.afterEvent();
}

void KeysWindow::closeEvent(QCloseEvent* event) {
    // No close button, but a window manager can close any window. Closing
    // is taken as cancel: the lists go back to the keys in use, and the
    // console must not stay disabled with nothing left to enable it.
    logic_.FormCreate();
    refresh();
    giveBackConsole();
    event->accept();
}

}  // namespace vq
