#include "shell/look.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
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
    f.setStyleHint(QFont::SansSerif);
    QApplication::setFont(f);
}

QFont labelFont(int pixels, bool bold) {
    QFont f(kFontFamily);
    f.setStyleHint(QFont::SansSerif);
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
    label->setAlignment(align | Qt::AlignVCenter);
    setTextColour(label, colour);
    return label;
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
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::ButtonText, Qt::white);
        palette.setColor(group, QPalette::Button, kButtonFace);
    }
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledButtonText);
    palette.setColor(QPalette::Disabled, QPalette::Button, kDisabledButtonFace);
    button->setPalette(palette);
    return button;
}

namespace {

// Keeps a window at its spot while it settles: a window manager frames a
// window only after it is shown, and may place it by rules of its own (a
// dialog over its owner, say) at the same time.
class Placement : public QObject {
public:
    static constexpr const char* kName = "vq-placement";
    static constexpr int kSettleMs = 1000;

    explicit Placement(QWidget* window) : QObject(window), window_(window) {
        setObjectName(kName);
        settling_.setSingleShot(true);
        settling_.setInterval(kSettleMs);
        window->installEventFilter(this);
    }

    void place(Spot spot) {
        spot_ = spot;
        settling_.start();
        apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) settling_.stop();
        if (settling_.isActive() && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
            window_->frameGeometry().topLeft() != target())
            apply();
        return false;
    }

private:
    QPoint target() const {
        const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen->geometry();
        if (spot_ == Spot::TopLeft) return area.topLeft();
        const QSize size = window_->frameGeometry().size();
        return {area.left() + std::max(0, (area.width() - size.width()) / 2),
                area.top() + std::max(0, (area.height() - size.height()) / 2)};
    }
    void apply() { window_->move(target()); }

    QWidget* window_;
    Spot spot_ = Spot::Centre;
    QTimer settling_;
};

}  // namespace

void placeOnScreen(QWidget* window, Spot spot) {
    // Without a meta-object of its own, the helper is found by its name.
    auto* placement =
        static_cast<Placement*>(window->findChild<QObject*>(Placement::kName, Qt::FindDirectChildrenOnly));
    if (!placement) placement = new Placement(window);
    placement->place(spot);
}

void keepAbove(QWidget* window, QWidget* owner) {
    // Both need their native windows for the window manager to see the tie.
    window->winId();
    owner->winId();
    window->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace vq
