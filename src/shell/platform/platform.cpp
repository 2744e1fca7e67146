#include "shell/platform/platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace vq {

namespace {

struct WindowSystem {
    const char* plugin;  // the platform plugin's name, or the start of it
    std::unique_ptr<Platform> (*make)();
};

constexpr std::array kSides{
#ifdef VQ_X11
    WindowSystem{"xcb", &makeX11Platform},
#endif
    WindowSystem{"wayland", &makeWaylandPlatform},
};

// A desktop whose windows go where they are put and that never blends them.
// Key releases are held back as on X11: a release a moment late costs less
// than a repeat taken for a new press.
class PlainPlatform : public Platform {
public:
    const char* name() const override { return "plain"; }
    bool placesWindows() const override { return true; }
    bool pairsRepeats() const override { return true; }
    bool mayBlend() const override { return false; }
    std::unique_ptr<BlendWatch> watchBlending(std::function<void(bool)>) const override {
        return std::make_unique<BlendWatch>();
    }
    void place(QWidget* window, Spot spot) const override { window->move(spotOnScreen(window, spot)); }
    void giveKeyboard(QWidget* window) const override { window->activateWindow(); }
    void frameDialog(QWidget*, bool) const override {}
    bool leftButtonHeld() const override { return QGuiApplication::mouseButtons() & Qt::LeftButton; }
};

}  // namespace

std::unique_ptr<Platform> makePlainPlatform() { return std::make_unique<PlainPlatform>(); }

const Platform& platform() {
    // Chosen once: the plugin cannot change while the application runs.
    static const std::unique_ptr<Platform> chosen = [] {
        const QString plugin = QGuiApplication::platformName();
        for (const WindowSystem& side : kSides)
            if (plugin.startsWith(QLatin1String(side.plugin))) return side.make();
        return makePlainPlatform();
    }();
    return *chosen;
}

QPoint spotOnScreen(const QWidget* window, Spot spot) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    if (spot == Spot::TopLeft) return area.topLeft();
    const QSize size = window->frameGeometry().size();
    return {area.left() + std::max(0, (area.width() - size.width()) / 2),
            area.top() + std::max(0, (area.height() - size.height()) / 2)};
}

}  // namespace vq
