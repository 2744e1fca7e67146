#pragma once
// The common look of the program's small windows: black backgrounds, fixed
// labels in Arial at pixel sizes, white choice lists and the light-lettered
// push buttons. On Linux fontconfig maps Arial to the metric-compatible
// Liberation Sans, so texts fit their fixed places.

#include <QFont>
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class QColor;

namespace vq {

QFont arialPixels(int pixels, bool bold = false);
void setBlackBackground(QWidget* window);
void setTextColour(QWidget* widget, const QColor& colour);
QLabel* fixedLabel(QWidget* parent, QRect place, const QString& text, const QFont& font, const QColor& colour,
                   Qt::Alignment align);
// A choice-only list, black on white, that the Tab key does not reach.
QComboBox* choiceList(QWidget* parent, QRect place);
// A bold push button with light lettering, greyed while disabled, that the
// Tab key does not reach.
QPushButton* pushButton(QWidget* parent, QRect place, const QString& text);
// Places a window in the centre of its screen, at 0 on an axis where the
// screen is too small for it.
void centreOnScreen(QWidget* window);

}  // namespace vq
