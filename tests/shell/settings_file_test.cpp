#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "shell/application.h"
#include "shell/settings_file.h"

namespace vq {
namespace {

using namespace std::chrono_literals;

std::string contents(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const QString& path, const std::string& text) {
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

// Byte for byte, without printing megabytes when they differ.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    if (expected.size() > 4096 || actual.size() > 4096)
        return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size() << " were expected";
    return ::testing::AssertionFailure() << "holds\n" << actual << "\nnot\n" << expected;
}

QStringList backups(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.path()).entryList({info.fileName() + ".corrupt-*"}, QDir::Files | QDir::Hidden, QDir::Name);
}

struct SettingsFileTest : ::testing::Test {
    QTemporaryDir dir;
    QString path = dir.path() + "/Tessivar/VurtleQuimp.conf";
};

TEST_F(SettingsFileTest, NamesCompareWithoutCaseAndAWriteReplacesAnyCase) {
    writeFile(path, "[General]\nHiScoreA=57\nkey2=x\n");
    SettingsFile file(path);
    EXPECT_EQ(readInteger(file, "HiscoreA", 0), 57);
    EXPECT_EQ(readInteger(file, "Key2", 16), 16);
    EXPECT_TRUE(writeInteger(file, "Key2", 16));
    EXPECT_TRUE(writeInteger(file, "HISCOREA", 60));
    const std::string text = contents(path);
    EXPECT_EQ(text.find("key2"), std::string::npos) << text;
    EXPECT_EQ(text.find("HiScoreA"), std::string::npos) << text;
    EXPECT_NE(text.find("Key2=16"), std::string::npos) << text;
    EXPECT_NE(text.find("HISCOREA=60"), std::string::npos) << text;
}

TEST_F(SettingsFileTest, EveryWriteIsOnDiskWhenItReturnsAndReadByTheNextRun) {
    {
        SettingsFile file(path);
        EXPECT_FALSE(file.readText("SoundMode"));
        ASSERT_TRUE(writeInteger(file, "SoundMode", -1));
        EXPECT_NE(contents(path).find("SoundMode=-1"), std::string::npos);
    }
    SettingsFile next(path);
    EXPECT_EQ(readInteger(next, "soundmode", 7), -1);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeMadeFailsTheWriteAndNothingElse) {
    // A plain file where the folder should be: no user can write there.
    writeFile(dir.path() + "/Tessivar", "in the way");
    SettingsFile file(path);
    EXPECT_FALSE(writeInteger(file, "Key1", 17));
    EXPECT_EQ(readInteger(file, "Key1", 3), 17);  // kept for the rest of the run
    EXPECT_EQ(readInteger(file, "Key2", 3), 3);
    EXPECT_FALSE(writeInteger(file, "HiScoreA", 5));
    EXPECT_EQ(contents(dir.path() + "/Tessivar"), "in the way");
}

TEST_F(SettingsFileTest, GarbageReadsAsDefaultsAndIsSetAsideByTheNextWrite) {
    const std::string garbage("\x01\x02 not a settings file \xff\n[[[\n=\n", 30);
    writeFile(path, garbage);
    SettingsFile file(path);
    EXPECT_EQ(readInteger(file, "Key1", 17), 17);
    EXPECT_TRUE(writeInteger(file, "Key1", 17));
    EXPECT_TRUE(writeInteger(file, "Key2", 16));
    SettingsFile next(path);
    EXPECT_EQ(readInteger(next, "Key1", 0), 17);
    EXPECT_EQ(readInteger(next, "Key2", 0), 16);
    const QStringList aside = backups(path);
    ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
    EXPECT_EQ(contents(QFileInfo(path).dir().filePath(aside[0])), garbage);
}

// Counts the times a file is put in place by a rename, as an atomic
// replace does: one per synced replace the store makes.
class ReplaceCounter {
public:
    explicit ReplaceCounter(const QString& file) : name_(QFileInfo(file).fileName().toStdString()) {
        QDir().mkpath(QFileInfo(file).path());
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(fd_, QFile::encodeName(QFileInfo(file).path()).constData(), IN_MOVED_TO);
    }
    ~ReplaceCounter() { ::close(fd_); }
    int count() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len > 0 && name_ == e->name) ++count_;
                at += sizeof(inotify_event) + e->len;
            }
        return count_;
    }

