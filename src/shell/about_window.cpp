#include "shell/about_window.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "paint/picture_files.h"
#include "pictures/console_pictures.h"
#include "shell/look.h"
#include "shell/titles.h"

namespace vq {

namespace {

struct Line {
    QRect caption;
    const char* captionText;
    QRect value;
    const char* valueText;
};

// Captions start at the left margin; values end together at x = 261.
constexpr Line kLines[] = {
    {{13, 104, 67, 14}, "My real name:", {152, 104, 109, 14}, "Odran Pellisk"},
    {{13, 128, 81, 14}, "My birthplace:", {160, 128, 101, 14}, "Tessivar Bay"},
    {{13, 152, 89, 14}, "My birth date:", {160, 152, 101, 14}, "29 Feb 1972"},
    {{13, 176, 120, 14}, "My current occupation:", {136, 176, 125, 14}, "Toy-maker"},
    {{13, 200, 50, 14}, "My hobby:", {168, 200, 93, 14}, "Pocket games"},
};

}  // namespace

AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(title::kAbout);
    setFixedSize(275, 224);
    setBlackBackground(this);

    auto* picture = new QLabel(this);
    picture->setObjectName("Im_Foto");
    picture->setGeometry(9, 9, 252, 84);
    picture->setPixmap(windowPicture(kAboutPicture, devicePixelRatioF()));
    picture->setAccessibleName("The console's screen in play");

    // Only the frame's edges are drawn, over the picture's own.
    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel_Foto");
    bevel->setGeometry(9, 9, 256, 84);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(1);
    QPalette bevelPalette = bevel->palette();
    bevelPalette.setColor(QPalette::Light, Qt::white);
    bevelPalette.setColor(QPalette::Dark, QColor(128, 128, 128));
    bevel->setPalette(bevelPalette);

    for (const Line& line : kLines) {
        QLabel* caption =
            fixedLabel(this, line.caption, line.captionText, labelFont(11), QColor(192, 192, 192), Qt::AlignLeft);
        // Arial's stand-in may run a pixel wider; the caption may grow to the
        // right into the gap before its value, never be cut.
        caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
        fixedLabel(this, line.value, line.valueText, labelFont(11, true), Qt::white, Qt::AlignRight);
    }
    platform().frameDialog(this, true);
}

void AboutWindow::open(QWidget* owner) {
    owner_ = owner;
    keepAbove(this, owner);
    placeOnScreen(this, Spot::TopLeft);
    show();
    raise();
    activateWindow();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutWindow::hideEvent(QHideEvent* event) {
    // The player goes on at the console, not in whatever window the desktop
    // would pick.
    if (owner_ && owner_->isVisible() && owner_->isEnabled()) platform().giveKeyboard(owner_);
    QWidget::hideEvent(event);
}

}  // namespace vq
