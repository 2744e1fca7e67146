#include "shell/console_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <cmath>

#include "paint/picture_files.h"
#include "shell/accessibility.h"
#include "shell/look.h"
#include "shell/titles.h"
#include "shell/zoom.h"

namespace vq {

namespace {

constexpr int kWheelStep = 120;  // one notch of a common mouse wheel

MouseButton buttonOf(Qt::MouseButton b) {
    switch (b) {
        case Qt::RightButton: return MouseButton::Right;
        case Qt::MiddleButton: return MouseButton::Middle;
        default: return MouseButton::Left;
    }
}

// Qt's code of a letter key is its capital's character code.
KeyLetter letterOf(const QKeyEvent* event) { return KeyLetter::fromKeyCode(event->key()); }

Qt::CursorShape cursorFor(Pointer p) {
    switch (p) {
        case Pointer::Help: return Qt::WhatsThisCursor;
        case Pointer::PointingHand: return Qt::PointingHandCursor;
        default: return Qt::ArrowCursor;
    }
}

// The program moves its own window, or (Wayland) asks the compositor to.
bool movesItself() { return platform().placesWindows(); }

QRect screenArea(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, kWindowWidth, kWindowHeight);
}

}  // namespace

ConsoleWindow::ConsoleWindow(Session& session, ConsolePictures& pictures, SettingsStore& settings)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      session_(session),
      console_(session.console()),
      pictures_(pictures),
      settings_(settings),
      heldKeys_([this](KeyLetter key) { session_.keyDown(key); }, [this](KeyLetter key) { session_.keyUp(key); },
                platform().pairsRepeats()) {
    // A window with an alpha channel from the start: whether the desktop
    // blends it can change while the program runs.
    if (platform().mayBlend())
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(title::kProgram);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    zoom_ = fittingZoom(readZoom(settings_), screenArea(this));
    setFixedSize(zoomedSize(zoom_));
    move(-700, -500);
    blending_ = platform().watchBlending([this](bool blends) { setCaseEdge(blends ? CaseEdge::Smooth : CaseEdge::Cut); });
    edge_ = blending_->active() ? CaseEdge::Smooth : CaseEdge::Cut;
}

ConsoleWindow::~ConsoleWindow() = default;

double ConsoleWindow::ratio() const { return zoom_ / 100.0 * devicePixelRatioF(); }

QRect ConsoleWindow::placeOf(El e) const { return deviceRect(element(e).rect, zoom_ / 100.0); }

void ConsoleWindow::followScale() {
    const double r = ratio();
    if (!panelPictures_ || !sameRatio(panelPictures_->ratio(), r)) panelPictures_ = &pictures_.at(r);
    // The case's rounded edge: cut out where nothing blends the window with
    // the desktop, inside the case's shadow so no light rim shows.
    if (edge_ == CaseEdge::Cut && !panelPictures_->isNull())
        setMask(caseShape(*panelPictures_, devicePixelRatioF()));
    else
        clearMask();
}

void ConsoleWindow::setCaseEdge(CaseEdge edge) {
    if (edge == edge_) return;
    edge_ = edge;
    followScale();
    update();
}

void ConsoleWindow::setZoom(int percent) {
    const QRect area = screenArea(this);
    const int zoom = fittingZoom(percent, area);
    if (zoom == zoom_) return;
    const QRect before = geometry();
    const QPointF centre = before == zoomedGeometry_ ? zoomCentre_ : QRectF(before).center();
    const bool grows = zoom > zoom_;
    zoom_ = zoom;
    const QSize size = zoomedSize(zoom_);
    // A window not on the screen yet (before PLAY) is only made bigger.
    const QRect after = isVisible() ? keepCentre(centre, size, area) : QRect(pos(), size);
    // Placed and sized in one request, so the window manager never shows it
    // grown at the old place.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(after);
    setFixedSize(size);
    zoomCentre_ = centre;
    zoomedGeometry_ = geometry();
    followScale();
    update();
    // Grown where it stands, it could run off the screen: shown again, it is
    // placed by the compositor, which puts a new window where it fits.
    if (grows && isVisible() && !movesItself()) {
        hide();
        show();
        platform().giveKeyboard(this);
    }
    writeZoom(settings_, zoom_);
}

void ConsoleWindow::showChanges(const Session::Changes& changed) {
    readoutChanged(*this);
    if (changed.all()) {
        update();
        return;
    }
    const double dpr = devicePixelRatioF();
    for (int i = 0; i < kElementCount; ++i) {
        if (!changed.test(i)) continue;
        const QRect device = paintedRect(static_cast<El>(i), ratio());
        update(QRectF(device.x() / dpr, device.y() / dpr, device.width() / dpr, device.height() / dpr).toAlignedRect());
    }
}

void ConsoleWindow::paintEvent(QPaintEvent* event) {
    // The desktop's scale may have changed under the window.
    if (!panelPictures_ || !sameRatio(panelPictures_->ratio(), ratio())) followScale();
    QPainter p(this);
    const double dpr = devicePixelRatioF();
    const QRectF logical(event->rect());
    const QRect dirty = QRectF(logical.topLeft() * dpr, logical.size() * dpr).toAlignedRect();
    // Painted in device pixels, where every picture fits the pixel grid.
    p.scale(1 / dpr, 1 / dpr);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(dirty, edge_ == CaseEdge::Smooth ? QColor(Qt::transparent) : QColor(Qt::white));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    paintPanel(p, console_.panel(), *panelPictures_, dirty, edge_);
}

