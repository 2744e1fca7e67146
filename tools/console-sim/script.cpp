// Runs scripts of the driver's language (script/script.h) on the program,
// and checks a recording against its replay.

#include <istream>
#include <sstream>
#include <vector>

#include "script/script.h"
#include "program.h"

namespace vq::sim {

namespace {

using script::BadLine;

// Carries one script through one Program. run() parses a line, and std::visit picks the operator()
// that matches the command's type. The two flags enforce the order of commands, and a violation is
// thrown as BadLine, just like a line that makes no sense.
class Runner {
public:
    // session_ refers into program_, so program_ must stay declared before it.
    explicit Runner(std::ostream& out) : program_(out), session_(program_.session()) {}

    // Returns false once the program has ended.
    bool run(const std::string& text) {
        const std::string_view word = script::firstWord(text);
        // Judged by the first word, before parsing, so a command that comes too early is reported
        // as such even when its arguments are wrong too.
        if (!started_ && word != "settings" && word != "missing" && word != "start")
            throw BadLine("'" + std::string(word) + "' before 'start'");
        const script::Command command = script::parse(text);
        std::visit(*this, command);
        return !program_.ended();
    }

    // Before start, what is stored; after it, what another copy of the
    // program stores at that time.
    void operator()(const script::Settings& c) { program_.presetSetting(c.name, c.text); }
    void operator()(const script::Missing& c) {
        // Allowed before and after 'start', but the list of samples that fail must be complete
        // before 'play'.
        if (played_) throw BadLine("'missing' comes before 'play'");
        for (const std::string& stem : c.stems) program_.setMissing(stem);
    }
    void operator()(const script::Start&) {
        if (started_) throw BadLine("'start' comes once");
        started_ = true;
        session_.create();
    }
    void operator()(const script::Clock& c) { program_.setClock(c.hour, c.minute, c.second); }
    void operator()(const script::Play& c) {
        if (played_) throw BadLine("'play' comes once");
        played_ = true;
        // The mode must be chosen before play(), which takes no argument of its own.
        session_.chooseSound(c.mode);
        session_.play();
    }
    void operator()(const script::Press& c) { session_.pressButton(c.button, c.mouse); }
    void operator()(const script::Release& c) { session_.releaseButton(c.button, c.mouse); }
    void operator()(const script::KeyDown& c) { session_.keyDown(c.key); }
    void operator()(const script::KeyUp& c) { session_.keyUp(c.key); }
    void operator()(const script::Wait& c) { program_.wait(c.ms); }
    void operator()(const script::Dump& c) { program_.dump(c.fields); }
    void operator()(const script::ResetHiscores&) { session_.resetHiscores(); }
    void operator()(const script::Keys& c) { session_.chooseKeys(c.letters); }
    void operator()(const script::Close&) { session_.end(InputListener::Ending::Close); }
    void operator()(const script::Exit&) { session_.end(InputListener::Ending::Exit); }

private:
    Program program_;
    Session& session_;
    bool started_ = false;
    bool played_ = false;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A last line without a newline still counts, and empty text gives no lines.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    Runner runner(out);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        // Counted before comments are skipped, so that the number in an error matches the line in
        // the file.
        ++lineNumber;
        // std::getline leaves the '\r' of a CRLF line ending in place, and it would otherwise
        // reach the parser.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (script::isComment(text)) continue;
        try {
            // Once the program has ended, the rest of the script is neither parsed nor checked,
            // and the result is still 0.
            if (!runner.run(text)) break;
        } catch (const BadLine& bad) {
            // Flushed first, so that the output up to the bad line comes before the message when
            // both streams go to the same place.
            out.flush();
            err << "line " << lineNumber << ": " << bad.what() << '\n';
            return 2;
        }
    }
    return 0;
}

int checkReplay(const std::string& recording, const std::string& name, std::ostream& out, std::ostream& err) {
    std::istringstream recorded(recording);
    const std::vector<std::string> finalState = script::recordedFinalState(recorded);
    if (finalState.empty()) {
        err << name << " holds no final state: the program did not end (killed, or it crashed?)\n";
        return 2;
    }
    // The recording is read twice, first for its final state and now as a script, so the replay
    // needs a fresh stream from the start.
    std::istringstream replay(recording);
    std::ostringstream replayOut, replayErr;
    if (runScript(replay, replayOut, replayErr) != 0) {
        std::string why = replayErr.str();
        // runScript() ends its message with a newline; it is cut because this message adds its
        // own.
        if (!why.empty() && why.back() == '\n') why.pop_back();
        err << "the replay stopped: " << why << '\n';
        return 2;
    }
    // Only the last dump counts; earlier ones and the other reports in the output are not
    // compared.
    const std::vector<std::string> replayed = script::lastDump(linesOf(replayOut.str()));
    if (replayed.empty()) {
        err << "the replay printed no dump\n";
        return 2;
    }
    const auto difference = script::firstDifference(finalState, replayed);
    if (!difference) {
        out << "identical\n";
        return 0;
    }
    // Without a field to name, only the two differing lines are printed.
    if (!difference->recordedField.empty())
        out << "first difference: recorded " << difference->recordedField << ", replayed "
            << difference->replayedField << '\n';
    out << "recorded: " << difference->recordedLine << "\nreplayed: " << difference->replayedLine << '\n';
    return 1;
}

}  // namespace vq::sim
