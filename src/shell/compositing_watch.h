#pragma once
// Whether the desktop blends windows by their alpha, that is whether a
// compositing manager runs, and news when that changes. Wayland always
// blends; on X11 a compositing manager owns the selection _NET_WM_CM_S<n>
// of its screen, and XFixes reports every change of that owner.

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <functional>

namespace vq {

class CompositingWatch : public QAbstractNativeEventFilter {
public:
    // `changed` is called with the new state whenever it changes.
    explicit CompositingWatch(std::function<void(bool)> changed);
    ~CompositingWatch() override;
    CompositingWatch(const CompositingWatch&) = delete;
    CompositingWatch& operator=(const CompositingWatch&) = delete;

    bool active() const { return active_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool ownerPresent() const;

    std::function<void(bool)> changed_;
    bool active_ = false;
    bool watching_ = false;
    void* connection_ = nullptr;  // xcb_connection_t
    std::uint32_t selection_ = 0;  // the _NET_WM_CM_S<n> atom
    std::uint8_t selectionNotify_ = 0;  // XFixes' selection-notify event code
};

}  // namespace vq
