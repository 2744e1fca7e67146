#pragma once
// The console window: a borderless picture of the whole console. It paints
// the panel the core holds, turns mouse and key events into the session's
// inputs, and repaints only the elements an input changed.
//
// Sizes: the layout table is in console pixels. The window is the console
// at the player's zoom in logical pixels, and the toolkit multiplies those
// by the desktop's scale into device pixels; the pictures are drawn for the
// device pixels, so every line stays sharp.

#include <QWidget>
#include <memory>
#include <optional>

#include "console/console.h"
#include "paint/panel_painter.h"
#include "pictures/console_pictures.h"
#include "session/session.h"
#include "shell/held_keys.h"
#include "shell/platform/platform.h"

class QMenu;

namespace vq {

class ConsoleWindow : public QWidget {
public:
    // The zoom is read from `settings` now and written there when it changes.
    ConsoleWindow(Session& session, ConsolePictures& pictures, SettingsStore& settings);
    ~ConsoleWindow() override;

    // Repaints the elements that changed, and tells a screen reader when
    // the readout says something new.
    void showChanges(const Session::Changes& changed);
    const Console& console() const { return console_; }
    // Pictures and shape for the present zoom and desktop scale. Decoding
    // them waits until the start window is up; due before the first show.
    void followScale();
    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }
    // Hands on a key release held back for an auto-repeat pair, before an
    // input that comes another way (a pad), so the player's order is kept.
    void flushKeys() { heldKeys_.flush(); }

    // The zoom in percent of the desktop's scale, one of kZoomSteps.
    int zoom() const { return zoom_; }
    // Zooms to `percent` or the largest step below it that fits the screen,
    // keeping the console centred where it was and on the screen; stores it.
    // Where the compositor places windows, a console grown is placed anew by
    // it, on the screen, as the program cannot know where it stands.
    void setZoom(int percent);
    // Device pixels per console pixel: the zoom times the desktop's scale.
    double ratio() const;
    // An element's place in the window, in logical pixels.
    QRect placeOf(El e) const;
    CaseEdge caseEdge() const { return edge_; }
    // Cut along the case, or let a compositing desktop blend its edge.
    void setCaseEdge(CaseEdge edge);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool zoomKey(const QKeyEvent* event);
    bool shortcutKey(const QKeyEvent* event);
    std::optional<El> elementAt(QPointF pos) const;
    QPoint consolePoint(QPointF pos) const;

    Session& session_;
    const Console& console_;
    ConsolePictures& pictures_;
    SettingsStore& settings_;
    const PanelPictures* panelPictures_ = nullptr;
    QMenu* contextMenu_ = nullptr;
    std::optional<El> pressedButton_;  // a console button, from press to release
    std::optional<El> dragSource_;
    QPointF grabbed_;  // the point of the window grabbed for a drag, logical
    int zoom_ = 100;
    int wheelTurn_ = 0;  // wheel angle not yet taken as a zoom step
    // The exact centre zooming keeps, while the window stays where the last
    // zoom put it: rounding must not make it wander step after step.
    QPointF zoomCentre_;
    QRect zoomedGeometry_;
    CaseEdge edge_ = CaseEdge::Cut;
    std::unique_ptr<BlendWatch> blending_;
    HeldKeys heldKeys_;
};

}  // namespace vq
