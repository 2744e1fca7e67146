/*
 * Builds the widgets and styling shared by the shell's windows. Each factory creates its widget as
 * a child of the given parent, which then owns it, and places it in the parent's coordinates.
 * Colours are set by taking a copy of the palette, changing single roles and setting it back, so
 * the other roles stay as they were. Placement on the screen is left to the platform object.
 */
#include "shell/look.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionComplex>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace vq {

void useProgramFont() {
    QFont f = QApplication::font();
    f.setFamily(kFontFamily);
    // The style hint asks for a sans-serif substitute where the family is not installed.
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

QFont labelFont(int pixels, bool bold) {
    QFont f(kFontFamily);
    f.setStyleHint(QFont::SansSerif);
    // Pixels, not points, so the text keeps its size against the pixel geometry whatever the
    // screen's DPI.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void setBlackBackground(QWidget* window) {
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* fixedLabel(QWidget* parent, QRect place, const QString& text, const QFont& font, const QColor& colour,
                   Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    // Callers give the horizontal part; vertical centring is added here for all.
    label->setAlignment(align | Qt::AlignVCenter);
    setTextColour(label, colour);
    return label;
}

LinkLabel::LinkLabel(QWidget* parent, QRect place, const QString& text, QUrl target)
    : QLabel(parent), target_(std::move(target)) {
    // The text only now: a screen reader asking about the label while it is
    // being made would find a plain label and keep it.
    setText(text);
    setGeometry(place);
    QFont f = labelFont(12);
    f.setUnderline(true);
    setFont(f);
    setAlignment(Qt::AlignCenter);
    setTextColour(this, QColor(0, 255, 255));
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::open() const { QDesktopServices::openUrl(target_); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even with the pointer elsewhere, so the
    // position is tested: dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
}

namespace {

// The lists are narrow: the usual drop-down arrow and padding would cut
// their longest item. A slim arrow leaves the text the room it needs.
class SlimComboStyle : public QProxyStyle {
public:
    static constexpr int kArrowWidth = 15;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        if (control == CC_ComboBox) {
            const QRect r = option->rect;
            // QRect::right() is left + width - 1, hence the + 1. In a list 44 wide at x 0, right()
            // is 43 and the arrow covers 29 to 43; the text field below runs from 3 to 28, so the
            // two meet without overlapping.
            if (sub == SC_ComboBoxArrow) return {r.right() - kArrowWidth + 1, r.top(), kArrowWidth, r.height()};
            if (sub == SC_ComboBoxEditField) return r.adjusted(3, 1, -kArrowWidth, -1);
        }
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
};

}  // namespace

QComboBox* choiceList(QWidget* parent, QRect place) {
    auto* list = new QComboBox(parent);
    list->setGeometry(place);
    list->setFont(labelFont(13));
    list->setFocusPolicy(Qt::ClickFocus);
    auto* style = new SlimComboStyle;
    // setStyle() does not take ownership; as a child of the list, the style is deleted with it.
    style->setParent(list);
    list->setStyle(style);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    list->setPalette(palette);
    return list;
}

QPushButton* pushButton(QWidget* parent, QRect place, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setFont(labelFont(12, true));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    // Light lettering on a dark face reads well; a disabled button dims both
    // so it plainly cannot be pressed.
    QPalette palette = button->palette();
    // Both groups, so that the button looks the same when its window is not the active one.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, Qt::white);
        palette.setColor(group, QPalette::Button, kButtonFace);
    }
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledButtonText);
    palette.setColor(QPalette::Disabled, QPalette::Button, kDisabledButtonFace);
    button->setPalette(palette);
    return button;
}

void placeOnScreen(QWidget* window, Spot spot) { platform().place(window, spot); }

void keepAbove(QWidget* window, QWidget* owner) {
    // Both need their native windows for the window manager to see the tie.
    window->winId();
    owner->winId();
    // windowHandle() is null until winId() has created the native window, so this has to come
    // last.
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace vq
