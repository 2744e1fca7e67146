#include "shell/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {
namespace {

// Beyond this, a file is not read: a file grown huge by accident must not
// stall every write.
constexpr qint64 kReadLimit = qint64(1) << 20;

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

bool isName(QByteArrayView name) { return !name.empty() && std::all_of(name.begin(), name.end(), isNameChar); }

bool isName(const QString& name) {
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }) &&
           isName(QByteArrayView(name.toLatin1()));
}

// Names are ASCII, so folding is lowering A to Z.
QString folded(QByteArrayView name) {
    QString key(name.size(), Qt::Uninitialized);
    QChar* out = key.data();
    for (char c : name) *out++ = QLatin1Char(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    return key;
}
QString folded(const QString& name) { return folded(QByteArrayView(name.toLatin1())); }

// Line breaks, NULs and undecodable bytes never belong to a value.
bool isText(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return (c.category() == QChar::Other_Control && c != u'\t') || c == QChar::ReplacementCharacter;
    });
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

QByteArrayView trimmed(QByteArrayView v) {
    while (!v.empty() && isBlank(v.front())) v = v.sliced(1);
    while (!v.empty() && isBlank(v.back())) v.chop(1);
    return v;
}

bool isQuoted(QByteArrayView v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }

// A value as written; quotes keep what the reader would trim or unquote.
QByteArray stored(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (trimmed(bytes).size() == bytes.size() && !isQuoted(bytes)) return bytes;
    return '"' + bytes + '"';
}

QString unstored(QByteArrayView raw) {
    QByteArrayView text = trimmed(raw);
    if (isQuoted(text)) text = text.sliced(1, text.size() - 2);
    return QString::fromUtf8(text);
}

// Whether a write may put a file of its own at `path`, which the write
// follows through links: where a regular file is, or nothing yet. Anything
// else (a device, a FIFO, a socket, a folder, a loop of links) is left
// alone: a link to /dev/null is a common way to discard a program's
// settings, and replacing its end would replace the device.
bool replaceable(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return S_ISREG(st.st_mode);
    return errno == ENOENT;
}

// The first MiB of the file; a missing file, or anything but a regular
// file in its place, is empty.
struct Loaded {
    QByteArray bytes;
    bool cut = false;         // there was more
    bool unreadable = false;  // a file that could not be opened
};

Loaded load(const QString& path) {
    Loaded l;
    if (!QFileInfo(path).isFile()) return l;
    // Not waiting for a writer: a FIFO put in the file's place since the
    // look above must not stall the game.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        l.unreadable = true;
        return l;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return l;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        l.unreadable = true;
        return l;
    }
    l.bytes = file.read(kReadLimit + 1);
    l.cut = l.bytes.size() > kReadLimit;
    if (l.cut) l.bytes.truncate(kReadLimit);
    return l;
}

