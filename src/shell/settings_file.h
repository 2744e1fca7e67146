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
// A best score (keepLarger) goes in as the larger of it and the value the
// file holds under its name then, which another copy of the game may have
// stored: records merge and never shrink. Any other write, a reset of the
// best scores among them, replaces the value.
//
// Only a regular file is replaced, also at the end of a link, which stays a
// link. A write that fails (a full disk, a folder that cannot be made or
// written, a directory, device, FIFO or socket in the file's place or at
// the end of its link, a lock not had within the lock wait) returns false
// and changes nothing on the disk. The value is kept in memory, read back
// from there (a best score as the larger of it and the file's), and written
// with the next write or retry that succeeds; failure() tells why the last
// one failed, unsavedRecords() which best scores wait. Once a lock wait has
// run out, later writes try the lock without waiting until one gets it, so
// a stuck lock costs one wait per run, never a hang.

#include <QString>
#include <chrono>
#include <functional>
#include <string>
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
    bool keepLarger(std::string_view name, int value) override;
    bool retryUnsaved() override;

    const QString& path() const { return path_; }
    // A best score written in this run and not yet on the disk.
    struct Record {
        std::string name;
        int value;
    };
    std::vector<Record> unsavedRecords() const;
    // Why the last write or retry failed, for the player; empty once one
    // has succeeded.
    const QString& failure() const { return failure_; }
    // Told after every write and retry, whether it reached the disk or not.
    void onWritten(std::function<void()> told) { written_ = std::move(told); }

private:
    // Written in this run, not yet on the disk, each name once.
    struct Unsaved {
        QString name;
        QString text;
        bool larger;  // goes in as the larger of it and the file's value
        bool record;  // holds a best score
    };

    std::optional<std::string> stored(const QString& name) const;
    void keep(Unsaved value);
    bool saveUnsaved();
    bool save();
    bool fail(const QString& why);
    QString keepAside() const;

    QString path_;
    std::chrono::milliseconds lockWait_;
    bool lockStuck_ = false;
    std::vector<Unsaved> unsaved_;
    QString failure_;
    std::function<void()> written_;
};

}  // namespace vq
