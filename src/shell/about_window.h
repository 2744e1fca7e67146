#pragma once
// The about box: a picture and five lines about the game's author. It has
// no behaviour of its own; closing it, also with Esc, only hides it and
// gives the keyboard back to the window it was opened over.

#include <QWidget>

namespace vq {

class AboutWindow : public QWidget {
public:
    AboutWindow();

    // Shown at the screen's top-left corner, in front of `owner`, without
    // blocking it.
    void open(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* owner_ = nullptr;
};

}  // namespace vq
