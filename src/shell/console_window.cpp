#include "shell/console_window.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QToolTip>
#include <QWindow>
#include <vector>

namespace vq {

namespace {

constexpr const char* kTitle = "Vurtle Quimp (Kestrano) Simulator";

QRect toQRect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

MouseButton buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return MouseButton::Left;
    }
}

// Only letters can be position keys; everything else must never match one.
std::uint16_t keyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<std::uint16_t>(key) : 0;
}

Qt::CursorShape cursorFor(Pointer p) {
    switch (p) {
        case Pointer::Help: return Qt::WhatsThisCursor;
        case Pointer::PointingHand: return Qt::PointingHandCursor;
        default: return Qt::ArrowCursor;
    }
}

// Everything of the console picture but the near-white paper around the
// case, found by filling inward from the picture's edges.
QRegion caseShape(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    auto paper = [&](int x, int y) { return qGray(image.pixel(x, y)) > 235; };
    QImage shape(w, h, QImage::Format_ARGB32);
    shape.fill(Qt::black);
    std::vector<QPoint> todo;
    for (int x = 0; x < w; ++x) todo.insert(todo.end(), {{x, 0}, {x, h - 1}});
    for (int y = 0; y < h; ++y) todo.insert(todo.end(), {{0, y}, {w - 1, y}});
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || qAlpha(shape.pixel(p)) == 0 || !paper(p.x(), p.y()))
            continue;
        shape.setPixel(p, 0);
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return QRegion(QBitmap::fromImage(shape.createAlphaMask()));
}

bool onWayland() { return QGuiApplication::platformName().startsWith("wayland"); }

}  // namespace

ConsoleWindow::ConsoleWindow(Console& console, const PictureSet& pictures)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      console_(console),
      pictures_(pictures),
      heldKeys_(
          [this](std::uint16_t key) {
              if (listener_) listener_->keyDown(key);
              console_.FormKeyDown(key);
              afterEvent();
          },
          [this](std::uint16_t key) {
              if (listener_) listener_->keyUp(key);
              console_.FormKeyUp(key);
              afterEvent();
          }) {
    setFixedSize(kWindowWidth, kWindowHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(kTitle);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    move(-700, -500);
    console_.FormCreate();
}

void ConsoleWindow::cutToCase() {
    if (!mask().isEmpty()) return;
    // The case has rounded corners: cut the white around them away, so the
    // console sits on the desktop like the object it is.
    const QPixmap& base = pictures_.picture(El::Im_Base);
    if (!base.isNull()) setMask(caseShape(base.toImage()));
}

QRect ConsoleWindow::paintRect(El e) const {
    QRect r = toQRect(element(e).rect);
    if (element(e).seeThrough) r = r.united(r.translated(kInkShadowOffset));
    return r;
}

void ConsoleWindow::afterEvent() {
    const auto changed = console_.takeChanges();
    if (changed.all()) {
        update();
        return;
    }
    for (int i = 0; i < kElementCount; ++i)
        if (changed.test(i)) update(paintRect(static_cast<El>(i)));
}

void ConsoleWindow::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, Qt::white);
    const Panel& panel = console_.panel();
    for (int i = 0; i < kElementCount; ++i) {
        const auto e = static_cast<El>(i);
        if (!panel.visible(e) || !paintRect(e).intersects(dirty)) continue;
        const auto source = panel.picture(e);
        if (!source) continue;
        const QPoint at = toQRect(element(e).rect).topLeft();
        if (element(e).seeThrough && !pictures_.shadow(*source).isNull())
            p.drawPixmap(at + kInkShadowOffset, pictures_.shadow(*source));
        p.drawPixmap(at, pictures_.picture(*source));
    }
}

std::optional<El> ConsoleWindow::elementAt(QPoint pos) const {
    return hitTest(pos.x(), pos.y(), [this](El e) { return console_.panel().visible(e); });
}

void ConsoleWindow::mousePressEvent(QMouseEvent* event) {
    heldKeys_.flush();
    const QPoint pos = event->position().toPoint();
    const MouseButton b = buttonOf(event->button());
    if (pressedButton_) {
        if (listener_) listener_->pressButton(*pressedButton_, b);
        console_.pressButton(*pressedButton_, b);  // the held button keeps the mouse
    } else if (auto hit = elementAt(pos)) {
        const Element& e = element(*hit);
        if (e.mouse == MouseRole::Button) {
            if (b == MouseButton::Left) pressedButton_ = *hit;
            if (listener_) listener_->pressButton(*hit, b);
            console_.pressButton(*hit, b);
        } else {
            dragSource_ = *hit;
            if (listener_ && b == MouseButton::Left) listener_->note("the picture pressed: a window drag");
            console_.Im_BaseMouseDown(b, pos.x() - e.rect.x, pos.y() - e.rect.y);
            // A Wayland window cannot place itself; the compositor moves it.
            if (b == MouseButton::Left && onWayland() && windowHandle()) windowHandle()->startSystemMove();
        }
    }
    afterEvent();
}

void ConsoleWindow::mouseReleaseEvent(QMouseEvent* event) {
    heldKeys_.flush();
    const MouseButton b = buttonOf(event->button());
    if (pressedButton_) {
        const El button = *pressedButton_;
        if (b == MouseButton::Left) pressedButton_.reset();
        if (listener_) listener_->releaseButton(button, b);
        console_.releaseButton(button, b);
    } else if (b == MouseButton::Left) {
        dragSource_.reset();
    }
    afterEvent();
    if (b == MouseButton::Right && contextMenu_) contextMenu_->popup(event->globalPosition().toPoint());
}

void ConsoleWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragSource_ && !onWayland()) {
        // The pointer's place in the pressed element, from the window's own
        // idea of where it is, so moves do not pile up while the window
        // manager catches up.
        const QPoint local = event->globalPosition().toPoint() - pos() - toQRect(element(*dragSource_).rect).topLeft();
        if (auto offset = console_.Im_BaseMouseMove(event->buttons() & Qt::LeftButton, local.x(), local.y()))
            move(x() + offset->dx, y() + offset->dy);
    }
    if (!pressedButton_ && !(event->buttons() & Qt::LeftButton)) {
        auto hit = elementAt(event->position().toPoint());
        setCursor(hit ? cursorFor(element(*hit).pointer) : Qt::ArrowCursor);
    }
}

bool ConsoleWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) heldKeys_.letGoAll();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        auto hit = elementAt(help->pos());
        if (hit && !console_.panel().hint(*hit).empty()) {
            QToolTip::showText(help->globalPos(), QString::fromLatin1(console_.panel().hint(*hit).c_str()), this,
                               toQRect(element(*hit).rect));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
    heldKeys_.keyDown(keyCodeOf(event), event->timestamp());
}

void ConsoleWindow::keyReleaseEvent(QKeyEvent* event) {
    heldKeys_.keyUp(keyCodeOf(event), event->timestamp(), event->isAutoRepeat());
}

void ConsoleWindow::focusOutEvent(QFocusEvent* event) {
    // A key let go while another window (a dialog, the menu, another
    // program) has the keyboard never reaches this window: let go of it now,
    // or its pad would stay pressed and the next press find the latch set.
    heldKeys_.letGoAll();
    QWidget::focusOutEvent(event);
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
    if (listener_) listener_->ending(InputListener::Ending::Close);
    console_.FormClose();
    event->accept();
    QCoreApplication::quit();
}

}  // namespace vq
