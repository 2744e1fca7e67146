#pragma once
// The two documents and the manual program beside the game, opened through
// the desktop. Whatever keeps one from opening (the file is not there, no
// program on this desktop opens it, the program that should failed) is told
// to the player in a message naming the file and where it lies, once per
// try.

#include <QObject>
#include <QString>

class QMessageBox;
class QWidget;

namespace vq {

class Documents : public QObject {
public:
    // The files lie in `folder`; messages stand over `owner`.
    Documents(QString folder, QWidget* owner);
    ~Documents() override;

    // A text document ("readme.txt"), in the desktop's viewer for it.
    void open(const QString& fileName);
    // A program ("Manual.EXE"), started apart from the game.
    void start(const QString& fileName);

    // The message shown last, while it is up; empty otherwise.
    QString message() const;

private:
    void tell(const QString& text);

    QString folder_;
    QWidget* owner_;
    QMessageBox* box_ = nullptr;
};

}  // namespace vq