// Hands each name and value line of the file to `entry` in turn, until it
// returns false. Says whether the file holds more than such lines and the
// [General] line: anything a rewrite would not carry.
template <class Entry>
bool scan(const Loaded& file, Entry entry) {
    bool more = file.cut || file.unreadable;
    QByteArrayView bytes = file.bytes;
    if (file.cut) {
        // What lies beyond the limit, and the line it cuts, count as missing.
        const qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes = bytes.first(std::max<qsizetype>(end, 0));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);

    while (!bytes.empty()) {
        qsizetype end = 0;
        bool control = false;
        for (; end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r'; ++end) control |= isControl(bytes[end]);
        const QByteArrayView line = trimmed(bytes.first(end));
        bytes = bytes.sliced(std::min(end + 1, bytes.size()));

        if (line.empty()) continue;
        if (control || !line.isValidUtf8()) {
            more = true;
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            // Every value is read, whatever section it stands in; the
            // rewrite puts them all under [General].
            if (trimmed(line.sliced(1, line.size() - 2)).compare("General", Qt::CaseInsensitive) != 0) more = true;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        const QByteArrayView name = eq < 0 ? QByteArrayView() : trimmed(line.first(eq));
        if (!isName(name)) {
            more = true;  // a comment or stray text
            continue;
        }
        if (!entry(name, line.sliced(eq + 1))) break;
    }
    return more;
}

// A file's values, each name once, in the order of their first lines.
class Values {
public:
    struct Value {
        QString name;  // as spelt in the file or by the write
        QString text;
    };

    // Adds a value unless its name is there already; says whether the text
    // there differs.
    bool addFirst(QByteArrayView name, const QString& text) {
        const auto [at, added] = index_.try_emplace(folded(name), list_.size());
        if (added) list_.push_back({QString::fromLatin1(name), text});
        return !added && list_[at->second].text != text;
    }
    // Sets a value under every spelling of its name.
    void set(const QString& name, const QString& text) {
        const auto [at, added] = index_.try_emplace(folded(name), list_.size());
        if (added)
            list_.push_back({name, text});
        else
            list_[at->second] = {name, text};
    }
    std::optional<std::string> find(const QString& name) const {
        const auto at = index_.find(folded(name));
        if (at == index_.end()) return std::nullopt;
        return list_[at->second].text.toStdString();
    }
    QByteArray text() const {
        QByteArray out = "[General]\n";
        out.reserve(qsizetype(list_.size()) * 16);
        for (const Value& v : list_) {
            out += v.name.toLatin1();
            out += '=';
            out += stored(v.text);
            out += '\n';
        }
        return out;
    }

private:
    std::vector<Value> list_;
    std::unordered_map<QString, std::size_t> index_;  // by folded name
};

struct Reading {
    Values values;
    bool lossy = false;  // holds something a rewrite would not carry
    QByteArray bytes;    // as read
};

Reading readAll(const QString& path) {
    Reading r;
    const Loaded file = load(path);
    r.bytes = file.bytes;
    const bool more = scan(file, [&r](QByteArrayView name, QByteArrayView raw) {
        r.lossy |= r.values.addFirst(name, unstored(raw));  // the rewrite keeps one of two values
        return true;
    });
    r.lossy |= more;
    return r;
}

// A renamed file is safe only once its folder says so.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Why the file could not be replaced; empty once it is.
QString replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return out.errorString();
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        const QString why = out.errorString();
        out.cancelWriting();
        return why;
    }
    if (::fsync(out.handle()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        out.cancelWriting();
        return why;
    }
    if (!out.commit()) return out.errorString();
    // Through a link, the file that was replaced lies beside its target.
    const QFileInfo info(path);
    syncFolder(info.isSymLink() ? QFileInfo(info.canonicalFilePath()).absolutePath() : info.absolutePath());
    return {};
}

}  // namespace

SettingsFile::SettingsFile(const QString& path, std::chrono::milliseconds lockWait)
    : path_(path), lockWait_(lockWait) {}

SettingsFile::~SettingsFile() = default;

namespace {

// $HOME; without it (or with a relative one), the user database's, as the
// XDG tools do, rather than Qt's root folder.
QString homeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) return home;
    const passwd* user = ::getpwuid(::getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') return QString::fromLocal8Bit(user->pw_dir);
    return QDir::homePath();
}

}  // namespace

// $XDG_CONFIG_HOME only when it is an absolute path, as the XDG base
// directory rules say: a relative one would put the file wherever the game
// happens to be started.
QString SettingsFile::defaultPath() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = QDir::isAbsolutePath(configHome) ? configHome : homeFolder() + "/.config";
    return QDir::cleanPath(base + "/Tessivar/VurtleQuimp.conf");
}

// The first line of `name` in the file, looked for without building the
// whole file.
std::optional<std::string> SettingsFile::stored(const QString& name) const {
    const QByteArray key = name.toLatin1();
    std::optional<std::string> found;
    scan(load(path_), [&](QByteArrayView line, QByteArrayView raw) {
        if (line.compare(key, Qt::CaseInsensitive) != 0) return true;
        found = unstored(raw).toStdString();
        return false;
    });
    return found;
}

