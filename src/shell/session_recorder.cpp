#include "shell/session_recorder.h"

#include <QDateTime>
#include <cstdio>
#include <filesystem>

#include "console/state_dump.h"

namespace vq {

namespace {


std::string buttonName(El button) {
    switch (button) {
        case El::Puls_GameA: return "GameA";
        case El::Puls_GameB: return "GameB";
        case El::Puls_Time: return "Time";
        case El::Puls_ACL: return "ACL";
        default: return {};
    }
}

std::string mouseSuffix(MouseButton b) {
    switch (b) {
        case MouseButton::Right: return " right";
        case MouseButton::Middle: return " middle";
        default: return {};
    }
}

bool isLetter(std::uint16_t key) { return key >= 'A' && key <= 'Z'; }

std::string clockLine(std::int64_t timeOfDayMs) {
    const std::int64_t s = timeOfDayMs / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "clock %02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return text;
}

// A line break in a value would end the script's line; any text that is not
// a plain integer reads alike, so a space does as well.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

// Passes everything on, and keeps the names of the samples that failed to
// load since PLAY began: the driver's `missing` lines.
class SessionRecorder::WatchedSound : public SoundLibrary {
public:
    explicit WatchedSound(SoundLibrary& sound) : sound_(sound) {}
    std::vector<std::string> failed;

    bool init(int mixRate, int maxChannels, unsigned flags) override {
        return sound_.init(mixRate, maxChannels, flags);
    }
    bool setOutput(int outputType) override { return sound_.setOutput(outputType); }
    SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) override {
        const SampleHandle handle = sound_.loadSample(slot, file, mode, offset);
        if (handle == 0) failed.push_back(std::filesystem::path(file).stem().string());
        return handle;
    }
    int playSound(int channel, SampleHandle sample) override { return sound_.playSound(channel, sample); }
    bool stopSound(int channel) override { return sound_.stopSound(channel); }
    void freeSample(SampleHandle sample) override { sound_.freeSample(sample); }
    void close() override { sound_.close(); }

private:
    SoundLibrary& sound_;
};

SessionRecorder::SessionRecorder(QtTimers& timeline, SystemClock& clock, const SettingsStore& settings,
                                 SoundLibrary& sound, const Console& console, const std::string& path)
    : timeline_(timeline), console_(console), sound_(std::make_unique<WatchedSound>(sound)) {
    if (path.empty()) return;
    auto out = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*out) return;
    out_ = std::move(out);
    *out_ << "# A session of vurtle-quimp, recorded "
          << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() << ".\n"
          << "# Replay it with: console-sim FILE; compare the end with: tools/replay-check FILE\n";
    for (std::string_view name : setting::kAll)
        if (auto text = settings.readText(name)) *out_ << "settings " << name << ' ' << oneLine(*text) << '\n';
    *out_ << "start\n";
    // Session time 0 is a whole second of the desktop's clock.
    *out_ << clockLine(clock.latest().timeOfDayMs) << '\n';
    out_->flush();
    clock.onJump([this](const SystemClock::Setting& s) { clocks_.push_back(s); });
}

SessionRecorder::~SessionRecorder() = default;

SoundLibrary& SessionRecorder::sound() { return *sound_; }

void SessionRecorder::waitUntil(std::int64_t at) {
    if (at > written_) *out_ << "wait " << at - written_ << '\n';
    written_ = std::max(written_, at);
}

void SessionRecorder::write(std::int64_t at, std::string_view line) {
    if (!out_) return;
    // A clock setting holds from after its millisecond on: it goes in once
    // every event of that millisecond is written.
    while (!clocks_.empty() && clocks_.front().at < at) {
        waitUntil(clocks_.front().at);
        *out_ << clockLine(clocks_.front().timeOfDayMs) << "\n# the desktop's clock jumped\n";
        clocks_.erase(clocks_.begin());
    }
    waitUntil(at);
    *out_ << line << '\n';
    out_->flush();
}

void SessionRecorder::input(const std::string& line) { write(timeline_.beginInput(), line); }

void SessionRecorder::pressButton(El button, MouseButton b) {
    const std::int64_t at = timeline_.beginInput();
    if (!buttonName(button).empty()) write(at, "press " + buttonName(button) + mouseSuffix(b));
}

void SessionRecorder::releaseButton(El button, MouseButton b) {
    const std::int64_t at = timeline_.beginInput();
    if (!buttonName(button).empty()) write(at, "release " + buttonName(button) + mouseSuffix(b));
}

void SessionRecorder::keyDown(std::uint16_t key) {
    // Only letters can be position keys; the console takes no other key.
    const std::int64_t at = timeline_.beginInput();
    if (isLetter(key)) write(at, std::string("keydown ") + static_cast<char>(key));
}

void SessionRecorder::keyUp(std::uint16_t key) {
    const std::int64_t at = timeline_.beginInput();
    if (isLetter(key)) write(at, std::string("keyup ") + static_cast<char>(key));
}

void SessionRecorder::played(std::string_view mode, bool started) {
    const std::int64_t at = timeline_.beginInput();
    if (!sound_->failed.empty()) {
        std::string line = "missing";
        for (const std::string& stem : sound_->failed) line += " " + stem;
        write(at, line);
        sound_->failed.clear();
    }
    if (started) {
        write(at, "play " + std::string(mode));
        return;
    }
    // The replay ends at the failed PLAY, so its dump goes before: a failed
    // PLAY changes nothing that the dump shows.
    ended_ = true;
    write(at, "# the sound did not start, which ends the program");
    write(at, "dump");
    write(at, "play " + std::string(mode));
    writeFinalState(at);
}

void SessionRecorder::keysAccepted(const ByPosition<KeyLetter>& letters) {
    std::string line = "keys";
    for (KeyLetter letter : letters) {
        if (!letter.isLetter()) {
            write(timeline_.beginInput(), "# keys accepted with an empty list, which a script cannot say");
            return;
        }
        line += ' ';
        line += letter.character();
    }
    input(line);
}

void SessionRecorder::resetHiscores() { input("reset-hiscores"); }

void SessionRecorder::ending(Ending how) {
    if (ended_) return;
    ended_ = true;
    const std::int64_t at = timeline_.beginInput();
    switch (how) {
        case Ending::Close:
            write(at, "dump");
            write(at, "close");
            break;
        case Ending::Exit:
            write(at, "dump");
            write(at, "exit");
            break;
        case Ending::StartWindowClosed:
            write(at, "# the start window was closed");
            write(at, "dump");
            write(at, "exit");
            break;
        case Ending::Other:
            write(at, "# the program ended");
            write(at, "dump");
            write(at, "exit");
            break;
    }
    writeFinalState(at);
}

void SessionRecorder::note(std::string_view what) { write(timeline_.beginInput(), "# " + std::string(what)); }

void SessionRecorder::writeFinalState(std::int64_t at) {
    if (!out_) return;
    *out_ << kFinalStateHeading << '\n';
    for (const std::string& line : stateLines(console_)) *out_ << "# @" << at << ' ' << line << '\n';
    const QtTimers::Lateness& l = timeline_.lateness();
    *out_ << "# " << l.ticks << " ticks, " << l.late << " of them " << QtTimers::kLateMs
          << " ms or more late, the latest by " << l.latestMs << " ms; " << l.inputsBeforeDue
          << " inputs handled while a tick was overdue; " << l.stalls << " stalls of more than "
          << QtTimers::kStallMs << " ms left out\n";
    out_->flush();
}

}  // namespace vq
