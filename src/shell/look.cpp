#include "shell/look.h"

#include <QComboBox>
#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

namespace vq {

QFont arialPixels(int pixels, bool bold) {
    QFont f("Arial");
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void setBlackBackground(QWidget* window) {
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* fixedLabel(QWidget* parent, QRect place, const QString& text, const QFont& font, const QColor& colour,
                   Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align | Qt::AlignVCenter);
    setTextColour(label, colour);
    return label;
}

QComboBox* choiceList(QWidget* parent, QRect place) {
    auto* list = new QComboBox(parent);
    list->setGeometry(place);
    list->setFont(arialPixels(13));
    list->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    list->setPalette(palette);
    return list;
}

QPushButton* pushButton(QWidget* parent, QRect place, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(place);
    button->setFont(arialPixels(12, true));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 110, 110));
    palette.setColor(QPalette::Button, QColor(160, 160, 160));
    button->setPalette(palette);
    return button;
}

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    window->move(area.left() + std::max(0, (area.width() - window->width()) / 2),
                 area.top() + std::max(0, (area.height() - window->height()) / 2));
}

}  // namespace vq