std::optional<std::string> SettingsFile::readText(std::string_view name) const {
    const QString wanted = fromView(name);
    if (!isName(wanted)) return std::nullopt;
    for (const Unsaved& u : unsaved_)
        if (u.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return u.larger ? largerRecord(stored(wanted), u.text.toInt()) : u.text.toStdString();
    return stored(wanted);
}

// A later write of a name replaces an unstored one. A best score over an
// unstored value keeps the larger of the two: over a plain value (a reset
// of the best scores) the result is stored as it stands, as the reset came
// first.
void SettingsFile::keep(Unsaved value) {
    const auto same = [&](const Unsaved& u) { return u.name.compare(value.name, Qt::CaseInsensitive) == 0; };
    if (const auto it = std::find_if(unsaved_.begin(), unsaved_.end(), same); it != unsaved_.end() && value.larger) {
        value.text = QString::fromStdString(largerRecord(it->text.toStdString(), value.text.toInt()));
        value.larger = it->larger;
    }
    std::erase_if(unsaved_, same);
    unsaved_.push_back(std::move(value));
}

bool SettingsFile::writeTexts(std::span<const SettingText> values) {
    // A value the file could not hold fails the whole change before any of
    // it is taken.
    std::vector<Unsaved> change;
    for (const SettingText& v : values) {
        change.push_back({fromView(v.name), fromView(v.text), false, false});
        if (!isName(change.back().name) || !isText(change.back().text)) return false;
    }
    for (Unsaved& value : change) keep(std::move(value));
    return saveUnsaved();
}

bool SettingsFile::keepLarger(std::string_view name, int value) {
    const QString written = fromView(name);
    if (!isName(written)) return false;
    keep({written, QString::number(value), true, true});
    return saveUnsaved();
}

bool SettingsFile::retryUnsaved() { return unsaved_.empty() || saveUnsaved(); }

bool SettingsFile::saveUnsaved() {
    const bool saved = save();
    if (saved) {
        unsaved_.clear();
        failure_.clear();
    }
    if (written_) written_();
    return saved;
}

std::vector<SettingsFile::Record> SettingsFile::unsavedRecords() const {
    std::vector<Record> records;
    for (const Unsaved& u : unsaved_)
        if (u.record) records.push_back({u.name.toStdString(), u.text.toInt()});
    return records;
}

// Under the lock: the file as it is now, with this run's writes over it.
bool SettingsFile::save() {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) return fail(QString("its folder %1 cannot be made").arg(folder));
    QLockFile lock(path_ + kLockSuffix);
    errno = 0;
    if (!lock.tryLock(lockStuck_ ? 0 : static_cast<int>(lockWait_.count()))) {
        lockStuck_ = lock.error() == QLockFile::LockFailedError;
        // The lock file is written as it is made: a full disk shows here first.
        const QString why = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QString("unknown error");
        return fail(lockStuck_ ? QString("another program holds its lock, %1%2").arg(path_, kLockSuffix)
                               : QString("its lock cannot be made: %1").arg(why));
    }
    lockStuck_ = false;
    if (!replaceable(path_)) return fail("it is not a regular file");

    Reading file = readAll(path_);
    for (const Unsaved& u : unsaved_) {
        // A best score stays below a larger one stored meanwhile, as that
        // copy stored it.
        const std::optional<std::string> there = file.values.find(u.name);
        file.values.set(u.name, u.larger ? QString::fromStdString(largerRecord(there, u.text.toInt())) : u.text);
    }
    const QByteArray text = file.values.text();
    // The file holds the values already, as the rewrite would spell them:
    // it is left as it is, which spares the start-up write-back its syncs.
    if (!file.lossy && text == file.bytes) return true;
    QString aside;
    if (file.lossy) {
        aside = keepAside();
        if (aside.isEmpty()) return fail("a copy of its damaged content cannot be set aside");
    }
    const QString why = replaceFile(path_, text);
    if (why.isEmpty()) return true;
    if (!aside.isEmpty()) QFile::remove(aside);
    return fail(why);
}

bool SettingsFile::fail(const QString& why) {
    failure_ = why;
    return false;
}

// Keeps the file as it is under a name of its own, before the rewrite
// replaces it. A hard link costs nothing, however large the file, and
// leaves the file in place should the rewrite fail.
QString SettingsFile::keepAside() const {
    const QFileInfo info(path_);
    const QString original = info.isSymLink() ? info.canonicalFilePath() : path_;
    const QString stem = path_ + kAsideSuffix + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    for (int n = 1; n < 1000; ++n) {
        const QString aside = n == 1 ? stem : stem + '-' + QString::number(n);
        if (::link(QFile::encodeName(original).constData(), QFile::encodeName(aside).constData()) == 0) {
            syncFolder(info.absolutePath());
            return aside;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: a copy does as well.
        if (QFile::exists(aside)) continue;
        if (!QFile::copy(original, aside)) return {};
        QFile copy(aside);
        if (copy.open(QIODevice::ReadWrite)) ::fsync(copy.handle());
        syncFolder(info.absolutePath());
        return aside;
    }
    return {};
}

}  // namespace vq
