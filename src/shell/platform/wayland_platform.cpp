// Wayland: the compositor places every window and blends every window by
// its alpha; it repeats held keys through the toolkit, which marks each
// repeat; a window may take the keyboard only where the compositor offers
// activation, and a compositor without it hands the keyboard on by itself
// when a dialog closes. The toolkit's own title bars (Qt 6.4) show
// minimise and maximise buttons on every window and cut the title short to
// make room for them: the dialogs draw a title bar of their own.

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include "shell/platform/platform.h"

namespace vq {

namespace {

class Blending : public BlendWatch {
public:
    Blending() { active_ = true; }
};

// A dialog's title bar: its title, whole, and at most a close button.
// Dragged, it has the compositor move the dialog.
class TitleBar : public QWidget {
public:
    static constexpr int kHeight = 24;

    TitleBar(QWidget* window, bool closeButton) : QWidget(window), closeButton_(closeButton) {
        setObjectName("vq-title-bar");
        setGeometry(0, 0, window->width(), kHeight);
        QFont f = font();
        f.setPixelSize(13);
        f.setBold(true);
        setFont(f);
    }

protected:
    QRect closeRect() const { return {width() - kHeight, 0, kHeight, kHeight}; }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool active = window()->isActiveWindow();
        p.fillRect(rect(), active ? QColor(56, 60, 66) : QColor(40, 42, 46));
        p.setPen(QColor(88, 92, 100));
        p.drawLine(0, height() - 1, width(), height() - 1);
        const QColor ink = active ? QColor(Qt::white) : QColor(160, 160, 160);
        p.setPen(ink);
        QRect text = rect().adjusted(6, 0, closeButton_ ? -kHeight : -6, -1);
        p.drawText(text, Qt::AlignCenter, fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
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

class WaylandPlatform : public Platform {
public:
    const char* name() const override { return "wayland"; }
    bool placesWindows() const override { return false; }
    bool pairsRepeats() const override { return false; }
    bool mayBlend() const override { return true; }
    std::unique_ptr<BlendWatch> watchBlending(std::function<void(bool)>) const override {
        return std::make_unique<Blending>();
    }
    // The compositor's place stands; asking for another only muddles the
    // toolkit's idea of where the window is.
    void place(QWidget*, Spot) const override {}
    void giveKeyboard(QWidget* window) const override { window->activateWindow(); }
    void frameDialog(QWidget* window, bool closeButton) const override {
        // The bar goes above the dialog's own pixels, which move down by it.
        const QSize inside = window->size();
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + QPoint(0, TitleBar::kHeight));
        // Button hints would bring the toolkit's title bar back.
        window->setWindowFlags((window->windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                                          Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint)) |
                               Qt::FramelessWindowHint);
        window->setFixedSize(inside.width(), inside.height() + TitleBar::kHeight);
        new TitleBar(window, closeButton);
    }
};

}  // namespace

std::unique_ptr<Platform> makeWaylandPlatform() { return std::make_unique<WaylandPlatform>(); }

}  // namespace vq
