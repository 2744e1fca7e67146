// A second copy of the game, as far as the settings file is concerned:
// stores the best scores FIRST, FIRST+STEP, ... up to LAST under NAME in
// the file at PATH, one write each, and prints each value once it is on
// the disk. A write that fails, the lock being busy, is stored with a later
// one, as the game does; a last one is retried for up to a minute, else
// the exit code is 1. The settings file tests run it beside themselves, and
// kill it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "shell/settings_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: settings-writer PATH NAME FIRST LAST STEP\n");
        return 2;
    }
    vq::SettingsFile file(QString::fromLocal8Bit(argv[1]));
    const int last = std::atoi(argv[4]), step = std::atoi(argv[5]);
    for (int value = std::atoi(argv[3]); value <= last; value += step) {
        if (!file.keepLarger(argv[2], value)) continue;
        std::printf("%d\n", value);
        std::fflush(stdout);
    }
    QElapsedTimer clock;
    clock.start();
    while (!file.retryUnsaved()) {
        if (clock.elapsed() > 60'000) {
            std::fprintf(stderr, "not stored: %s\n", qPrintable(file.failure()));
            return 1;
        }
        QThread::msleep(10);
    }
    return 0;
}
