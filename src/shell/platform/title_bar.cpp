#include "shell/platform/title_bar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "shell/look.h"

namespace vq {

namespace {

class TitleBar : public QWidget {
public:
    TitleBar(QWidget* window, bool closeButton) : QWidget(window), closeButton_(closeButton) {
        setObjectName("vq-title-bar");
        setGeometry(0, 0, window->width(), kTitleBarHeight);
        // The dialogs' own typeface: no other has to load before the first
        // picture.
        setFont(labelFont(13, true));
    }

protected:
    QRect closeRect() const { return {width() - kTitleBarHeight, 0, kTitleBarHeight, kTitleBarHeight}; }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool active = window()->isActiveWindow();
        p.fillRect(rect(), active ? QColor(56, 60, 66) : QColor(40, 42, 46));
        p.setPen(QColor(88, 92, 100));
        p.drawLine(0, height() - 1, width(), height() - 1);
        const QColor ink = active ? QColor(Qt::white) : QColor(160, 160, 160);
        p.setPen(ink);
        QRect text = rect().adjusted(6, 0, closeButton_ ? -kTitleBarHeight : -6, -1);
        p.drawText(text, Qt::AlignCenter,
                   fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
        if (closeButton_) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(ink, 2));
            const QRectF x = QRectF(closeRect()).adjusted(8, 7, -8, -9);
            p.drawLine(x.topLeft(), x.bottomRight());
            p.drawLine(x.bottomLeft(), x.topRight());
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (closeButton_ && closeRect().contains(event->position().toPoint())) {
            closing_ = true;
            return;
        }
        if (window()->windowHandle()) window()->windowHandle()->startSystemMove();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (closing_ && closeRect().contains(event->position().toPoint())) window()->close();
        closing_ = false;
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) update();
        return QWidget::event(event);
    }

private:
    bool closeButton_;
    bool closing_ = false;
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
