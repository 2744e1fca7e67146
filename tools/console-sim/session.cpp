/*
 * Runs a console with its start window and keys dialog on virtual time, printing reports as "@TIME
 * text". Inputs are passed to the form that handles them, and wait() delivers the ticks that fall
 * due.
 */
#include "session.h"

#include "console/state_dump.h"

namespace vq::sim {

Session::Session(std::ostream& out)
    : out_(out),
      clock_(timers_),
      settings_([this](const std::string& s) { line(s); }),
      sound_([this](const std::string& s) { line(s); }),
      desktop_([this](const std::string& s) { line(s); }),
      console_(Ports{timers_, clock_, sound_, settings_, desktop_, "."}),
      startWindow_(console_, desktop_),
      keysDialog_(console_) {}

void Session::line(const std::string& text) { out_ << '@' << timers_.now() << ' ' << text << '\n'; }

void Session::start() {
    console_.FormCreate();
    startWindow_.FormCreate();
    keysDialog_.FormCreate();
}

void Session::play(SoundMode mode) {
    startWindow_.CB_SoundChange(mode);
    // Only a failed start prints "end" here; other results print nothing.
    if (startWindow_.Puls_PlayClick() == SoundChoice::PlayResult::Failed) line("end");
}

void Session::wait(std::int64_t ms) {
    timers_.advance(ms, [this](TimerId id) {
        console_.tick(id);
        if (afterTick_) afterTick_(id);
    });
}

void Session::resetHiscores() { console_.resetHiscores(); }

void Session::keys(const ByPosition<KeyLetter>& letters) {
    for (Position p : kPositions) keysDialog_.CB_Change(p, letters[p]);
    // Letters that the dialog does not accept are not applied; its FormCreate() runs again
    // instead.
    if (keysDialog_.acceptEnabled())
        keysDialog_.Puls_AcceptClick();
    else
        keysDialog_.FormCreate();
}

void Session::close() {
    // Runs before "end" is printed, so whatever closing the form reports comes ahead of it. exit()
    // ends without this step.
    console_.FormClose();
    line("end");
    desktop_.ended = true;
}

void Session::exit() {
    line("end");
    desktop_.ended = true;
}

void Session::dump(const std::vector<std::string>& fields) {
    for (const std::string& text : fields.empty() ? stateLines(console_) : stateLines(console_, fields)) line(text);
}

}  // namespace vq::sim
