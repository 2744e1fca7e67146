#include "shell/qt_desktop.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/look.h"

namespace vq {

void QtDesktop::beep() { QApplication::beep(); }

void QtDesktop::showError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, "Error", QString::fromStdString(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    // Centred on the screen, not on a window: the console is not shown yet.
    // The box knows its size only once shown: it is placed at once then,
    // in the same breath as its showing, not a turn of the event loop later,
    // when the window manager has put it elsewhere already.
    box.show();
    centreOnScreen(&box);
    box.exec();
}

void QtDesktop::endProgram() { QCoreApplication::exit(0); }

}  // namespace vq
