#pragma once
// What the shell does differently on each windowing system, in one place.
// One object serves the whole run, chosen by the toolkit's platform plugin:
// X11 (x11_platform.cpp), Wayland (wayland_platform.cpp), or any other
// (offscreen, a framebuffer), which is served as a plain desktop. Another
// windowing system is another file and one line in platform.cpp.

#include <QPoint>
#include <functional>
#include <memory>

class QWidget;

namespace vq {

// Where a window goes on its screen, by its outer frame. Centred, it lies at
// 0 on an axis where the screen is too small for it.
enum class Spot { Centre, TopLeft };

// Whether the desktop blends windows by their alpha now, kept up to date.
class BlendWatch {
public:
    virtual ~BlendWatch() = default;
    bool active() const { return active_; }

protected:
    bool active_ = false;
};

class Platform {
public:
    virtual ~Platform() = default;

    // The platform plugin's name this side serves ("xcb", "wayland", ...).
    virtual const char* name() const = 0;
    // Whether a window goes where the program moves it. On Wayland the
    // compositor places every window and the program never learns where;
    // under XWayland it places a window once, when first shown.
    virtual bool placesWindows() const = 0;
    // Whether a held key's auto-repeat reaches the program as a release and a
    // press that may not be marked as a repeat, so that a release has to wait
    // a moment to be told from a real one.
    virtual bool pairsRepeats() const = 0;
    // Whether the desktop may ever blend a window by its alpha.
    virtual bool mayBlend() const = 0;
    // Watches blending from now on; `changed` hears every change of it while
    // the watch lives.
    virtual std::unique_ptr<BlendWatch> watchBlending(std::function<void(bool)> changed) const = 0;
    // Puts `window` at `spot` on its screen, as far as the program may place
    // it, and keeps it there while the desktop frames it.
    virtual void place(QWidget* window, Spot spot) const = 0;
    // Hands the keyboard back to `window`, when a dialog over it has closed.
    virtual void giveKeyboard(QWidget* window) const = 0;
    // Gives a fixed-size dialog, its children laid out and its title set, a
    // title bar with no button but, with `closeButton`, one to close it.
    virtual void frameDialog(QWidget* window, bool closeButton) const = 0;
    // Whether the left mouse button is held now, as the windowing system
    // itself knows it: a release it holds back (behind a window manager's
    // grab) may reach the program only after motion that came later.
    virtual bool leftButtonHeld() const = 0;
};

// The side for the running application's platform plugin.
const Platform& platform();

// The sides there are; each lives in a file of its own.
std::unique_ptr<Platform> makeX11Platform();
std::unique_ptr<Platform> makeWaylandPlatform();
std::unique_ptr<Platform> makePlainPlatform();

// The top-left corner of `window`'s outer frame at `spot` on its screen.
QPoint spotOnScreen(const QWidget* window, Spot spot);

}  // namespace vq
