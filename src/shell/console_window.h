#pragma once
// The console window: a borderless picture of the whole console. It paints
// the panel the core holds, forwards mouse and key events to the core's
// handlers, and repaints only the elements an event changed.

#include <QWidget>
#include <optional>

#include "console/console.h"
#include "shell/held_keys.h"
#include "shell/input_listener.h"
#include "shell/picture_set.h"

class QMenu;

namespace vq {

class ConsoleWindow : public QWidget {
public:
    ConsoleWindow(Console& console, const PictureSet& pictures);

    // Repaints what the last event changed; call after every core handler.
    void afterEvent();
    // Cuts the window along the case's edge. Needs the console picture, so
    // it waits until the start window is up; due before the first show.
    void cutToCase();
    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }
    // Told of every input before the console gets it.
    void setInputListener(InputListener* listener) { listener_ = listener; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<El> elementAt(QPoint p) const;
    QRect paintRect(El e) const;

    Console& console_;
    const PictureSet& pictures_;
    QMenu* contextMenu_ = nullptr;
    InputListener* listener_ = nullptr;
    std::optional<El> pressedButton_;  // a console button, from press to release
    std::optional<El> dragSource_;
    HeldKeys heldKeys_;
};

}  // namespace vq
