#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "shell/application.h"

int main(int argc, char** argv) {
    // The desktop lists the program by its console window, titled with the
    // program's title; a display name would also be appended to every other
    // window's caption.
    QApplication::setApplicationName("vurtle-quimp");

    QCommandLineParser options;
    options.setApplicationDescription("Vurtle Quimp (Kestrano) Simulator");
    options.addHelpOption();
    const QCommandLineOption record(
        "record", "Record the session in FILE as a console-sim script, which replays it event for event.", "FILE");
    options.addOption(record);
    // Help needs no display: it is answered before the windowing system is
    // reached.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-?") {
            // Without an application object the parser cannot name the program.
            QString help = options.helpText();
            help.replace("<executable_name>", QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
            std::fputs(qPrintable(help), stdout);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("org.example.VurtleQuimp");
    QApplication::setQuitOnLastWindowClosed(false);
    options.process(app);

    const QString recordPath = options.value(record);
    vq::Application program(vq::SettingsFile::defaultPath(), QCoreApplication::applicationDirPath(), recordPath);
    if (!program.recordingRefused().isEmpty()) {
        std::fprintf(stderr, "vurtle-quimp: %s\n", qPrintable(program.recordingRefused()));
        return 1;
    }
    program.show();
    return app.exec();
}
