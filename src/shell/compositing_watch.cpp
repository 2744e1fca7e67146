/*
 * Keeps track of whether a compositing manager runs, and calls back when that changes. On Wayland
 * the answer is fixed as yes. On X the constructor reads who owns the screen's _NET_WM_CM_S
 * selection, then has XFixes report changes of owner, which nativeEventFilter picks out of Qt's
 * event stream. If XFixes or the root window cannot be had, the state read at the start stays.
 */
#include "shell/compositing_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vq {

namespace {

// The screen of the X display named by DISPLAY (":1.2" is screen 2).
int displayScreen() {
    const char* display = std::getenv("DISPLAY");
    if (!display) return 0;
    const std::string name(display);
    const auto colon = name.rfind(':');
    // The search starts at the last colon, so a dot in a host name is not taken for the screen's:
    // "a.b:1" gives 0, ":1.2" gives 2.
    const auto dot = name.find('.', colon == std::string::npos ? 0 : colon);
    return dot == std::string::npos ? 0 : std::atoi(name.c_str() + dot + 1);
}

xcb_window_t rootOf(xcb_connection_t* c, int screen) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; it.rem; ++i, xcb_screen_next(&it))
        if (i == screen) return it.data->root;
    return XCB_NONE;
}

// xcb hands out replies allocated with malloc, for the caller to free.
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

CompositingWatch::CompositingWatch(std::function<void(bool)> changed) : changed_(std::move(changed)) {
    if (QGuiApplication::platformName().startsWith("wayland")) {
        active_ = true;
        return;
    }
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    auto* c = x11->connection();
    connection_ = c;
    const std::string name = "_NET_WM_CM_S" + std::to_string(displayScreen());
    // The 0 has the atom made if it does not exist yet, so a manager started later can still be
    // noticed.
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (!atom) return;
    selection_ = atom->atom;
    active_ = ownerPresent();

    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    const xcb_window_t root = rootOf(c, displayScreen());
    if (!xfixes || !xfixes->present || root == XCB_NONE) return;
    // XFixes expects a client to state its version before its other requests.
    Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr), &std::free);
    if (!version) return;
    // The last two events cover a manager that goes away without giving up the selection, as in a
    // crash.
    xcb_xfixes_select_selection_input(c, root, selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_flush(c);
    // The server assigns an extension's event numbers, so the number is worked out from its base.
    selectionNotify_ = static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    QCoreApplication::instance()->installNativeEventFilter(this);
    watching_ = true;
}

CompositingWatch::~CompositingWatch() {
    if (watching_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CompositingWatch::ownerPresent() const {
    auto* c = static_cast<xcb_connection_t*>(connection_);
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_), nullptr), &std::free);
    return owner && owner->owner != XCB_NONE;
}

bool CompositingWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client, so it is masked off.
    if ((event->response_type & 0x7f) != selectionNotify_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) return false;
    const bool now = notify->owner != XCB_NONE;
    // One manager replacing another directly leaves the state as it was, and no call is made.
    if (now != active_) {
        active_ = now;
        changed_(now);
    }
    return false;  // Qt keeps its own watch on the same selection
}

}  // namespace vq
