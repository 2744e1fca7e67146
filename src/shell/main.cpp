#include <QApplication>

#include "shell/application.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop lists the program by its console window, titled with the
    // program's title; a display name would also be appended to every other
    // window's caption.
    QApplication::setApplicationName("vurtle-quimp");
    QGuiApplication::setDesktopFileName("org.example.VurtleQuimp");
    QApplication::setQuitOnLastWindowClosed(false);

    vq::Application program(vq::SettingsFile::defaultPath(), QCoreApplication::applicationDirPath());
    program.show();
    return app.exec();
}
