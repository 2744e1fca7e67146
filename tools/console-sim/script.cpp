// The driver's script language: one command a line, fields separated by
// single spaces, TEXT to the end of the line.

#include <istream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "console/settings.h"
#include "console/state_dump.h"
#include "session.h"

namespace vq::sim {

namespace {

struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        auto space = text.find(' ', start);
        fields.push_back(text.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return fields;
}

// Everything after the first `n` fields.
std::string restAfter(const std::string& text, int n) {
    std::string::size_type pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = text.find(' ', pos);
        if (pos == std::string::npos) return {};
        ++pos;
    }
    return text.substr(pos);
}

void expectFields(const std::vector<std::string>& f, std::size_t min, std::size_t max) {
    if (f.size() < min || f.size() > max) throw BadLine("wrong number of arguments for '" + f[0] + "'");
}

char letter(const std::string& field) {
    if (field.size() != 1 || field[0] < 'A' || field[0] > 'Z') throw BadLine("not a letter A to Z: '" + field + "'");
    return field[0];
}

El consoleButton(const std::string& name) {
    if (name == "GameA") return El::Puls_GameA;
    if (name == "GameB") return El::Puls_GameB;
    if (name == "Time") return El::Puls_Time;
    if (name == "ACL") return El::Puls_ACL;
    throw BadLine("unknown console button '" + name + "'");
}

MouseButton mouseButton(const std::vector<std::string>& f) {
    if (f.size() < 3 || f[2] == "left") return MouseButton::Left;
    if (f[2] == "right") return MouseButton::Right;
    if (f[2] == "middle") return MouseButton::Middle;
    throw BadLine("unknown mouse button '" + f[2] + "'");
}

int number(const std::string& field, int min, int max) {
    auto value = parseInteger(field);
    if (!value || *value < min || *value > max || field[0] == '+') throw BadLine("bad number '" + field + "'");
    return *value;
}

class Runner {
public:
    explicit Runner(std::ostream& out) : session_(out) {}

    // Returns false once the program has ended.
    bool run(const std::string& text) {
        const auto f = split(text);
        const std::string& cmd = f[0];
        if (cmd == "settings") {
            if (f.size() < 2 || f[1].empty()) throw BadLine("'settings' needs a NAME");
            if (started_) throw BadLine("'settings' comes before 'start'");
            session_.presetSetting(f[1], restAfter(text, 2));
        } else if (cmd == "missing") {
            if (f.size() < 2) throw BadLine("'missing' needs a STEM");
            if (played_) throw BadLine("'missing' comes before 'play'");
            for (std::size_t i = 1; i < f.size(); ++i) {
                static const std::vector<std::string> stems = {"NW", "NE", "SW", "SE", "Point", "Miss", "Over"};
                if (std::find(stems.begin(), stems.end(), f[i]) == stems.end())
                    throw BadLine("unknown sample '" + f[i] + "'");
                session_.setMissing(f[i]);
            }
        } else if (cmd == "start") {
            expectFields(f, 1, 1);
            if (started_) throw BadLine("'start' comes once");
            started_ = true;
            session_.start();
        } else {
            if (!started_) throw BadLine("'" + cmd + "' before 'start'");
            return runStarted(text, f);
        }
        return true;
    }

private:
    bool runStarted(const std::string& text, const std::vector<std::string>& f) {
        const std::string& cmd = f[0];
        if (cmd == "clock") {
            expectFields(f, 2, 2);
            const auto& t = f[1];
            if (t.size() != 8 || t[2] != ':' || t[5] != ':') throw BadLine("not HH:MM:SS: '" + t + "'");
            session_.setClock(number(t.substr(0, 2), 0, 23), number(t.substr(3, 2), 0, 59), number(t.substr(6, 2), 0, 59));
        } else if (cmd == "play") {
            const std::string mode = restAfter(text, 1);
            if (mode != "(no sound)" && mode != "Windows MM" && mode != "DirectSound")
                throw BadLine("unknown sound mode '" + mode + "'");
            if (played_) throw BadLine("'play' comes once");
            played_ = true;
            session_.play(mode);
        } else if (cmd == "press" || cmd == "release") {
            expectFields(f, 2, 3);
            const El button = consoleButton(f[1]);
            const MouseButton b = mouseButton(f);
            if (cmd == "press") session_.press(button, b);
            else session_.release(button, b);
        } else if (cmd == "keydown" || cmd == "keyup") {
            expectFields(f, 2, 2);
            if (cmd == "keydown") session_.keyDown(letter(f[1]));
            else session_.keyUp(letter(f[1]));
        } else if (cmd == "wait") {
            expectFields(f, 2, 2);
            session_.wait(number(f[1], 0, INT32_MAX));
        } else if (cmd == "dump") {
            const std::vector<std::string> fields(f.begin() + 1, f.end());
            for (const std::string& field : fields)
                if (!isStateField(field)) throw BadLine("unknown dump field '" + field + "'");
            session_.dump(fields);
        } else if (cmd == "reset-hiscores") {
            expectFields(f, 1, 1);
            session_.resetHiscores();
        } else if (cmd == "keys") {
            expectFields(f, 5, 5);
            std::string letters;
            for (int i = 1; i <= 4; ++i) letters += letter(f[i]);
            session_.keys(letters);
        } else if (cmd == "close") {
            expectFields(f, 1, 1);
            session_.close();
        } else if (cmd == "exit") {
            expectFields(f, 1, 1);
            session_.exit();
        } else {
            throw BadLine("unknown command '" + cmd + "'");
        }
        return !session_.ended();
    }

    Session session_;
    bool started_ = false;
    bool played_ = false;
};

}  // namespace

int runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    Runner runner(out);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        try {
            if (!runner.run(text)) break;
        } catch (const BadLine& bad) {
            out.flush();
            err << "line " << lineNumber << ": " << bad.what() << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace vq::sim
