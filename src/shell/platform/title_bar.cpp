#include "shell/platform/title_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "shell/look.h"

namespace vq {

namespace {

QColor inkOf(const QWidget* w) { return w->window()->isActiveWindow() ? QColor(Qt::white) : QColor(160, 160, 160); }

// The ×: a button of its own, so that it closes on a click that starts and
// ends on it, and that a screen reader finds it.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* bar) : QAbstractButton(bar) {
        setObjectName("vq-title-bar-close");
        setAccessibleName("Close");
        setFocusPolicy(Qt::NoFocus);
        setGeometry(bar->width() - kTitleBarHeight, 0, kTitleBarHeight, kTitleBarHeight);
        QObject::connect(this, &QAbstractButton::clicked, this, [this] { window()->close(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(inkOf(this), 2));
        const QRectF x = QRectF(rect()).adjusted(8, 7, -8, -9);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.bottomLeft(), x.topRight());
    }
};

class TitleBar : public QWidget {
public:
    TitleBar(QWidget* window, bool closeButton) : QWidget(window), closeButton_(closeButton) {
        setObjectName("vq-title-bar");
        setAccessibleName(window->windowTitle());
        setGeometry(0, 0, window->width(), kTitleBarHeight);
        // The dialogs' own typeface: no other has to load before the first
        // picture.
        setFont(labelFont(13, true));
        if (closeButton) new CloseButton(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool active = window()->isActiveWindow();
        p.fillRect(rect(), active ? QColor(56, 60, 66) : QColor(40, 42, 46));
        p.setPen(QColor(88, 92, 100));
        p.drawLine(0, height() - 1, width(), height() - 1);
        p.setPen(inkOf(this));
        QRect text = rect().adjusted(6, 0, closeButton_ ? -kTitleBarHeight : -6, -1);
        p.drawText(text, Qt::AlignCenter,
                   fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
    }
    // Where the program places its windows (X11), it moves the dialog
    // itself, while the button is held, once the pointer has gone further
    // than a click's jitter: a press and release that come together, as a
    // quick tap makes them, leave it where it was, and no window manager's
    // move is left waiting for a release it missed. Elsewhere the desktop
    // moves it, and a move it takes over ends with the button.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (!platform().placesWindows()) {
            if (window()->windowHandle()) window()->windowHandle()->startSystemMove();
            return;
        }
        pressedAt_ = event->globalPosition();
        grabbed_ = pressedAt_ - QPointF(window()->pos());
        drag_ = Drag::Pressed;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (drag_ == Drag::Pressed) {
            if ((event->globalPosition() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
            // Motion that went ahead of a release still on its way is no drag.
            drag_ = (event->buttons() & Qt::LeftButton) && platform().leftButtonHeld() ? Drag::Moving : Drag::None;
        }
        if (drag_ == Drag::Moving && (event->buttons() & Qt::LeftButton))
            window()->move((event->globalPosition() - grabbed_).toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) drag_ = Drag::None;
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) update();
        return QWidget::event(event);
    }

private:
    enum class Drag { None, Pressed, Moving };

    bool closeButton_;
    Drag drag_ = Drag::None;
    QPointF pressedAt_;  // the pointer on the screen at the press
    QPointF grabbed_;    // and its place in the window
};

}  // namespace

void frameWithOwnTitleBar(QWidget* window, bool closeButton) {
    const QSize inside = window->size();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(0, kTitleBarHeight));
    // Any button hint would bring the desktop's title bar back.
    window->setWindowFlags((window->windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                                      Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint)) |
                           Qt::FramelessWindowHint);
    window->setFixedSize(inside.width(), inside.height() + kTitleBarHeight);
    new TitleBar(window, closeButton);
}

}  // namespace vq
