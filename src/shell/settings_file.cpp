#include "shell/settings_file.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace vq {

SettingsFile::SettingsFile(const QString& path)
    : path_(path), settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tessivar/VurtleQuimp.conf";
}

QString SettingsFile::keyFor(std::string_view name) const {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const QString& key : settings_->childKeys())
        if (key.compare(wanted, Qt::CaseInsensitive) == 0) return key;
    return wanted;
}

std::optional<std::string> SettingsFile::readText(std::string_view name) const {
    // An unreadable or malformed file reads as empty: every value falls back
    // to its default.
    if (settings_->status() != QSettings::NoError) return std::nullopt;
    const QVariant value = settings_->value(keyFor(name));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void SettingsFile::setAsideIfCorrupt() {
    // QSettings never writes over a file it could not parse.
    if (settings_->status() != QSettings::FormatError) return;
    const QString aside = path_ + ".corrupt";
    QFile::remove(aside);
    if (!QFile::rename(path_, aside)) return;
    settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

bool SettingsFile::writeText(std::string_view name, std::string_view text) {
    setAsideIfCorrupt();
    const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const QString stored = keyFor(name);
    if (stored != key) settings_->remove(stored);
    settings_->setValue(key, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

}  // namespace vq