private:
    std::string name_;
    int fd_ = -1;
    int count_ = 0;
};

TEST_F(SettingsFileTest, SeveralValuesWrittenTogetherAreOneReplaceWithTheSameContent) {
    writeFile(path, "[General]\nkey2=5\nHiScoreA=250\n");
    const std::array values = {integerText("Key1", 17), integerText("Key2", 16), integerText("Key3", 1),
                               integerText("Key4", 12)};
    ReplaceCounter replaces(path);
    SettingsFile file(path);
    ASSERT_TRUE(file.writeTexts(values));
    EXPECT_EQ(replaces.count(), 1);
    EXPECT_EQ(contents(path), "[General]\nKey2=16\nHiScoreA=250\nKey1=17\nKey3=1\nKey4=12\n");

    // A value the file could not hold fails the whole change and takes none of it.
    const std::array bad = {integerText("Key1", 3), SettingText{"Key2", "1\n2"}};
    EXPECT_FALSE(file.writeTexts(bad));
    EXPECT_EQ(readInteger(file, "Key1", 0), 17);
    EXPECT_EQ(replaces.count(), 1);
}

TEST_F(SettingsFileTest, AChangeThatCannotBeWrittenStaysWholeInMemoryAndReachesTheDiskWithTheNext) {
    writeFile(path, "[General]\nHiScoreA=250\n");
    ASSERT_TRUE(QDir().mkpath(path + ".lock"));
    SettingsFile file(path, 100ms);
    EXPECT_FALSE(file.writeTexts(std::array{integerText("HiScoreA", 0), integerText("HiScoreB", 0)}));
    EXPECT_EQ(readInteger(file, "HiScoreA", -1), 0);
    EXPECT_EQ(readInteger(file, "HiScoreB", -1), 0);
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=250\n");

    ASSERT_TRUE(QDir().rmdir(path + ".lock"));
    ReplaceCounter replaces(path);
    EXPECT_TRUE(writeInteger(file, "SoundMode", 2));
    EXPECT_EQ(replaces.count(), 1);
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=0\nHiScoreB=0\nSoundMode=2\n");
}

TEST_F(SettingsFileTest, ABestScoreKeepsTheLargerOfItAndTheFilesValue) {
    struct Case { const char* file; int written; const char* kept; };
    for (const Case& k : {Case{"HiScoreA=100\n", 3, "100"}, Case{"HiScoreA=3\n", 100, "100"},
                          Case{"HiScoreA=100\n", 100, "100"}, Case{"", 7, "7"}, Case{"hiscorea=x\n", 7, "7"},
                          Case{"HiScoreA=-5\n", 0, "0"}, Case{"HISCOREA=999\nKey1=3\n", 998, "999"}}) {
        writeFile(path, std::string("[General]\n") + k.file);
        SettingsFile file(path);
        EXPECT_TRUE(file.keepLarger("HiScoreA", k.written)) << k.file;
        EXPECT_EQ(file.readText("HiscoreA"), k.kept) << k.file;
        EXPECT_EQ(SettingsFile(path).readText("HiscoreA"), k.kept) << k.file;
        EXPECT_TRUE(file.unsavedRecords().empty());
    }
    // Any other write replaces the value: a reset lowers the best scores.
    SettingsFile file(path);
    EXPECT_TRUE(writeInteger(file, "HiScoreA", 0));
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=0\nKey1=3\n");
}

// The first copy of the game read 0 at its start; the second stored 100
// during the first one's game, which ends with 3.
TEST_F(SettingsFileTest, TwoCopiesMergeTheirRecords) {
    writeFile(path, "[General]\nHiScoreA=0\n");
    SettingsFile first(path), second(path);
    EXPECT_EQ(readInteger(first, "HiscoreA", -1), 0);
    EXPECT_TRUE(second.keepLarger("HiScoreA", 100));
    EXPECT_TRUE(first.keepLarger("HiScoreA", 3));
    EXPECT_TRUE(first.keepLarger("HiScoreB", 9));
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=100\nHiScoreB=9\n");
    EXPECT_EQ(readInteger(second, "HiscoreB", -1), 9);
}

