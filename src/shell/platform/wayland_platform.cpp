// Wayland: the compositor places every window and blends every window by
// its alpha; it repeats held keys through the toolkit, which marks each
// repeat; a window may take the keyboard only where the compositor offers
// activation, and a compositor without it hands the keyboard on by itself
// when a dialog closes. The toolkit's own title bars (Qt 6.4) show
// minimise and maximise buttons on every window and cut the title short to
// make room for them: the dialogs draw a title bar of their own.

#include <QGuiApplication>
#include <QWidget>

#include "shell/platform/platform.h"
#include "shell/platform/title_bar.h"

namespace vq {

namespace {

class Blending : public BlendWatch {
public:
    Blending() { active_ = true; }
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
        frameWithOwnTitleBar(window, closeButton);
    }
    bool leftButtonHeld() const override { return QGuiApplication::mouseButtons() & Qt::LeftButton; }
};

}  // namespace

std::unique_ptr<Platform> makeWaylandPlatform() { return std::make_unique<WaylandPlatform>(); }

}  // namespace vq
