#include "shell/documents.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "shell/look.h"

namespace vq {

namespace {

QString quoted(const QString& fileName) { return QLatin1Char('\'') + fileName + QLatin1Char('\''); }

}  // namespace

Documents::Documents(QString folder, QWidget* owner) : folder_(std::move(folder)), owner_(owner) {}

Documents::~Documents() {
    // An opener still waiting for its viewer to close is left to it.
    for (QProcess* opener : findChildren<QProcess*>()) {
        opener->disconnect();
        opener->setParent(nullptr);
    }
}

void Documents::open(const QString& fileName) {
    const QString path = QDir(folder_).filePath(fileName);
    if (!QFileInfo(path).isFile()) {
        tell(quoted(fileName) + " cannot be shown: it is not in " + QDir::toNativeSeparators(folder_) + ".");
        return;
    }
    const QString cannot = quoted(fileName) + " cannot be shown: no program on this desktop opens it.\n\nIt lies in " +
                           QDir::toNativeSeparators(folder_) + "; any text viewer shows it.";
    const QUrl url = QUrl::fromLocalFile(path);
    // The desktop's opener, followed to its end: its exit status says
    // whether it found a program for the file. Without it, the toolkit's own
    // way to the desktop (a portal, another opener) says so at once.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url)) tell(cannot);
        return;
    }
    auto* process = new QProcess(this);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, this, [this, process, cannot](int code, QProcess::ExitStatus how) {
        if (how != QProcess::NormalExit || code != 0) tell(cannot);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, this, [this, process, cannot](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        tell(cannot);
        process->deleteLater();
    });
    process->start(opener, {url.toString()});
}

void Documents::start(const QString& fileName) {
    const QString path = QDir(folder_).filePath(fileName);
    // Started as a program, not through a shell or the desktop's file
    // associations, which might not run it.
    const QString folder = QDir::toNativeSeparators(folder_);
    if (!QFileInfo(path).isFile())
        tell(quoted(fileName) + " cannot be started: it is not in " + folder + ".");
    else if (!QProcess::startDetached(path, {}))
        tell(quoted(fileName) + " cannot be started.\n\nIt lies in " + folder + ".");
}

QString Documents::message() const { return box_ && box_->isVisible() ? box_->text() : QString(); }

void Documents::tell(const QString& text) {
    // One box, shown again for every try; the game goes on behind it.
    if (!box_) {
        box_ = new QMessageBox(QMessageBox::Warning, title::kProgram, QString(), QMessageBox::Ok, owner_);
        box_->setWindowModality(Qt::NonModal);
    }
    box_->setText(text);
    box_->show();
    box_->raise();
    box_->activateWindow();
}

}  // namespace vq