TEST_F(SettingsFileTest, ARecordNotStoredIsToldKeptAboveTheFileAndStoredByARetry) {
    writeFile(path, "[General]\nHiScoreA=1\n");
    ASSERT_TRUE(QDir().mkpath(path + ".lock"));  // a lock never freed
    SettingsFile file(path, 100ms);
    int told = 0;
    file.onWritten([&] { ++told; });
    EXPECT_TRUE(file.retryUnsaved()) << "nothing to retry";
    EXPECT_EQ(told, 0);

    EXPECT_FALSE(file.keepLarger("HiScoreA", 3));
    EXPECT_EQ(told, 1);
    EXPECT_NE(file.failure().indexOf("lock"), -1) << file.failure().toStdString();
    ASSERT_EQ(file.unsavedRecords().size(), 1u);
    EXPECT_EQ(file.unsavedRecords()[0].name, "HiScoreA");
    EXPECT_EQ(file.unsavedRecords()[0].value, 3);
    EXPECT_EQ(readInteger(file, "HiscoreA", -1), 3);
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=1\n");

    // Another copy stores a better one, then a lower one: reads give the larger.
    writeFile(path, "[General]\nHiScoreA=10\n");
    EXPECT_EQ(readInteger(file, "HiscoreA", -1), 10);
    writeFile(path, "[General]\nHiScoreA=2\n");
    EXPECT_EQ(readInteger(file, "HiscoreA", -1), 3);
    // A lower score of this run changes nothing; a better one replaces it.
    EXPECT_FALSE(file.keepLarger("HiScoreA", 2));
    EXPECT_EQ(file.unsavedRecords()[0].value, 3);
    EXPECT_FALSE(file.keepLarger("HiScoreA", 4));
    EXPECT_FALSE(file.retryUnsaved());
    EXPECT_EQ(told, 4);
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=2\n");

    ASSERT_TRUE(QDir().rmdir(path + ".lock"));
    EXPECT_TRUE(file.retryUnsaved());
    EXPECT_EQ(told, 5);
    EXPECT_TRUE(file.unsavedRecords().empty());
    EXPECT_TRUE(file.failure().isEmpty());
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=4\n");
    EXPECT_TRUE(file.retryUnsaved());
    EXPECT_EQ(told, 5) << "nothing left to retry";
}

// A reset of the best scores comes after a record that could not be stored:
// the reset wins, and a record after it counts from 0.
TEST_F(SettingsFileTest, AResetOverARecordNotStoredReplacesIt) {
    writeFile(path, "[General]\nHiScoreA=50\nHiScoreB=60\n");
    ASSERT_TRUE(QDir().mkpath(path + ".lock"));
    SettingsFile file(path, 100ms);
    EXPECT_FALSE(file.keepLarger("HiScoreA", 70));
    EXPECT_FALSE(file.writeTexts(std::array{integerText("HiScoreA", 0), integerText("HiScoreB", 0)}));
    EXPECT_TRUE(file.unsavedRecords().empty()) << "a reset is no record";
    EXPECT_FALSE(file.keepLarger("HiScoreB", 5));
    EXPECT_EQ(readInteger(file, "HiscoreA", -1), 0);
    EXPECT_EQ(readInteger(file, "HiscoreB", -1), 5);
    ASSERT_TRUE(QDir().rmdir(path + ".lock"));
    EXPECT_TRUE(file.retryUnsaved());
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=0\nHiScoreB=5\n");
}

