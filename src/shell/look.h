#pragma once
// The common look of the program's small windows: black backgrounds, fixed
// labels at pixel sizes, white choice lists and the light-lettered push
// buttons. Every text is set in Liberation Sans, which has Arial's metrics,
// so texts fit the places laid out for Arial.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QUrl>

#include "shell/platform/platform.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace vq {

inline constexpr const char* kFontFamily = "Liberation Sans";
inline constexpr QColor kButtonFace{72, 72, 72};
inline constexpr QColor kDisabledButtonFace{40, 40, 40};
inline constexpr QColor kDisabledButtonText{112, 112, 112};

// Sets the program's font family for every widget, menus included.
void useProgramFont();
QFont labelFont(int pixels, bool bold = false);
void setBlackBackground(QWidget* window);
void setTextColour(QWidget* widget, const QColor& colour);
QLabel* fixedLabel(QWidget* parent, QRect place, const QString& text, const QFont& font, const QColor& colour,
                   Qt::Alignment align);
// A choice-only list, black on white, that the Tab key does not reach.
QComboBox* choiceList(QWidget* parent, QRect place);
// A bold push button with light lettering on a dark face, dimmed while
// disabled, that the Tab key does not reach.
QPushButton* pushButton(QWidget* parent, QRect place, const QString& text);
// An address the player can follow: aqua and underlined, with a hand
// pointer; a click opens it through the desktop.
class LinkLabel : public QLabel {
public:
    LinkLabel(QWidget* parent, QRect place, const QString& text, QUrl target);
    const QUrl& target() const { return target_; }
    void open() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QUrl target_;
};

// Places a window at its spot, and again while the window manager frames and
// places it after it is shown, where the desktop lets the program place it.
void placeOnScreen(QWidget* window, Spot spot);
inline void centreOnScreen(QWidget* window) { placeOnScreen(window, Spot::Centre); }
// Tells the window manager that `window` belongs to `owner` and stays above
// it.
void keepAbove(QWidget* window, QWidget* owner);

}  // namespace vq
