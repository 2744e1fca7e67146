#include <QApplication>
#include <cstdio>
#include <unistd.h>

#include "shell/accessibility.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/termination_signals.h"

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

    int endedBy = 0;
    int status = 0;
    {
        const QString& recordPath = command.recordPath;
        vq::Application program(vq::SettingsFile::defaultPath(), QCoreApplication::applicationDirPath(), recordPath);
        if (!program.recordingRefused().isEmpty()) {
            std::fprintf(stderr, "vurtle-quimp: %s\n", qPrintable(program.recordingRefused()));
            return 1;
        }
        vq::TerminationSignals termination([&](int signal) {
            endedBy = signal;
            program.endOnSignal(vq::TerminationSignals::nameOf(signal));
        });
        program.show();
        status = app.exec();
    }
    if (endedBy != 0) vq::TerminationSignals::dieOf(endedBy);
    // Everything of the game's own has ended: settings stored, recording
    // closed, sound and pads let go. Qt 6.4 can deadlock tearing down its
    // Wayland connection (its frame-event thread waits in
    // wl_display_read_events for a read another thread prepared and never
    // finished), which left a closed game running for good; that teardown
    // has nothing left to keep.
    if (QGuiApplication::platformName() == "wayland") {
        std::fflush(nullptr);
        ::_exit(status);
    }
    return status;
}
