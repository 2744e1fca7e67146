/*
 * Measures the widgets that one Application builds for its splash, keys and about windows, so real
 * styles, palettes and fonts are judged, not constants. The fixture gathers the three windows, and
 * each test walks their child widgets with findChildren. One test compares text widths with the
 * room a list gives, one turns palette colours into a contrast ratio, and one compares resolved
 * font families, the menu's included.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

#include "shell/application.h"
#include "shell/look.h"

namespace vq {
namespace {

// Relative luminance as WCAG defines it: each channel is made linear, then weighted. The weights
// add up to 1, so black gives 0 and white gives 1.
double luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, black on white gives 1.05 / 0.05 = 21.
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct ReadableTextsTest : ::testing::Test {
    QTemporaryDir dir;
    Application program{dir.path() + "/VurtleQuimp.conf", VQ_RUNTIME_DIR};
    // Borrowed from the program, so this member must stay declared after it.
    QList<QWidget*> windows{&program.splashWindow(), &program.keysWindow(), &program.aboutWindow()};
};

TEST_F(ReadableTextsTest, EveryListItemFitsItsList) {
    int lists = 0;
    for (QWidget* window : windows)
        for (QComboBox* list : window->findChildren<QComboBox*>()) {
            ++lists;
            QStyleOptionComboBox option;
            option.initFrom(list);
            // The style knows how much of the width the frame and the arrow take; only the edit
            // field is left for the text.
            const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i)
                EXPECT_LE(list->fontMetrics().horizontalAdvance(list->itemText(i)), field.width())
                    << list->itemText(i).toStdString();
        }
    // Without this count, a search that found no lists would pass.
    EXPECT_EQ(lists, 5);  // the sound list and the four key lists
}

TEST_F(ReadableTextsTest, ButtonsReadWellAndLookPlainlyDisabledWhenDisabled) {
    for (QWidget* window : windows)
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            const QPalette& p = button->palette();
            const double on = contrast(p.color(QPalette::Active, QPalette::ButtonText),
                                       p.color(QPalette::Active, QPalette::Button));
            const double off = contrast(p.color(QPalette::Disabled, QPalette::ButtonText),
                                        p.color(QPalette::Disabled, QPalette::Button));
            // The message is the button's text, which tells which of the buttons failed.
            EXPECT_GE(on, 7.0) << button->text().toStdString();
            EXPECT_LE(off, 3.5) << button->text().toStdString();
        }
}

TEST_F(ReadableTextsTest, OneFontFamilyForEveryWidgetAndTheMenu) {
    EXPECT_EQ(QFontInfo(program.menu().font()).family().toStdString(), kFontFamily);
    // QFontInfo gives the family really used, while font() gives the one asked for; the message
    // prints both.
    for (QWidget* window : windows)
        for (QWidget* w : window->findChildren<QWidget*>())
            EXPECT_EQ(QFontInfo(w->font()).family().toStdString(), kFontFamily) << w->metaObject()->className() << " " << w->font().family().toStdString();
}

}  // namespace
}  // namespace vq