// Runs the other program that writes best scores into the file.
struct Writer {
    QProcess process;
    Writer(const QString& path, const char* name, int first, int last, int step = 1) {
        process.start(VQ_SETTINGS_WRITER,
                      {path, name, QString::number(first), QString::number(last), QString::number(step)});
    }
    // The last value it reports stored, once it has reported at least `least`.
    int waitFor(int least) {
        int stored = -1;
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (stored < least && clock.elapsed() < 60'000) {
            if (!process.waitForReadyRead(1000) && process.state() != QProcess::Running) break;
            out += process.readAllStandardOutput();
            const qsizetype end = out.lastIndexOf('\n');
            if (end < 0) continue;
            const qsizetype begin = out.lastIndexOf('\n', end - 1) + 1;
            stored = out.mid(begin, end - begin).toInt();
        }
        return stored;
    }
};

TEST_F(SettingsFileTest, AWriterKilledAnywhereLeavesAWholeFileWithItsLastStoredRecord) {
    writeFile(path, "[General]\nHiScoreB=7\n");
    int next = 1;
    for (int kill = 0; kill < 12; ++kill) {
        Writer writer(path, "HiScoreA", next, 1'000'000);
        // Killed after a few writes, at whatever step of a write it is in.
        const int stored = writer.waitFor(next + kill % 4);
        ASSERT_GE(stored, next) << "the writer stored nothing: " << writer.process.readAllStandardError().toStdString();
        ::kill(pid_t(writer.process.processId()), SIGKILL);
        ASSERT_TRUE(writer.process.waitForFinished(10'000));
        const std::string text = contents(path);
        const std::string head = "[General]\nHiScoreB=7\nHiScoreA=";
        ASSERT_EQ(text.rfind(head, 0), 0u) << text;
        const int inFile = std::stoi(text.substr(head.size()));
        EXPECT_EQ(text, head + std::to_string(inFile) + "\n");
        EXPECT_GE(inFile, stored) << "a value reported stored was lost";
        next = inFile + 1;
        // Killed while making its lock, the writer leaves one that names no
        // process: the next writer takes it over only once it is old (Qt's
        // stale time, 30 s), which this test does not wait out. A lock
        // naming the dead writer is taken over at once, as below.
        QFile lock(path + ".lock");
        if (lock.open(QIODevice::ReadOnly) && lock.readLine().trimmed().toLongLong() <= 0) QFile::remove(lock.fileName());
    }
    EXPECT_TRUE(backups(path).isEmpty());
    SettingsFile after(path);
    EXPECT_TRUE(after.keepLarger("HiScoreA", 1));  // a lock left by a killed writer is taken over
    EXPECT_EQ(readInteger(after, "HiscoreA", -1), next - 1);
}

TEST_F(SettingsFileTest, CopiesWritingAtOnceLoseNoRecord) {
    Writer evens(path, "HiScoreA", 0, 300, 2), odds(path, "HiScoreA", 1, 299, 2), other(path, "HiScoreB", 1, 150);
    for (Writer* w : {&evens, &odds, &other}) {
        ASSERT_TRUE(w->process.waitForFinished(120'000));
        EXPECT_EQ(w->process.exitCode(), 0) << w->process.readAllStandardError().toStdString();
    }
    EXPECT_EQ(SettingsFile(path).readText("HiScoreA"), "300");
    EXPECT_EQ(SettingsFile(path).readText("HiScoreB"), "150");
    const std::string text = contents(path);
    EXPECT_TRUE(text == "[General]\nHiScoreA=300\nHiScoreB=150\n" || text == "[General]\nHiScoreB=150\nHiScoreA=300\n")
        << text;
    EXPECT_TRUE(backups(path).isEmpty());
}

TEST_F(SettingsFileTest, StartUpWritesTheKeysBackInOneReplaceAndLeavesAFileThatHoldsThemAlone) {
    writeFile(path, "[General]\nHiScoreA=321\nKey1=23\n");
    const std::string written = "[General]\nHiScoreA=321\nKey1=23\nKey2=16\nKey3=1\nKey4=12\n";
    ReplaceCounter replaces(path);
    {
        Application program(path, VQ_RUNTIME_DIR);
        EXPECT_EQ(replaces.count(), 1);
        EXPECT_EQ(contents(path), written);
    }
    // The next start writes the same keys back: nothing to replace.
    {
        Application program(path, VQ_RUNTIME_DIR);
        EXPECT_EQ(replaces.count(), 1);
        EXPECT_EQ(contents(path), written);
        EXPECT_EQ(program.console().state().KeyIndex[Position::NW].number(), 23);
    }
    // A value spelt otherwise than the rewrite spells it is rewritten.
    writeFile(path, "[General]\nHiScoreA=321\nkey1=23\nKey2=16\nKey3=1\nKey4=12\n");
    Application program(path, VQ_RUNTIME_DIR);
    EXPECT_EQ(replaces.count(), 2);
    EXPECT_EQ(contents(path), written);
    EXPECT_TRUE(backups(path).isEmpty());
}

// Makes a folder unwritable for as long as it lives. chmod is enough for a
// user; root passes it by, but not the immutable flag.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder) : folder_(folder) {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        if (writable()) setImmutable(true);
    }
    ~ReadOnlyFolder() {
        if (immutable_) setImmutable(false);
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool writable() const {
        QFile probe(folder_ + "/probe");
        if (!probe.open(QIODevice::WriteOnly)) return false;
        probe.remove();
        return true;
    }

private:
    void setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
        }
        ::close(fd);
    }
    QString folder_;
    bool immutable_ = false;
};

// What lies at a path: "file", "folder", "fifo", "socket", "device" or
// "missing", after "link to " when a symbolic link leads there.
std::string kind(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    const std::string link = ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode) ? "link to " : "";
    if (::stat(name.constData(), &st) != 0) return link + "missing";
    if (S_ISREG(st.st_mode)) return link + "file";
    if (S_ISDIR(st.st_mode)) return link + "folder";
    if (S_ISFIFO(st.st_mode)) return link + "fifo";
    if (S_ISSOCK(st.st_mode)) return link + "socket";
    return link + "device";
}

