#include <QApplication>
#include <cstdio>

#include "shell/accessibility.h"
#include "shell/application.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
    // The desktop lists the program by its console window, titled with the
    // program's title; a display name would also be appended to every other
    // window's caption.
    QApplication::setApplicationName("vurtle-quimp");

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const vq::CommandLine command = vq::readCommandLine(arguments);
    if (command.exitStatus) return *command.exitStatus;

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("org.example.VurtleQuimp");
    vq::installAccessibility();
    QApplication::setQuitOnLastWindowClosed(false);

    const QString& recordPath = command.recordPath;
    vq::Application program(vq::SettingsFile::defaultPath(), QCoreApplication::applicationDirPath(), recordPath);
    if (!program.recordingRefused().isEmpty()) {
        std::fprintf(stderr, "vurtle-quimp: %s\n", qPrintable(program.recordingRefused()));
        return 1;
    }
    program.show();
    return app.exec();
}
