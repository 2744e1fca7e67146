#include "shell/session_recorder.h"

#include <QDateTime>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "console/settings.h"
#include "console/state_dump.h"
#include "script/script.h"
#include "shell/settings_file.h"

namespace vq {

namespace fs = std::filesystem;

namespace {

script::Clock clockAt(TimeOfDay t) { return {t.hour, t.minute, t.second}; }

script::Clock clockAt(std::int64_t timeOfDayMs) {
    const std::int64_t s = timeOfDayMs / 1000;
    return clockAt(TimeOfDay{static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)});
}

// A line break in a value would end the script's line; any text that is not
// a plain integer reads alike, so a space does as well.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

fs::path resolved(const fs::path& path) {
    std::error_code error;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? path : full;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

// What `path` is of the settings file's own files, if anything: the file
// itself (or where its link leads), its lock, or a copy set aside.
std::optional<std::string> settingsFileRole(const fs::path& path, const fs::path& settings) {
    const fs::path target = resolved(path);
    // The lock and the copies lie beside the name the program uses; where
    // the settings file is a link, beside what it leads to too.
    for (const fs::path& file : {fs::absolute(settings), resolved(settings)}) {
        if (sameFile(target, resolved(file))) return "the settings file";
        if (sameFile(target, resolved(file.string() + SettingsFile::kLockSuffix))) return "the settings file's lock";
        const fs::path folder = resolved(file.parent_path());
        const std::string aside = file.filename().string() + SettingsFile::kAsideSuffix;
        if (target.parent_path() == folder && target.filename().string().starts_with(aside))
            return "a copy of the settings file set aside";
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().filename().string().starts_with(aside) && sameFile(target, entry.path()))
                return "a copy of the settings file set aside";
    }
    return std::nullopt;
}

}  // namespace

