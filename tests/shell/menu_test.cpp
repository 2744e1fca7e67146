/*
 * Triggers the program's menu by item text or by shortcut and checks what follows: windows, opened
 * documents, a started process, cleared records and the end of the event loop. The fixture gives
 * each test its own settings file and program folder, and start() builds the Application from
 * both, so a test puts the files it needs in place first. Some tests change things the whole
 * process shares, such as the current folder, PATH or the file URL handler, and put them back so
 * that later tests are not affected.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "shell/application.h"

namespace vq {
namespace {

// The program with its own settings file and its own program folder.
struct MenuTest : ::testing::Test {
    // Both folders are declared before the program, so they are removed only after it is
    // destroyed.
    QTemporaryDir home;
    QTemporaryDir programDir;
    QString settingsPath = home.path() + "/VurtleQuimp.conf";
    std::unique_ptr<Application> program;

    Application& start() {
        program = std::make_unique<Application>(settingsPath, programDir.path());
        return *program;
    }
    // The text must match exactly, ampersand included, as in "E&xit".
    QAction* item(const QString& text) {
        for (QAction* a : program->menu().actions())
            if (a->text() == text) return a;
        // ADD_FAILURE rather than FAIL, because FAIL returns without a value and would not compile
        // in a function that returns a pointer.
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    // Shortcuts depend on which window is active, and activation arrives through the event loop,
    // so key presses must wait for it.
    static void activate(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

TEST_F(MenuTest, ItemsSeparatorsAndShortcutsInOrderWithAboutAsTheBoldDefault) {
    start();
    struct Item { const char* text; const char* shortcut; };  // nullptr text: a separator
    const Item expected[] = {
        {"About...", "F1"}, {nullptr, ""}, {"View 'Readme.txt'", "F2"}, {"View 'Whatsnew.txt'", "F3"},
        {nullptr, ""}, {"Open 'Manual.exe'", "F4"}, {nullptr, ""}, {"Reset Hiscores", ""}, {nullptr, ""},
        {"Keys settings", ""}, {nullptr, ""}, {"E&xit", "Esc"},
    };
    const QList<QAction*> actions = program->menu().actions();
    // Stops the test on a different count, as the loop below indexes expected by the menu's own
    // length.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Item& e = expected[i];
        QAction* a = actions[i];
        EXPECT_EQ(a->isSeparator(), e.text == nullptr) << i;
        if (!e.text) continue;
        EXPECT_EQ(a->text(), e.text) << i;
        EXPECT_EQ(a->shortcut().toString(), e.shortcut) << e.text;
        // Some platforms hide shortcuts in context menus unless each action asks for them to be
        // shown.
        EXPECT_TRUE(a->isShortcutVisibleInContextMenu()) << e.text;
    }
    // A menu draws its default action in bold.
    EXPECT_EQ(program->menu().defaultAction(), actions[0]);
}

TEST_F(MenuTest, ShortcutsActOnTheConsoleWindowAndNowhereElse) {
    start();
    AboutWindow& about = program->aboutWindow();
    ConsoleWindow& console = program->consoleWindow();
    // Away from the corner, so that the box at (0, 0) cannot owe its place to the console's
    // position.
    console.move(200, 150);
    console.show();
    // With another of the program's windows active, F1 must do nothing; an application-wide
    // shortcut would fail here.
    activate(program->splashWindow());
    QTest::keyClick(&program->splashWindow(), Qt::Key_F1);
    EXPECT_FALSE(about.isVisible());

    activate(console);
    QTest::keyClick(&console, Qt::Key_F1);
    ASSERT_TRUE(about.isVisible());
    EXPECT_EQ(about.pos(), QPoint(0, 0));

    // A second F1 brings the same box back to the front.
    activate(console);
    // Moved off its place so that the return to (0, 0) shows the second F1 was acted on.
    about.move(40, 40);
    QTest::keyClick(&console, Qt::Key_F1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
    EXPECT_EQ(about.pos(), QPoint(0, 0));
}

TEST_F(MenuTest, DocumentsAndTheManualComeFromTheProgramFolderWhateverTheCurrentOne) {
    // The names on disk differ in case from the menu texts, as does Manual.EXE below, so on a
    // case-sensitive file system the lookup has to ignore case.
    for (const char* name : {"readme.txt", "whatsnew.txt"}) {
        QFile f(programDir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("text of ") + name);
    }
    // The script creates this file beside itself, which shows both that it ran and from which
    // folder.
    const QString started = programDir.filePath("started");
    QFile manual(programDir.filePath("Manual.EXE"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    // Closed before it is started, so that the script is fully written and no longer open for
    // writing.
    manual.close();
    // A newly created file is not executable; the owner's right is added to those it already has.
    manual.setPermissions(manual.permissions() | QFileDevice::ExeOwner);

    // An empty current folder, where a path taken relative to it would find none of the files.
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    start();

    // Stands in for the desktop's viewer: it is handed each file URL the
    // program opens, and shows the file. No opener on PATH gets in its way.
    QTextBrowser viewer;
    // The handler is registered for the whole process and called by its slot name.
    QDesktopServices::setUrlHandler("file", &viewer, "setSource");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", elsewhere.path().toLocal8Bit());
    for (auto [item, file] : {std::pair{"View 'Readme.txt'", "readme.txt"}, {"View 'Whatsnew.txt'", "whatsnew.txt"}}) {
        this->item(item)->trigger();
        EXPECT_EQ(viewer.source(), QUrl::fromLocalFile(programDir.filePath(file))) << item;
        EXPECT_EQ(viewer.toPlainText(), QString("text of ") + file) << item;
    }
    // Restored before the manual is started, because its script needs dirname and touch from PATH.
    qputenv("PATH", path);
    // The viewer is local to this test, so the handler must not outlast it.
    QDesktopServices::unsetUrlHandler("file");

    item("Open 'Manual.exe'")->trigger();
    // The process runs on its own, so its file is polled for up to 100 times 50 ms, or 5 seconds.
    for (int i = 0; i < 100 && !QFile::exists(started); ++i) QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(started));
    // The temporary folder is about to be removed and must not stay the current one for later
    // tests.
    QDir::setCurrent(before);
}

TEST_F(MenuTest, ResetHiscoresClearsBothRecordsInMemoryAndInTheSettingsFile) {
    {
        // The inner scope makes QSettings write the file before the program reads it.
        QSettings stored(settingsPath, QSettings::IniFormat);
        stored.setValue("HiScoreA", "120");
        // Spelt in lower case to show that a record is found whatever the case of its key.
        stored.setValue("hiscoreb", "7");
    }
    Application& p = start();
    ASSERT_EQ(p.console().state().HiscoreA, 120);
    ASSERT_EQ(p.console().state().HiscoreB, 7);
    item("Reset Hiscores")->trigger();
    EXPECT_EQ(p.console().state().HiscoreA, 0);
    EXPECT_EQ(p.console().state().HiscoreB, 0);
    QSettings stored(settingsPath, QSettings::IniFormat);
    EXPECT_EQ(stored.value("HiScoreA").toString(), "0");
    EXPECT_EQ(stored.value("HiScoreB").toString(), "0");
    // The reset must replace the old spelling; two entries differing only in case would leave it
    // unclear which record counts.
    EXPECT_FALSE(stored.contains("hiscoreb"));
}

TEST_F(MenuTest, ExitEndsTheEventLoopWithoutClosingTheConsole) {
    start();
    ConsoleWindow& console = program->consoleWindow();
    console.show();
    // Fires once exec() is running, since a quit request made before the loop starts would have no
    // effect.
    QTimer::singleShot(0, [this] { item("E&xit")->trigger(); });
    QTimer::singleShot(3000, [] { QCoreApplication::exit(1); });  // only if Exit did nothing
    // Exit gives 0 and the fallback timer 1, so the code tells which of them ended the loop.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(console.isVisible());
}

TEST_F(MenuTest, AboutBoxLayoutFitsEveryTextAndClosingItOrEscOnlyHidesIt) {
    start();
    AboutWindow& about = program->aboutWindow();
    EXPECT_EQ(about.windowTitle(), "About the author...");
    EXPECT_EQ(about.minimumSize(), QSize(275, 224));
    EXPECT_EQ(about.maximumSize(), QSize(275, 224));
    EXPECT_TRUE(about.windowFlags() & Qt::WindowCloseButtonHint);

    // These children are found by object name, so renaming them in the window breaks the lookup.
    auto* picture = about.findChild<QLabel*>("Im_Foto");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(9, 9, 252, 84));
    EXPECT_FALSE(picture->pixmap().isNull());
    auto* bevel = about.findChild<QFrame*>("Bevel_Foto");
    ASSERT_NE(bevel, nullptr);
    EXPECT_EQ(bevel->geometry(), QRect(9, 9, 256, 84));
    EXPECT_EQ(bevel->frameShadow(), QFrame::Raised);

    struct Caption { const char* text; int top; };
    // Each row is known by its top edge, which its caption and value share.
    for (Caption c : {Caption{"My real name:", 104}, {"My birthplace:", 128}, {"My birth date:", 152},
                      {"My current occupation:", 176}, {"My hobby:", 200}}) {
        QLabel* caption = nullptr;
        QLabel* value = nullptr;
        // At that height, the label with the expected text is the caption and the other is the
        // value; the picture is skipped by identity.
        for (QLabel* l : about.findChildren<QLabel*>()) {
            if (l == picture || l->geometry().top() != c.top) continue;
            (l->text() == c.text ? caption : value) = l;
        }
        ASSERT_TRUE(caption && value) << c.text;
        EXPECT_EQ(caption->x(), 13) << c.text;
        // Values end at 261, in line with the picture's right edge: 9 + 252.
        EXPECT_EQ(value->x() + value->width(), 261) << c.text;
        EXPECT_TRUE(value->alignment() & Qt::AlignRight) << c.text;
        EXPECT_TRUE(value->font().bold()) << c.text;
        EXPECT_FALSE(value->text().isEmpty()) << c.text;
        for (QLabel* l : {caption, value})
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
    }

    about.open(&program->consoleWindow());
    // The native window handle exists only once the box has been shown, so this check follows
    // open().
    ASSERT_NE(about.windowHandle(), nullptr);
    EXPECT_EQ(about.windowHandle()->transientParent(), program->consoleWindow().windowHandle());
    // Closing must hide the box and not delete it, because the same object is opened again below.
    EXPECT_TRUE(about.close());
    EXPECT_TRUE(about.isHidden());
    EXPECT_FALSE(about.testAttribute(Qt::WA_DeleteOnClose));

    // Esc closes it too, with or without a window manager's close button.
    about.open(&program->consoleWindow());
    ASSERT_TRUE(about.isVisible());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_TRUE(about.isHidden());
}

}  // namespace
}  // namespace vq