QPoint ConsoleWindow::consolePoint(QPointF pos) const {
    // The console pixel whose rounded place holds the logical pixel.
    const double z = zoom_ / 100.0;
    auto axis = [z](double v) { return static_cast<int>(std::ceil((std::floor(v) + 0.5) / z)) - 1; };
    return {axis(pos.x()), axis(pos.y())};
}

std::optional<El> ConsoleWindow::elementAt(QPointF pos) const {
    const QPoint c = consolePoint(pos);
    return hitTest(c.x(), c.y(), [this](El e) { return console_.panel().visible(e); });
}

void ConsoleWindow::mousePressEvent(QMouseEvent* event) {
    heldKeys_.flush();
    const QPoint pos = consolePoint(event->position());
    const MouseButton b = buttonOf(event->button());
    if (pressedButton_) {
        session_.pressButton(*pressedButton_, b);  // the held button keeps the mouse
    } else if (auto hit = elementAt(event->position())) {
        const Element& e = element(*hit);
        if (e.mouse == MouseRole::Button) {
            if (b == MouseButton::Left) pressedButton_ = *hit;
            session_.pressButton(*hit, b);
        } else {
            dragSource_ = *hit;
            grabbed_ = event->position();
            session_.grabPicture(b, pos.x() - e.rect.x, pos.y() - e.rect.y);
            // A window that cannot place itself is moved by the compositor.
            if (b == MouseButton::Left && !movesItself() && windowHandle()) windowHandle()->startSystemMove();
        }
    }
}

void ConsoleWindow::mouseReleaseEvent(QMouseEvent* event) {
    heldKeys_.flush();
    const MouseButton b = buttonOf(event->button());
    if (pressedButton_) {
        const El button = *pressedButton_;
        if (b == MouseButton::Left) pressedButton_.reset();
        session_.releaseButton(button, b);
    } else if (b == MouseButton::Left) {
        dragSource_.reset();
    }
    if (b == MouseButton::Right && contextMenu_) contextMenu_->popup(event->globalPosition().toPoint());
}

void ConsoleWindow::mouseMoveEvent(QMouseEvent* event) {
    if (dragSource_ && movesItself()) {
        // The pointer's place in the pressed element, from the window's own
        // idea of where it is, so moves do not pile up while the window
        // manager catches up.
        const QPointF global = event->globalPosition();
        const QPoint local = consolePoint(global - QPointF(pos())) - QPoint(element(*dragSource_).rect.x, element(*dragSource_).rect.y);
        // The console decides whether the window follows, in console pixels;
        // it is moved in logical ones, so at any zoom the grabbed point stays
        // exactly under the pointer.
        if (console_.Im_BaseMouseMove(event->buttons() & Qt::LeftButton, local.x(), local.y()))
            move((global - grabbed_).toPoint());
    }
    if (!pressedButton_ && !(event->buttons() & Qt::LeftButton)) {
        auto hit = elementAt(event->position());
        setCursor(hit ? cursorFor(element(*hit).pointer) : Qt::ArrowCursor);
    }
}

void ConsoleWindow::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    wheelTurn_ += event->angleDelta().y();
    const int steps = wheelTurn_ / kWheelStep;
    if (steps != 0) {
        wheelTurn_ -= steps * kWheelStep;
        setZoom(stepZoom(zoom_, steps));
    }
    event->accept();
}

bool ConsoleWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) heldKeys_.letGoAll();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        auto hit = elementAt(help->pos());
        if (hit && !console_.panel().hint(*hit).empty()) {
            QToolTip::showText(help->globalPos(), QString::fromLatin1(console_.panel().hint(*hit).c_str()), this,
                               placeOf(*hit));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::ScreenChangeInternal) {
        followScale();
        update();
    }
    return QWidget::event(event);
}

// Ctrl with plus (or the equals key it shares), minus or 0.
bool ConsoleWindow::zoomKey(const QKeyEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal: setZoom(stepZoom(zoom_, 1)); return true;
        case Qt::Key_Minus: setZoom(stepZoom(zoom_, -1)); return true;
        case Qt::Key_0: setZoom(kNoZoom); return true;
        default: return false;
    }
}

// The menu's shortcuts (F1-F4, Esc) belong to the active window. On Wayland
// the toolkit makes a window active only after a round trip to the
// compositor that follows the keyboard's arrival: a key pressed at once
// comes here instead, and is given to its command all the same.
bool ConsoleWindow::shortcutKey(const QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    for (QAction* action : actions()) {
        if (action->isEnabled() && action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
            action->trigger();
            return true;
        }
    }
    return false;
}

void ConsoleWindow::keyPressEvent(QKeyEvent* event) {
    if (zoomKey(event) || shortcutKey(event)) return;
    heldKeys_.keyDown(letterOf(event), event->timestamp());
}

void ConsoleWindow::keyReleaseEvent(QKeyEvent* event) {
    heldKeys_.keyUp(letterOf(event), event->timestamp(), event->isAutoRepeat());
}

void ConsoleWindow::focusOutEvent(QFocusEvent* event) {
    // A key let go while another window (a dialog, the menu, another
    // program) has the keyboard never reaches this window: let go of it now,
    // or its pad would stay pressed and the next press find the latch set.
    heldKeys_.letGoAll();
    QWidget::focusOutEvent(event);
}

// The session ends the program.
void ConsoleWindow::closeEvent(QCloseEvent* event) {
    session_.end(InputListener::Ending::Close);
    event->accept();
}

}  // namespace vq
