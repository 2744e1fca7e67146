// The documents and the manual as the player meets them: opened through
// the desktop's opener, and a message naming the file and its folder
// whenever one cannot be opened.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "shell/documents.h"

namespace vq {
namespace {

// A folder on PATH alone, with or without a stand-in for the desktop's
// opener that writes down what it is asked and ends with `exitCode`.
class Opener {
public:
    explicit Opener(std::optional<int> exitCode) : path_(qgetenv("PATH")) {
        if (exitCode) {
            QFile script(dir_.filePath("xdg-open"));
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QString("#!/bin/sh\nprintf '%s\\n' \"$*\" >>'%1'\nexit %2\n")
                             .arg(dir_.filePath("asked"))
                             .arg(*exitCode)
                             .toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        qputenv("PATH", dir_.path().toLocal8Bit());
    }
    ~Opener() { qputenv("PATH", path_); }
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

    // What it was asked to open, a line each.
    QString asked() const {
        QFile f(dir_.filePath("asked"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

struct DocumentsTest : ::testing::Test {
    QTemporaryDir folder;
    QWidget console;

    void put(const QString& name, QFileDevice::Permissions extra = {}) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        f.close();
        f.setPermissions(f.permissions() | extra);
    }
    // Once every opener it started has ended.
    static bool settled(const Documents& d) { return d.findChildren<QProcess*>().isEmpty(); }
};

TEST_F(DocumentsTest, ADocumentGoesToTheDesktopsOpenerOrTheMessageSaysWhyNot) {
    struct Case {
        const char* name;
        bool present;
        std::optional<int> opener;  // its exit status; none: no opener at all
        bool asked;                 // the opener is asked for the file
        const char* says;           // in the message; nullptr: none
    };
    const Case cases[] = {
        {"opened", true, 0, true, nullptr},
        {"the opener finds no program", true, 3, true, "no program on this desktop opens it"},
        {"not there", false, 0, false, "it is not in"},
        // On the offscreen platform the toolkit knows no other way.
        {"no opener", true, std::nullopt, false, "no program on this desktop opens it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder.filePath("readme.txt"));
        if (c.present) put("readme.txt");
        Opener opener(c.opener);
        Documents documents(folder.path(), &console);
        documents.open("readme.txt");
        EXPECT_TRUE(QTest::qWaitFor([&] { return settled(documents); }));
        EXPECT_EQ(opener.asked().trimmed(),
                  c.asked ? QUrl::fromLocalFile(folder.filePath("readme.txt")).toString() : QString());
        if (!c.says) {
            EXPECT_EQ(documents.message(), "");
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !documents.message().isEmpty(); }));
        EXPECT_TRUE(documents.message().contains("'readme.txt'")) << documents.message().toStdString();
        EXPECT_TRUE(documents.message().contains(QDir::toNativeSeparators(folder.path())))
            << documents.message().toStdString();
        EXPECT_TRUE(documents.message().contains(c.says)) << documents.message().toStdString();
    }
}

TEST_F(DocumentsTest, WithoutTheOpenerTheToolkitsWayToTheDesktopOpensIt) {
    put("whatsnew.txt");
    Opener none(std::nullopt);
    QTextBrowser viewer;
    QDesktopServices::setUrlHandler("file", &viewer, "setSource");
    Documents documents(folder.path(), &console);
    documents.open("whatsnew.txt");
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(viewer.source(), QUrl::fromLocalFile(folder.filePath("whatsnew.txt")));
    EXPECT_EQ(documents.message(), "");
}

TEST_F(DocumentsTest, EveryFailedTryShowsItsMessageOnceInOneBox) {
    Opener opener(4);
    put("readme.txt");
    Documents documents(folder.path(), &console);
    for (int attempt = 0; attempt < 2; ++attempt) {
        documents.open("readme.txt");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !documents.message().isEmpty(); })) << attempt;
        EXPECT_EQ(console.findChildren<QMessageBox*>().size(), 1) << attempt;
        // The player closes it; the next try shows it again.
        console.findChild<QMessageBox*>()->close();
        EXPECT_EQ(documents.message(), "");
    }
    documents.open("whatsnew.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !documents.message().isEmpty(); }));
    EXPECT_TRUE(documents.message().contains("'whatsnew.txt' cannot be shown: it is not in"));
}

TEST_F(DocumentsTest, TheManualStartsOrTheMessageSaysWhyNot) {
    Documents documents(folder.path(), &console);
    documents.start("Manual.EXE");
    EXPECT_TRUE(documents.message().contains("'Manual.EXE' cannot be started: it is not in " +
                                             QDir::toNativeSeparators(folder.path())));

    put("Manual.EXE");  // not executable
    documents.start("Manual.EXE");
    EXPECT_TRUE(documents.message().startsWith("'Manual.EXE' cannot be started.")) << documents.message().toStdString();
    EXPECT_TRUE(documents.message().contains(QDir::toNativeSeparators(folder.path())));
    console.findChild<QMessageBox*>()->close();

    put("Manual.EXE", QFileDevice::ExeOwner);
    documents.start("Manual.EXE");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("started")); }));
    EXPECT_EQ(documents.message(), "");
}

}  // namespace
}  // namespace vq
