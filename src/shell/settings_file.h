#pragma once
// The per-user settings file, $XDG_CONFIG_HOME/Tessivar/VurtleQuimp.conf:
// a "[General]" line, then one "Name=value" line per value, the value as
// its decimal text. Names compare without regard to case.
//
// Reading never gives up on the file: every line that reads as a name and
// a value counts, whatever else the file holds (a byte-order mark, CR LF
// line ends, comments, stray lines, other sections, binary junk). Only the
// first MiB is read; what lies beyond, and a line cut there, count as
// missing. Where a name appears more than once, its first line counts.
// Anything but a regular file (a FIFO, a device) reads as no file, and is
// never waited on.
//
// A write, of one value or of several together, takes "<file>.lock" (the lock Qt's own settings code takes too),
// reads the file afresh, so that two copies of the game merge their
// writes, and replaces it atomically by one that holds each name once, in
// one spelling, in the order of their first lines, new names last: the
// written value replaces it under every spelling. The new file is on the
// disk before the write returns. A file that already reads byte for byte as
// the new one would is left in place. If the old file held
// anything the new one cannot carry (a line that is not a value, a section
// other than [General], a name with two different values, the part beyond
// the first MiB), or could not be opened, it is first kept as
// "<file>.corrupt-<date>-<time>", a name no later write reuses; the values
// read from it live on in the new file.
//
// Only a regular file is replaced, also at the end of a link, which stays a
// link. A write that fails (a folder that cannot be made or written, a
// directory, device, FIFO or socket in the file's place or at the end of
// its link, a lock not had within the lock wait) returns false
// and changes nothing on the disk. The value is kept in memory, read back
// from there, and written with the next write that succeeds. Once a lock
// wait has run out, later writes try the lock without waiting until one
// gets it, so a stuck lock costs one wait per run, never a hang.

#include <QString>
#include <chrono>
#include <utility>
#include <vector>

#include "console/settings.h"

namespace vq {

class SettingsFile : public SettingsStore {
public:
    static constexpr std::chrono::milliseconds kLockWait{3000};

    explicit SettingsFile(const QString& path, std::chrono::milliseconds lockWait = kLockWait);
    ~SettingsFile() override;

    // Where the file lives for the current user: under $XDG_CONFIG_HOME if
    // that is an absolute path, else under ~/.config.
    static QString defaultPath();
    // The files beside it: "<file>.lock" and the copies "<file>.corrupt-*".
    static constexpr const char* kLockSuffix = ".lock";
    static constexpr const char* kAsideSuffix = ".corrupt-";

    std::optional<std::string> readText(std::string_view name) const override;
    bool writeTexts(std::span<const SettingText> values) override;

private:
    bool save();
    QString keepAside() const;

    QString path_;
    std::chrono::milliseconds lockWait_;
    bool lockStuck_ = false;
    // Written in this run, not yet on the disk: name and text, each name once.
    std::vector<std::pair<QString, QString>> unsaved_;
};

}  // namespace vq