// The open recording. Writes never wait: on a pipe whose reader lags they
// fail like any other. The first failure is reported, and ends the recording.
class SessionRecorder::File {
public:
    File(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~File() {
        if (fd_ >= 0 && ::close(fd_) != 0) fail(errno);
    }
    bool ok() const { return fd_ >= 0; }

    void write(std::string_view text) {
        while (fd_ >= 0 && !text.empty()) {
            const ssize_t n = ::write(fd_, text.data(), text.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                fail(n < 0 ? errno : ENOSPC);
                return;
            }
            text.remove_prefix(static_cast<std::size_t>(n));
        }
    }

private:
    void fail(int error) {
        std::fprintf(stderr, "vurtle-quimp: the recording %s could not be written (%s); the game goes on without it\n",
                     path_.c_str(), std::strerror(error));
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    int fd_;
    std::string path_;
};

SessionRecorder::SessionRecorder(const QtTimers& timeline, const SettingsStore& settings, const Session& session)
    : timeline_(timeline), session_(session) {
    for (std::string_view name : setting::kAll)
        if (auto text = settings.readText(name))
            settingsLines_.push_back(script::format(script::Settings{std::string(name), oneLine(*text)}));
}

SessionRecorder::~SessionRecorder() = default;

bool SessionRecorder::recording() const { return out_ && out_->ok(); }

std::optional<std::string> SessionRecorder::refusal(const std::string& path, const std::string& settingsPath) {
    if (auto role = settingsFileRole(path, settingsPath)) return "will not record to " + path + ": it is " + *role;
    return std::nullopt;
}

std::optional<std::string> SessionRecorder::open(const std::string& path) {
    // Without O_NONBLOCK, opening a pipe waits until something reads it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        struct stat s {};
        if (errno == ENXIO && ::stat(path.c_str(), &s) == 0 && S_ISFIFO(s.st_mode))
            return "cannot record to " + path + ": nothing reads that pipe";
        return "cannot record to " + path + ": " + std::strerror(errno);
    }
    struct stat s {};
    std::string refused;
    if (::fstat(fd, &s) != 0)
        refused = std::strerror(errno);
    else if (!S_ISREG(s.st_mode) && !S_ISCHR(s.st_mode) && !S_ISFIFO(s.st_mode))
        refused = "not a file, a character device or a pipe";
    else if (S_ISREG(s.st_mode) && ::ftruncate(fd, 0) != 0)
        refused = std::strerror(errno);
    if (!refused.empty()) {
        ::close(fd);
        return "cannot record to " + path + ": " + refused;
    }
    // A reader that goes away must end the recording, not the game.
    if (S_ISFIFO(s.st_mode)) std::signal(SIGPIPE, SIG_IGN);
    out_ = std::make_unique<File>(fd, path);

    std::string header = script::comment("A session of vurtle-quimp, recorded " +
                                         QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() + ".") +
                         "\n" +
                         script::comment("Replay it with: console-sim FILE; compare the end with: console-sim --check FILE") +
                         "\n";
    for (const std::string& line : settingsLines_) header += line + "\n";
    header += script::format(script::Start{}) + "\n";
    // Session time 0 is a whole second of the desktop's clock.
    header += script::format(clockAt(timeline_.timeOfDayAtStart())) + "\n";
    out_->write(header);
    return std::nullopt;
}

void SessionRecorder::waitUntil(std::string& text, std::int64_t at) {
    if (at > written_) text += script::format(script::Wait{at - written_}) + "\n";
    written_ = std::max(written_, at);
}

void SessionRecorder::write(std::int64_t at, const std::vector<std::string>& lines) {
    if (!recording()) return;
    std::string text;
    // A clock setting holds from after its millisecond on: it goes in once
    // every event of that millisecond is written.
    while (!clocks_.empty() && clocks_.front().at < at) {
        waitUntil(text, clocks_.front().at);
        text += script::format(clockAt(clocks_.front().time)) + "\n" +
                script::comment("the desktop's clock jumped") + "\n";
        clocks_.erase(clocks_.begin());
    }
    waitUntil(text, at);
    for (const std::string& line : lines) text += line + "\n";
    out_->write(text);
}

void SessionRecorder::pressButton(std::int64_t at, El button, MouseButton b) {
    if (script::buttonName(button)) write(at, {script::format(script::Press{button, b})});
}

void SessionRecorder::releaseButton(std::int64_t at, El button, MouseButton b) {
    if (script::buttonName(button)) write(at, {script::format(script::Release{button, b})});
}

// Only letters can be position keys; the console takes no other key.
void SessionRecorder::keyDown(std::int64_t at, KeyLetter key) {
    if (key.isLetter()) write(at, {script::format(script::KeyDown{key})});
}

void SessionRecorder::keyUp(std::int64_t at, KeyLetter key) {
    if (key.isLetter()) write(at, {script::format(script::KeyUp{key})});
}

void SessionRecorder::played(std::int64_t at, std::optional<SoundMode> mode, bool started,
                             const std::vector<Sample>& missing) {
    std::vector<std::string> lines;
    if (!missing.empty()) {
        script::Missing stems;
        for (Sample sample : missing) stems.stems.emplace_back(script::sampleStem(sample));
        lines.push_back(script::format(stems));
    }
    // Only a mode that plays sound can fail to start.
    const std::string play = mode ? script::format(script::Play{*mode})
                                  : script::comment("PLAY with no sound mode chosen, which a script cannot say");
    if (started) {
        lines.push_back(play);
        write(at, lines);
        return;
    }
    // The replay ends at the failed PLAY, so its dump goes before: a failed
    // PLAY changes nothing that the dump shows.
    ended_ = true;
    lines.push_back(script::comment("the sound did not start, which ends the program"));
    lines.push_back(script::format(script::Dump{}));
    lines.push_back(play);
    for (std::string& line : finalState(at)) lines.push_back(std::move(line));
    write(at, lines);
}

void SessionRecorder::keysAccepted(std::int64_t at, const ByPosition<KeyLetter>& letters) {
    for (KeyLetter letter : letters) {
        if (!letter.isLetter()) {
            write(at, {script::comment("keys accepted with an empty list, which a script cannot say")});
            return;
        }
    }
    write(at, {script::format(script::Keys{letters})});
}

void SessionRecorder::resetHiscores(std::int64_t at) { write(at, {script::format(script::ResetHiscores{})}); }

void SessionRecorder::ending(std::int64_t at, Ending how) {
    if (ended_) return;
    ended_ = true;
    std::vector<std::string> lines;
    switch (how) {
        case Ending::Close: break;
        case Ending::Exit: break;
        case Ending::StartWindowClosed: lines.push_back(script::comment("the start window was closed")); break;
        case Ending::Other: lines.push_back(script::comment("the program ended")); break;
    }
    lines.push_back(script::format(script::Dump{}));
    lines.push_back(how == Ending::Close ? script::format(script::Close{}) : script::format(script::Exit{}));
    for (std::string& line : finalState(at)) lines.push_back(std::move(line));
    write(at, lines);
}

void SessionRecorder::clockSet(std::int64_t at, TimeOfDay time) { clocks_.push_back({at, time}); }

void SessionRecorder::settingStored(std::int64_t at, std::string_view name, const std::string& text) {
    write(at, {script::format(script::Settings{std::string(name), oneLine(text)}),
               script::comment("stored by another copy of the game")});
}

void SessionRecorder::note(std::int64_t at, std::string_view what) { write(at, {script::comment(what)}); }

void SessionRecorder::tickCame(std::int64_t at, std::int64_t lateMs) {
    if (lateMs < QtTimers::kLateMs || !recording()) return;
    // It names its time itself and moves the script's time nowhere: the
    // commands stay as they would be without it.
    out_->write(script::comment("tick due @" + std::to_string(at) + " came " + std::to_string(lateMs) + " ms late") +
                "\n");
}

std::vector<std::string> SessionRecorder::finalState(std::int64_t at) const {
    std::vector<std::string> lines = {std::string(script::kFinalStateHeading)};
    for (const std::string& line : stateLines(session_.console()))
        lines.push_back(script::finalStateLine("@" + std::to_string(at) + " " + line));
    const QtTimers::Lateness& l = timeline_.lateness();
    lines.push_back(script::comment(std::to_string(l.ticks) + " ticks, " + std::to_string(l.late) + " of them " +
                                    std::to_string(QtTimers::kLateMs) + " ms or more late, the latest by " +
                                    std::to_string(l.latestMs) + " ms; " + std::to_string(l.inputsBeforeDue) +
                                    " inputs handled while a tick was overdue; " + std::to_string(l.stalls) +
                                    " stalls of more than " + std::to_string(QtTimers::kStallMs) + " ms left out"));
    return lines;
}

}  // namespace vq
