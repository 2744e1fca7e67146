/*
 * Runs the whole program from a temporary settings path, opens its key-choice window and works it
 * as a player would, through list popups and the accept button. Each test calls start() first,
 * because the window pointer is null until the Application exists; pick() then changes a list, and
 * shown() and redLabels() turn the four lists and labels into short strings to compare. What the
 * window shows is checked apart from what the console holds, since a choice must reach the console
 * only on accept. While the window is open the console window must be disabled, and it must be
 * enabled again however the window goes away.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "shell/application.h"

namespace vq {
namespace {

QColor textColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

// Red ink where the window draws `l`; glyph edges blend into the black.
int redPixels(QWidget& window, const QLabel* l) {
    // The label's own coordinates serve as pixel coordinates in the shot, which holds only while
    // the label is a direct child of the window and the screen's pixel ratio is 1.
    const QImage shot = window.grab().toImage();
    int red = 0;
    for (int y = l->y(); y < l->y() + l->height(); ++y)
        for (int x = l->x(); x < l->x() + l->width(); ++x) {
            // Red blended into black loses red but gains no green or blue, so (200, 0, 0) counts,
            // while white text at (255, 255, 255) does not.
            const QRgb c = shot.pixel(x, y);
            red += qRed(c) > 150 && qGreen(c) == 0 && qBlue(c) == 0;
        }
    return red;
}

struct KeysWindowTest : ::testing::Test {
    // Declared before the path and the program: the path is built from it, and members are
    // destroyed in reverse order, so the folder outlives the program.
    QTemporaryDir dir;
    QString settingsPath = dir.path() + "/VurtleQuimp.conf";
    std::unique_ptr<Application> program;
    // Owned by program; set by start().
    KeysWindow* keys = nullptr;

    void start() {
        // The path is handed over here, so a test that wants another one must change settingsPath
        // before calling start().
        program = std::make_unique<Application>(settingsPath, VQ_RUNTIME_DIR);
        keys = &program->keysWindow();
        program->consoleWindow().show();
    }
    // The player opens the list, walks down to the letter and takes it.
    void pick(int position, char letter) {
        // Positions count from 1 here and follow kPositions, so 2 is the upper-right list.
        QComboBox* list = keys->list(kPositions[position - 1]);
        list->showPopup();
        QAbstractItemView* view = list->view();
        // Home puts the cursor on A whatever letter was current, so the number of steps depends on
        // the target alone: none for A, two for C.
        QTest::keyClick(view, Qt::Key_Home);
        for (char c = 'A'; c < letter; ++c) QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);
        // A failed ASSERT leaves only this helper; the calling test still goes on.
        ASSERT_FALSE(view->isVisible());
        ASSERT_EQ(list->currentText(), QString(QChar(letter)));
    }
    // The four lists' letters, "_" for an empty one.
    std::string shown() const {
        std::string s;
        for (Position p : kPositions) {
            const QString text = keys->list(p)->currentText();
            s += text.isEmpty() ? '_' : text[0].toLatin1();
        }
        return s;
    }
    // "R" for a pure red label, "." for a white one.
    std::string redLabels() const {
        std::string s;
        for (Position p : kPositions) {
            // A colour that is neither pure red nor white gives "?", which no expected string
            // contains, so a wrong shade fails too.
            const QColor c = textColour(keys->label(p));
            s += c == QColor(255, 0, 0) ? 'R' : c == Qt::white ? '.' : '?';
        }
        return s;
    }
};

TEST_F(KeysWindowTest, LayoutMatchesThePositionsAndNothingIsReachedByTab) {
    start();
    EXPECT_EQ(keys->windowTitle(), "Keys settings");
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(keys->minimumSize(), QSize(279, 129));
    EXPECT_EQ(keys->maximumSize(), QSize(279, 129));
    EXPECT_TRUE(keys->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(keys->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(keys->windowType(), Qt::Dialog);
    EXPECT_EQ(keys->windowModality(), Qt::WindowModal);
    EXPECT_EQ(keys->palette().color(QPalette::Window), Qt::black);

    struct Place { QRect list; QRect label; const char* caption; };
    const ByPosition<Place> places = {
        {{18, 17, 44, 21}, {71, 20, 55, 14}, "upper-left"},
        {{218, 17, 44, 21}, {157, 20, 57, 14}, "upper-right"},
        {{18, 57, 44, 21}, {71, 60, 55, 14}, "lower-left"},
        {{218, 57, 44, 21}, {157, 60, 57, 14}, "lower-right"},
    };
    for (Position p : kPositions) {
        const Place& e = places[p];
        QComboBox* list = keys->list(p);
        EXPECT_EQ(list->geometry(), e.list) << number(p);
        EXPECT_FALSE(list->isEditable()) << number(p);
        // Only the Tab bit is tested; focus by mouse click may remain.
        EXPECT_FALSE(list->focusPolicy() & Qt::TabFocus) << number(p);
        ASSERT_EQ(list->count(), 26) << number(p);
        for (int i = 0; i < 26; ++i) EXPECT_EQ(list->itemText(i), QString(QChar('A' + i))) << number(p);
        QLabel* label = keys->label(p);
        EXPECT_EQ(label->geometry(), e.label) << number(p);
        EXPECT_EQ(label->text(), e.caption) << number(p);
        EXPECT_EQ(label->font().pixelSize(), 11) << number(p);
        // A caption wider than its label would be cut off, so the text is measured in the font
        // actually in use.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << number(p);
    }
    QPushButton* accept = keys->acceptButton();
    EXPECT_EQ(accept->geometry(), QRect(99, 93, 82, 25));
    EXPECT_EQ(accept->text(), "- ACCEPT -");
    EXPECT_TRUE(accept->font().bold());
    EXPECT_FALSE(accept->focusPolicy() & Qt::TabFocus);
    // No settings file exists yet, so these are the default keys in kPositions order: Q and P
    // above, A and L below.
    EXPECT_EQ(shown(), "QPAL");
    EXPECT_EQ(redLabels(), "....");
    EXPECT_TRUE(accept->isEnabled());
}

TEST_F(KeysWindowTest, AClashTurnsBothLabelsRedAndHoldsAcceptUntilItIsGone) {
    start();
    keys->open();
    ASSERT_TRUE(keys->isVisible());
    EXPECT_FALSE(program->consoleWindow().isEnabled());

    // Q is already the upper-left key, so positions 1 and 2 now clash and the lower two stay
    // white.
    pick(2, 'Q');
    EXPECT_EQ(redLabels(), "RR..");
    // The palette only says which colour was asked for; counting pixels proves that it is drawn.
    EXPECT_GT(redPixels(*keys, keys->label(Position::NW)), 0);
    EXPECT_EQ(redPixels(*keys, keys->label(Position::SW)), 0);
    EXPECT_FALSE(keys->acceptButton()->isEnabled());
    QTest::mouseClick(keys->acceptButton(), Qt::LeftButton);
    EXPECT_TRUE(keys->isVisible());
    EXPECT_FALSE(program->consoleWindow().isEnabled());
    // Letters are numbered from 1, so 16 is P: the clashing choice has not reached the console.
    EXPECT_EQ(program->console().state().KeyIndex[Position::NE].number(), 16);

    // No other position uses W, so one change clears both labels.
    pick(2, 'W');
    EXPECT_EQ(redLabels(), "....");
    EXPECT_EQ(redPixels(*keys, keys->label(Position::NW)), 0);
    EXPECT_TRUE(keys->acceptButton()->isEnabled());
}

TEST_F(KeysWindowTest, AcceptGivesTheConsoleBackWithTheNewKeysEvenWhenTheSettingsCannotBeWritten) {
    // A settings folder that is a plain file: no user, root included, can
    // write below it.
    QFile blocker(dir.filePath("blocked"));
    // The file has to exist before start(), so that the settings path below it can never be
    // created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settingsPath = dir.filePath("blocked/VurtleQuimp.conf");
    start();
    const Console& console = program->console();
    keys->open();
    pick(1, 'W');
    QTest::mouseClick(keys->acceptButton(), Qt::LeftButton);
    EXPECT_TRUE(program->consoleWindow().isEnabled());
    EXPECT_FALSE(keys->isVisible());
    // Confirms that the write really failed; otherwise the checks that follow would prove nothing
    // about that case.
    EXPECT_FALSE(QFile::exists(settingsPath));
    // W is the 23rd letter; KeyCodes holds the character itself, and the hint must follow the same
    // change.
    EXPECT_EQ(console.state().KeyIndex[Position::NW].number(), 23);
    EXPECT_EQ(console.state().KeyCodes[Position::NW], 'W');
    EXPECT_EQ(console.panel().hint(Pad(Position::NW)), "Use key W");
}

TEST_F(KeysWindowTest, ClosingWithoutAcceptKeepsTheKeysInUseAndFreesTheConsole) {
    start();
    keys->open();
    pick(2, 'Q');
    // Z clashes with nothing, so this tests that a valid choice is dropped along with the clashing
    // one.
    pick(4, 'Z');
    ASSERT_EQ(redLabels(), "RR..");
    EXPECT_TRUE(keys->close());
    EXPECT_FALSE(keys->isVisible());
    EXPECT_TRUE(program->consoleWindow().isEnabled());
    // The lists return to the keys in use at once, without waiting for the window to be opened
    // again.
    EXPECT_EQ(shown(), "QPAL");
    EXPECT_EQ(redLabels(), "....");
    EXPECT_TRUE(keys->acceptButton()->isEnabled());
    EXPECT_EQ(program->console().state().KeyIndex[Position::NE].number(), 16);
    EXPECT_EQ(program->console().state().KeyIndex[Position::SE].number(), 12);
}

}  // namespace
}  // namespace vq
