#pragma once
// The game's command line, read before the window system is reached, so
// that help, the version and every mistake are answered without a display.

#include <QString>
#include <QStringList>
#include <optional>

namespace vq {

struct CommandLine {
    // Set when everything has been said: the program ends with this status.
    std::optional<int> exitStatus;
    // Where to record the session; empty: no recording.
    QString recordPath;
};

// `arguments` as the program got them, its own name first. Prints help,
// the version or what is wrong with the arguments; options of the
// toolkit's own (-platform, -display, ...) pass, for QApplication to take.
CommandLine readCommandLine(const QStringList& arguments);

}  // namespace vq
