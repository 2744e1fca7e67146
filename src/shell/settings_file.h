#pragma once
// The per-user settings file, $XDG_CONFIG_HOME/Tessivar/VurtleQuimp.conf.
// Each value is its decimal text under its name; names compare without
// regard to case. Writes reach the disk before they return and replace the
// file atomically, so a crash or a full disk leaves the old values intact.
// A file that cannot be parsed reads as empty; the first write moves it
// aside to "<file>.corrupt" and starts a fresh one, so nothing is lost.

#include <QString>
#include <memory>

#include "console/settings.h"

class QSettings;

namespace vq {

class SettingsFile : public SettingsStore {
public:
    explicit SettingsFile(const QString& path);
    ~SettingsFile() override;

    // Where the file lives for the current user.
    static QString defaultPath();

    std::optional<std::string> readText(std::string_view name) const override;
    bool writeText(std::string_view name, std::string_view text) override;

private:
    QString keyFor(std::string_view name) const;  // the stored spelling, if any
    void setAsideIfCorrupt();

    QString path_;
    std::unique_ptr<QSettings> settings_;
};

}  // namespace vq
