// X11: the program places its windows, by their frames, which the window
// manager adds only after a window is shown; a held key repeats as release
// and press pairs; a compositing manager may come and go while the program
// runs. Window managers differ in which title-bar buttons they let a
// window drop (openbox keeps minimise and maximise on every window, whatever
// its hints say): the dialogs draw a title bar of their own.

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "shell/platform/platform.h"
#include "shell/platform/title_bar.h"

namespace vq {

namespace {

// The screen of the X display named by DISPLAY (":1.2" is screen 2).
int displayScreen() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const std::string name(display);
    const auto colon = name.rfind(':');
    const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}

xcb_window_t rootOf(xcb_connection_t* c, int screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem; ++i, xcb_screen_next(&it))
        if (i == screen) return it.data->root;
    return XCB_NONE;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A compositing manager owns the selection _NET_WM_CM_S<n> of its screen,
// and XFixes reports every change of that owner.
class CompositorWatch : public BlendWatch, public QAbstractNativeEventFilter {
public:
    explicit CompositorWatch(std::function<void(bool)> changed) : changed_(std::move(changed)) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11 || !x11->connection()) return;
        auto* c = x11->connection();
        connection_ = c;
        const std::string name = "_NET_WM_CM_S" + std::to_string(displayScreen());
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
            &std::free);
        if (!atom) return;
        selection_ = atom->atom;
        active_ = ownerPresent();

        const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        const xcb_window_t root = rootOf(c, displayScreen());
        if (!xfixes || !xfixes->present || root == XCB_NONE) return;
        Reply<xcb_xfixes_query_version_reply_t> version(
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr), &std::free);
        if (!version) return;
        xcb_xfixes_select_selection_input(c, root, selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        xcb_flush(c);
        selectionNotify_ = static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        QCoreApplication::instance()->installNativeEventFilter(this);
        watching_ = true;
    }
    ~CompositorWatch() override {
        if (watching_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    CompositorWatch(const CompositorWatch&) = delete;
    CompositorWatch& operator=(const CompositorWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != selectionNotify_) return false;
        const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
        if (notify->selection != selection_) return false;
        const bool now = notify->owner != XCB_NONE;
        if (now != active_) {
            active_ = now;
            changed_(now);
        }
        return false;  // Qt keeps its own watch on the same selection
    }

private:
    bool ownerPresent() const {
        auto* c = static_cast<xcb_connection_t*>(connection_);
        Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr), &std::free);
        return owner && owner->owner != XCB_NONE;
    }

    std::function<void(bool)> changed_;
    bool watching_ = false;
    void* connection_ = nullptr;  // xcb_connection_t
    std::uint32_t selection_ = 0;  // the _NET_WM_CM_S<n> atom
    std::uint8_t selectionNotify_ = 0;  // XFixes' selection-notify event code
};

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
        if (!settling_.isActive() || (event->type() != QEvent::Move && event->type() != QEvent::Resize)) return false;
        // A move while a button is held is the player's drag: it stands.
        if (QGuiApplication::mouseButtons() != Qt::NoButton)
            settling_.stop();
        else if (window_->frameGeometry().topLeft() != spotOnScreen(window_, spot_))
            apply();
        return false;
    }

private:
    void apply() { window_->move(spotOnScreen(window_, spot_)); }

    QWidget* window_;
    Spot spot_ = Spot::Centre;
    QTimer settling_;
};

// Whether the X server is XWayland, whose window manager belongs to a
// Wayland compositor: it takes a window's place when the window is first
// shown and ignores the program's moves after that. XWayland names its
// outputs XWAYLAND0, XWAYLAND1, ...; from version 23.1 it also has an
// extension of that name.
bool onXWayland() {
    const auto screens = QGuiApplication::screens();
    if (std::any_of(screens.begin(), screens.end(),
                    [](const QScreen* s) { return s->name().startsWith(QLatin1String("XWAYLAND")); }))
        return true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* c = x11->connection();
    static constexpr char kName[] = "XWAYLAND";
    Reply<xcb_query_extension_reply_t> extension(
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr), &std::free);
    return extension && extension->present;
}

class X11Platform : public Platform {
public:
    const char* name() const override { return "xcb"; }
    // Under XWayland a window is moved, as on Wayland, by asking the
    // compositor to move it.
    bool placesWindows() const override { return !xwayland_; }
    bool pairsRepeats() const override { return true; }
    bool mayBlend() const override { return true; }
    std::unique_ptr<BlendWatch> watchBlending(std::function<void(bool)> changed) const override {
        return std::make_unique<CompositorWatch>(std::move(changed));
    }
    void place(QWidget* window, Spot spot) const override {
        // Without a meta-object of its own, the helper is found by its name.
        auto* placement =
            static_cast<Placement*>(window->findChild<QObject*>(Placement::kName, Qt::FindDirectChildrenOnly));
        if (!placement) placement = new Placement(window);
        placement->place(spot);
    }
    void giveKeyboard(QWidget* window) const override {
        window->raise();
        window->activateWindow();
    }
    void frameDialog(QWidget* window, bool closeButton) const override {
        frameWithOwnTitleBar(window, closeButton);
    }
    // Asked of the X server: while a window manager's grab freezes the
    // pointer, the release waits in the server, and the motion the program
    // gets when the grab ends says the button is still down.
    bool leftButtonHeld() const override {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        const xcb_window_t root = c ? rootOf(c, displayScreen()) : XCB_NONE;
        if (root == XCB_NONE) return QGuiApplication::mouseButtons() & Qt::LeftButton;
        Reply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr),
                                                 &std::free);
        return pointer && (pointer->mask & XCB_KEY_BUT_MASK_BUTTON_1);
    }

private:
    bool xwayland_ = onXWayland();
};

}  // namespace

std::unique_ptr<Platform> makeX11Platform() { return std::make_unique<X11Platform>(); }

}  // namespace vq
