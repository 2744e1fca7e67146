/*
 * Ties a session to virtual timers and reporting fakes, and prints each report stamped with the
 * virtual time.
 */
#include "program.h"

#include "console/state_dump.h"

namespace vq::sim {

Program::Program(std::ostream& out)
    : out_(out),
      clock_(timers_),
      settings_([this](const std::string& s) { line(s); }),
      sound_([this](const std::string& s) { line(s); }),
      desktop_([this](const std::string& s) { line(s); }),
      session_(Ports{timers_, clock_, sound_, settings_, desktop_, "."}) {}

void Program::line(const std::string& text) { out_ << '@' << timers_.now() << ' ' << text << '\n'; }

void Program::wait(std::int64_t ms) {
    timers_.advance(ms, [this](TimerId id) {
        // The session handles the tick first, so the check sees the state that the tick left
        // behind.
        session_.tick(id);
        if (afterTick_) afterTick_(id);
    });
}

void Program::dump(const std::vector<std::string>& fields) {
    for (const std::string& text : fields.empty() ? stateLines(console()) : stateLines(console(), fields)) line(text);
}

}  // namespace vq::sim
