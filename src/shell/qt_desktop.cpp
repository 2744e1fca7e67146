#include "shell/qt_desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "shell/look.h"

namespace vq {

void QtDesktop::beep() { QApplication::beep(); }

void QtDesktop::showError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, "Error", QString::fromStdString(message), QMessageBox::Ok);
    // Centred on the screen, not on a window: the console is not shown yet.
    QTimer::singleShot(0, &box, [&box] { centreOnScreen(&box); });
    box.exec();
}

void QtDesktop::endProgram() { QCoreApplication::exit(0); }

}  // namespace vq