// A read or write that waits on a FIFO ends the test instead of hanging it.
struct Watchdog {
    Watchdog() { ::alarm(60); }
    ~Watchdog() { ::alarm(0); }
};

bool makeSocket(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// What lies at the settings path as the game starts.
enum class Place {
    File,
    Missing,
    Directory,
    ReadOnlyFolder,
    Fifo,
    LinkToFile,
    LinkToFifo,
    LinkToSocket,
    LinkToFolder,
    LinkToDevice,
};

struct FileCase {
    const char* name;
    std::string before;                       // the file the game starts with
    std::map<std::string, std::string> read;  // what the game reads; the rest is missing
    std::pair<const char*, const char*> write;
    std::string after;  // the file after the write; empty: the write fails, the disk stays as it was
    bool keptAside;
    Place place = Place::File;
    std::string (*make)() = nullptr;  // makes `before` when the test runs, for the large ones

    std::string file() const { return make ? make() : before; }
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }

std::string binary() {
    std::string bytes;
    for (int round = 0; round < 64; ++round)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>((b * 7 + round) & 0xff);
    return bytes;
}

// 20 MB: a good start, a line cut by the end of the first MiB, and a value
// far beyond it.
std::string huge() {
    std::string bytes = "[General]\nHiScoreA=456\n";
    const std::string padding = "; padding padding padding padding padding\n";
    const std::size_t cut = std::size_t(1) << 20;
    while (bytes.size() + padding.size() < cut - 6) bytes += padding;
    bytes += std::string(cut - 6 - bytes.size() - 1, ';') + "\n";
    bytes += "Key4=12\n";  // "Key4=1" lies inside the first MiB
    while (bytes.size() < 20'000'000) bytes += padding;
    return bytes + "HiScoreB=9\n";
}

const char* const kNames[] = {"Key1", "Key2", "Key3", "Key4", "SoundMode", "HiscoreA", "HiscoreB"};

const FileCase kFileCases[] = {
    {"NoFileYet", "", {}, {"Key2", "16"}, "[General]\nKey2=16\n", false, Place::Missing},
    {"EmptyFile", "", {}, {"Key2", "16"}, "[General]\nKey2=16\n", false},
    {"OnlyTheSectionLine", "[General]\n", {}, {"Key2", "16"}, "[General]\nKey2=16\n", false},
    {"CrLfLineEnds",
     "[General]\r\nHiScoreA=12\r\nKey1=3\r\n",
     {{"HiscoreA", "12"}, {"Key1", "3"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=12\nKey1=3\nKey2=16\n",
     false},
    {"ByteOrderMark",
     "\xEF\xBB\xBF[General]\nHiScoreA=77\nKey3=5\n",
     {{"HiscoreA", "77"}, {"Key3", "5"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=77\nKey3=5\nKey2=16\n",
     false},
    {"WrittenByHand",
     "[general]\nKey1 = 20\nHiScoreA=\"300\"\n\n  Key4=2  \n",
     {{"Key1", "20"}, {"HiscoreA", "300"}, {"Key4", "2"}},
     {"Key2", "16"},
     "[General]\nKey1=20\nHiScoreA=300\nKey4=2\nKey2=16\n",
     false},
    {"ALineWithoutEquals",
     "[General]\nHiScoreA=900\nthis line has no equals sign\nKey1=23\n",
     {{"HiscoreA", "900"}, {"Key1", "23"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=900\nKey1=23\nKey2=16\n",
     true},
    {"AHashComment",
     "# the family's scores\n[General]\nHiScoreB=40\nSoundMode=2\n",
     {{"HiscoreB", "40"}, {"SoundMode", "2"}},
     {"Key2", "16"},
     "[General]\nHiScoreB=40\nSoundMode=2\nKey2=16\n",
     true},
    {"JunkAfterTheValues",
     "[General]\nHiScoreA=500\nKey4=9\n" + std::string(1, '\0') + "\x01\xfe\xff junk=1 \x80\n[[[\n\x7f\x7f",
     {{"HiscoreA", "500"}, {"Key4", "9"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=500\nKey4=9\nKey2=16\n",
     true},
    {"OneNameInTwoCases",
     "[General]\nHISCOREA=900\nHIscorea=700\n",
     {{"HiscoreA", "900"}},
     {"HiScoreA", "0"},
     "[General]\nHiScoreA=0\n",
     true},
    {"AnotherSection",
     "[General]\nKey1=20\n[Window]\nKey2=5\nHiScoreB=3\n",
     {{"Key1", "20"}, {"Key2", "5"}, {"HiscoreB", "3"}},
     {"Key2", "16"},
     "[General]\nKey1=20\nKey2=16\nHiScoreB=3\n",
     true},
    {"BinaryFile", "", {}, {"Key2", "16"}, "[General]\nKey2=16\n", true, Place::File, binary},
    {"TwentyMegabytes",
     "",
     {{"HiscoreA", "456"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=456\nKey2=16\n",
     true,
     Place::File,
     huge},
    {"ADirectoryInItsPlace", "", {}, {"Key2", "16"}, "", false, Place::Directory},
    {"AReadOnlyFolder",
     "[General]\nHiScoreA=31\n",
     {{"HiscoreA", "31"}},
     {"Key2", "16"},
     "",
     false,
     Place::ReadOnlyFolder},
    // A link to a file elsewhere is followed, and stays a link; anything but
    // a regular file, at the end of a link or in the file's place, is left
    // alone: the write fails.
    {"ALinkToAFile",
     "[General]\nHiScoreA=31\n",
     {{"HiscoreA", "31"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=31\nKey2=16\n",
     false,
     Place::LinkToFile},
    {"ALinkToADamagedFile",
     "[General]\nHiScoreA=31\n# kept by hand\n",
     {{"HiscoreA", "31"}},
     {"Key2", "16"},
     "[General]\nHiScoreA=31\nKey2=16\n",
     true,
     Place::LinkToFile},
    {"ALinkToAFifo", "", {}, {"Key2", "16"}, "", false, Place::LinkToFifo},
    {"ALinkToASocket", "", {}, {"Key2", "16"}, "", false, Place::LinkToSocket},
    {"ALinkToAFolder", "", {}, {"Key2", "16"}, "", false, Place::LinkToFolder},
    {"ALinkToADevice", "", {}, {"Key2", "16"}, "", false, Place::LinkToDevice},
    {"AFifoInItsPlace", "", {}, {"Key2", "16"}, "", false, Place::Fifo},
};

struct DamagedFileTest : SettingsFileTest, ::testing::WithParamInterface<FileCase> {};

// What the game reads from the file, and what the file holds after one
// write: every readable value survives, and what the rewrite cannot carry
// is kept aside.
TEST_P(DamagedFileTest, EveryReadableValueCountsAndSurvivesTheNextWrite) {
    const FileCase& c = GetParam();
    const std::string before = c.file();
    const QString folder = QFileInfo(path).path();
    QDir().mkpath(folder);
    const QString target = dir.path() + "/elsewhere/target";
    QDir().mkpath(QFileInfo(target).path());
    const QByteArray targetName = QFile::encodeName(target);
    switch (c.place) {
        case Place::Missing: break;
        case Place::Directory: ASSERT_TRUE(QDir().mkpath(path)); break;
        case Place::Fifo: ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); break;
        case Place::LinkToFile: writeFile(target, before); break;
        case Place::LinkToFifo: ASSERT_EQ(::mkfifo(targetName.constData(), 0600), 0); break;
        case Place::LinkToSocket: ASSERT_TRUE(makeSocket(target)); break;
        case Place::LinkToFolder: ASSERT_TRUE(QDir().mkpath(target)); break;
        case Place::LinkToDevice:
            // A node of its own like /dev/null: a fault replaces it, not the system's.
            if (::mknod(targetName.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                GTEST_SKIP() << "no way here to make a device node";
            break;
        default: writeFile(path, before);
    }
    const bool linked = kind(target) != "missing";
    if (linked) {
        ASSERT_TRUE(QFile::link(target, path));
    }
    std::optional<ReadOnlyFolder> readOnly;
    if (c.place == Place::ReadOnlyFolder) {
        readOnly.emplace(folder);
        if (readOnly->writable()) GTEST_SKIP() << "no way here to make a folder read-only";
    }
    const std::string kindBefore = kind(path);
    const bool regular = kindBefore == "file" || kindBefore == "link to file";
    Watchdog watchdog;

    SettingsFile file(path);
    for (const char* name : kNames) {
        const auto expected = c.read.find(name);
        const auto read = file.readText(name);
        if (expected == c.read.end())
            EXPECT_FALSE(read) << name << " reads as " << *read;
        else
            EXPECT_EQ(read, std::optional(expected->second)) << name;
    }

    const auto [name, text] = c.write;
    EXPECT_EQ(file.writeText(name, text), !c.after.empty());
    EXPECT_EQ(file.readText(name), std::optional<std::string>(text));

    // What lies at the path stays what it was: a write puts a file only where
    // there was one, or nothing; at the end of a link nothing else is left.
    EXPECT_EQ(kind(path), c.place == Place::Missing && !c.after.empty() ? "file" : kindBefore);
    const QDir::Filters everything = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    EXPECT_EQ(QDir(QFileInfo(target).path()).entryList(everything), linked ? QStringList{"target"} : QStringList{});
    if (c.after.empty()) {
        if (regular) {
            EXPECT_TRUE(sameBytes(contents(path), before));
        }
    } else {
        EXPECT_TRUE(sameBytes(contents(path), c.after));
        SettingsFile next(path);
        EXPECT_EQ(next.readText(name), std::optional<std::string>(text));
    }

    const QStringList aside = backups(path);
    if (c.keptAside) {
        ASSERT_EQ(aside.size(), 1) << aside.join(' ').toStdString();
        EXPECT_TRUE(sameBytes(contents(QDir(folder).filePath(aside[0])), before));
    } else {
        EXPECT_TRUE(aside.isEmpty()) << aside.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, TwoDamagedStartsInARowKeepBothBackups) {
    const std::string first = "[General]\nHiScoreA=900\n# kept by hand\n";
    const std::string second = "garbage\n[General]\nHiScoreB=800\n";
    writeFile(path + ".corrupt", "left by an older version");
    writeFile(path, first);
    EXPECT_TRUE(SettingsFile(path).writeText("Key1", "17"));
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=900\nKey1=17\n");
    writeFile(path, second);
    EXPECT_TRUE(SettingsFile(path).writeText("Key1", "17"));
    EXPECT_EQ(contents(path), "[General]\nHiScoreB=800\nKey1=17\n");

    const QStringList aside = backups(path);
    ASSERT_EQ(aside.size(), 2) << aside.join(' ').toStdString();
    std::multiset<std::string> kept;
    for (const QString& name : aside) kept.insert(contents(QFileInfo(path).dir().filePath(name)));
    EXPECT_EQ(kept, (std::multiset<std::string>{first, second}));
    EXPECT_EQ(contents(path + ".corrupt"), "left by an older version");
}

TEST_F(SettingsFileTest, ALockThatNeverFreesFailsTheWriteWithinTheWaitAndLosesNothing) {
    writeFile(path, "[General]\nHiScoreA=250\nKey1=5\n");
    ASSERT_TRUE(QDir().mkpath(path + ".lock"));  // no process will ever remove it
    SettingsFile file(path, 300ms);

    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(writeInteger(file, "HiScoreA", 0));
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(readInteger(file, "HiscoreA", -1), 0);

    // Once the wait has run out, later writes do not wait again.
    clock.restart();
    for (const char* name : {"Key1", "Key2", "Key3", "Key4"}) EXPECT_FALSE(writeInteger(file, name, 20));
    EXPECT_LT(clock.elapsed(), 300);
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=250\nKey1=5\n");

    // The next write after the lock is free brings every value to the disk.
    ASSERT_TRUE(QDir().rmdir(path + ".lock"));
    EXPECT_TRUE(writeInteger(file, "SoundMode", 2));
    EXPECT_EQ(contents(path), "[General]\nHiScoreA=0\nKey1=20\nKey2=20\nKey3=20\nKey4=20\nSoundMode=2\n");
}

TEST_F(SettingsFileTest, AWriterHoldingTheLockIsWaitedForWithinTheWait) {
    writeFile(path, "[General]\nKey1=5\n");
    QLockFile other(path + ".lock");
    ASSERT_TRUE(other.tryLock(0));

    SettingsFile impatient(path, 100ms);
    EXPECT_FALSE(writeInteger(impatient, "Key2", 6));

    SettingsFile patient(path, 30s);
    std::thread release([&] {
        std::this_thread::sleep_for(200ms);
        other.unlock();
    });
    EXPECT_TRUE(writeInteger(patient, "Key3", 7));
    release.join();
    EXPECT_EQ(contents(path), "[General]\nKey1=5\nKey3=7\n");
}

TEST_F(SettingsFileTest, StartUpGoesOnPastASettingsLockThatNeverFrees) {
    const std::string before = "[General]\nHiScoreA=321\nKey1=23\n";
    writeFile(path, before);
    ASSERT_TRUE(QDir().mkpath(path + ".lock"));

    QElapsedTimer clock;
    clock.start();
    Application program(path, VQ_RUNTIME_DIR, {}, 200ms);  // writes the four keys back
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(program.console().state().KeyIndex[Position::NW].number(), 23);
    EXPECT_EQ(program.console().state().KeyIndex[Position::NE].number(), 16);
    EXPECT_EQ(program.console().state().HiscoreA, 321);
    EXPECT_EQ(contents(path), before);
}

TEST_F(SettingsFileTest, StartUpGoesOnPastASettingsLinkToAFifoAndLeavesItAlone) {
    const QString fifo = dir.path() + "/discard";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(QFile::link(fifo, path));

    Watchdog watchdog;
    Application program(path, VQ_RUNTIME_DIR);  // reads the keys and writes them back
    EXPECT_EQ(program.console().state().KeyIndex[Position::NW].number(), 17);
    EXPECT_EQ(program.console().state().KeyIndex[Position::SE].number(), 12);
    EXPECT_EQ(kind(path), "link to fifo");
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name),
        (QStringList{"Tessivar", "discard"}));
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"VurtleQuimp.conf"});
}

}  // namespace
}  // namespace vq
