#include <QApplication>

#include "shell/application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("vurtle-quimp");
    QApplication::setApplicationDisplayName(vq::Application::kTitle);
    QApplication::setQuitOnLastWindowClosed(false);

    vq::Application program(vq::SettingsFile::defaultPath(), QCoreApplication::applicationDirPath());
    program.show();
    return app.exec();
}
