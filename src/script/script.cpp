/*
 * Translates script lines to Command values and back, and finds where two state dumps part. parse
 * splits the line, picks the Command alternative by its first word and lets Parser fill it in;
 * format runs the other way through Formatter, and both directions read the same name tables.
 * recordedFinalState and lastDump each return dump lines with the comment prefix gone, the form
 * firstDifference compares. Nothing is kept between calls, and a line that cannot be read ends in
 * BadLine.
 */
#include "script/script.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "console/settings.h"
#include "console/sound_mode.h"
#include "console/state_dump.h"

namespace vq::script {

namespace {

// In the order of Command's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<Command>> kCommandNames = {
    "settings", "missing", "start", "clock", "play",  "press", "release", "keydown",
    "keyup",    "wait",    "dump",  "reset-hiscores", "keys", "close",   "exit"};

struct ButtonName {
    El button;
    std::string_view name;
};
// Read in both directions, by consoleButton and buttonName. An element without a row here is
// written by buttonLine as "?", which consoleButton refuses.
constexpr ButtonName kButtons[] = {
    {El::Puls_GameA, "GameA"}, {El::Puls_GameB, "GameB"}, {El::Puls_Time, "Time"}, {El::Puls_ACL, "ACL"}};

struct MouseName {
    MouseButton mouse;
    std::string_view name;
};
constexpr MouseName kMice[] = {{MouseButton::Left, "left"}, {MouseButton::Right, "right"}, {MouseButton::Middle, "middle"}};

// Each single space ends a field, so two spaces in a row leave an empty field between them. Even
// an empty line gives one empty field, which is why parse may read f[0] unchecked.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        auto space = text.find(' ', start);
        // For the last field `space` is npos, and npos - start is still longer than what remains,
        // so substr stops at the end of the text.
        fields.push_back(text.substr(start, space - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return fields;
}

// Everything after the first `n` fields.
std::string restAfter(const std::string& text, int n) {
    // Keeps the spaces inside the rest, which joining the split fields would need care to do:
    // "settings NAME a  b" with n = 2 gives "a  b". With too few fields the result is empty.
    std::string::size_type pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = text.find(' ', pos);
        if (pos == std::string::npos) return {};
        ++pos;
    }
    return text.substr(pos);
}

// The counts include the command word, so 2 to 3 means one argument and an optional second.
void expectFields(const std::vector<std::string>& f, std::size_t min, std::size_t max) {
    if (f.size() < min || f.size() > max) throw BadLine("wrong number of arguments for '" + f[0] + "'");
}

// A field that is not exactly one character falls back to a default KeyLetter, so a single
// isLetter check refuses both cases.
KeyLetter letter(const std::string& field) {
    const KeyLetter key = field.size() == 1 ? KeyLetter::fromCharacter(field[0]) : KeyLetter();
    if (!key.isLetter()) throw BadLine("not a letter A to Z: '" + field + "'");
    return key;
}

El consoleButton(const std::string& name) {
    for (const ButtonName& b : kButtons)
        if (b.name == name) return b.button;
    throw BadLine("unknown console button '" + name + "'");
}

// Index 2 is the optional third field. Its absence means the left button, matching buttonLine,
// which leaves "left" out; an explicit "left" is read as well.
MouseButton mouseButton(const std::vector<std::string>& f) {
    if (f.size() < 3) return MouseButton::Left;
    for (const MouseName& m : kMice)
        if (m.name == f[2]) return m.mouse;
    throw BadLine("unknown mouse button '" + f[2] + "'");
}

std::string_view mouseName(MouseButton mouse) {
    for (const MouseName& m : kMice)
        if (m.mouse == mouse) return m.name;
    return {};
}

// Both bounds are inclusive. A leading '+' is refused here whatever parseInteger makes of it.
int number(const std::string& field, int min, int max) {
    auto value = parseInteger(field);
    if (!value || *value < min || *value > max || field[0] == '+') throw BadLine("bad number '" + field + "'");
    return *value;
}

// The cast needs the values of Sample to run from 0 in step with kSampleFiles.
bool isSampleStem(std::string_view stem) {
    for (std::size_t i = 0; i < kSampleFiles.size(); ++i)
        if (sampleStem(static_cast<Sample>(i)) == stem) return true;
    return false;
}

// The command whose word is `word`, with its fields still to be read.
std::optional<Command> blank(std::string_view word) {
    // The fold below tries every index at compile time, and the matching one builds that
    // alternative with its default values: "clock" is name 3, so it builds a Clock. This holds
    // only while kCommandNames and Command keep the same order. An unknown word leaves the
    // optional empty.
    std::optional<Command> command;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((kCommandNames[I] == word ? (void)command.emplace(std::in_place_index<I>) : (void)0), ...);
    }(std::make_index_sequence<kCommandNames.size()>());
    return command;
}

// A press or a release: a console button, and a mouse button but the left.
std::string buttonLine(std::string_view command, El button, MouseButton mouse) {
    std::string line = std::string(command) + ' ' + std::string(buttonName(button).value_or("?"));
    if (mouse != MouseButton::Left) line += ' ' + std::string(mouseName(mouse));
    return line;
}

// std::visit picks the overload for the alternative held, and the generic one at the end takes
// whatever has no overload of its own. A new command with arguments therefore needs its own
// overload here and in Parser; without one it would still compile, but its arguments would be
// dropped here and refused there.
struct Formatter {
    std::string_view name;
    // The name must hold no space, because parse ends it at the first one. The text may hold them,
    // and an empty text leaves a trailing space that reads back as empty.
    std::string operator()(const Settings& c) const { return std::string(name) + ' ' + c.name + ' ' + c.text; }
    std::string operator()(const Missing& c) const {
        std::string line(name);
        for (const std::string& stem : c.stems) line += ' ' + stem;
        return line;
    }
    std::string operator()(const Clock& c) const {
        // Values in range make nine characters and the terminator. The padding to two digits
        // matters, since Parser accepts only eight characters after the word: 9:05:00 is written
        // "09:05:00".
        char text[16];
        std::snprintf(text, sizeof text, " %02d:%02d:%02d", c.hour, c.minute, c.second);
        return std::string(name) + text;
    }
    std::string operator()(const Play& c) const { return std::string(name) + ' ' + std::string(soundModeName(c.mode)); }
    std::string operator()(const Press& c) const { return buttonLine(name, c.button, c.mouse); }
    std::string operator()(const Release& c) const { return buttonLine(name, c.button, c.mouse); }
    std::string operator()(const KeyDown& c) const { return std::string(name) + ' ' + c.key.character(); }
    std::string operator()(const KeyUp& c) const { return std::string(name) + ' ' + c.key.character(); }
    std::string operator()(const Wait& c) const { return std::string(name) + ' ' + std::to_string(c.ms); }
    std::string operator()(const Dump& c) const {
        std::string line(name);
        for (const std::string& field : c.fields) line += ' ' + field;
        return line;
    }
    std::string operator()(const Keys& c) const {
        std::string line(name);
        for (KeyLetter letter : c.letters) (line += ' ') += letter.character();
        return line;
    }
    // The commands of one word.
    std::string operator()(const auto&) const { return std::string(name); }
};

// Holds references only, so it must not outlive the line and the fields in parse. `text` serves
// the arguments that may contain spaces, `f` all the others.
struct Parser {
    const std::string& text;
    const std::vector<std::string>& f;

    // An empty name comes from two spaces after the word. A missing text is allowed and becomes an
    // empty string.
    void operator()(Settings& c) const {
        if (f.size() < 2 || f[1].empty()) throw BadLine("'settings' needs a NAME");
        c.name = f[1];
        c.text = restAfter(text, 2);
    }
    void operator()(Missing& c) const {
        if (f.size() < 2) throw BadLine("'missing' needs a STEM");
        for (std::size_t i = 1; i < f.size(); ++i) {
            if (!isSampleStem(f[i])) throw BadLine("unknown sample '" + f[i] + "'");
            c.stems.push_back(f[i]);
        }
    }
    void operator()(Clock& c) const {
        expectFields(f, 2, 2);
        const auto& t = f[1];
        // Checked before the cuts below, so that each substr lies inside the field. "09:05:30"
        // then gives 9, 5 and 30, while "24:00:00" fails on the hour's range.
        if (t.size() != 8 || t[2] != ':' || t[5] != ':') throw BadLine("not HH:MM:SS: '" + t + "'");
        c = {number(t.substr(0, 2), 0, 23), number(t.substr(3, 2), 0, 59), number(t.substr(6, 2), 0, 59)};
    }
    // Takes the whole rest of the line, so a mode's name may contain spaces; the lookup alone
    // decides what is valid.
    void operator()(Play& c) const {
        const std::string mode = restAfter(text, 1);
        const auto named = soundModeNamed(mode);
        if (!named) throw BadLine("unknown sound mode '" + mode + "'");
        c.mode = *named;
    }
    void operator()(Press& c) const {
        expectFields(f, 2, 3);
        c = {consoleButton(f[1]), mouseButton(f)};
    }
    void operator()(Release& c) const {
        expectFields(f, 2, 3);
        c = {consoleButton(f[1]), mouseButton(f)};
    }
    void operator()(KeyDown& c) const {
        expectFields(f, 2, 2);
        c.key = letter(f[1]);
    }
    void operator()(KeyUp& c) const {
        expectFields(f, 2, 2);
        c.key = letter(f[1]);
    }
    // number works in int, so the longest single wait is INT32_MAX although the field is 64 bits
    // wide.
    void operator()(Wait& c) const {
        expectFields(f, 2, 2);
        c.ms = number(f[1], 0, INT32_MAX);
    }
    void operator()(Dump& c) const {
        for (std::size_t i = 1; i < f.size(); ++i) {
            if (!isStateField(f[i])) throw BadLine("unknown dump field '" + f[i] + "'");
            c.fields.push_back(f[i]);
        }
    }
    void operator()(Keys& c) const {
        expectFields(f, 5, 5);
        // number(p) with one argument is the position's own number, not the text reader above. It
        // serves as the index into the fields, where 0 is the command word. A letter given twice
        // is not refused here.
        for (Position p : kPositions) c.letters[p] = letter(f[static_cast<std::size_t>(number(p))]);
    }
    // The commands of one word.
    void operator()(auto&) const { expectFields(f, 1, 1); }
};

// Unlike split, this skips runs of spaces and yields no empty fields, so the padding of a dump
// line does not shift its fields: "a  b " gives "a" and "b".
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    std::string_view::size_type pos = 0;
    while (pos < line.size()) {
        const auto start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        const auto end = std::min(line.find(' ', start), line.size());
        fields.emplace_back(line.substr(start, end - start));
        pos = end;
    }
    return fields;
}

// A dump's first line: "@TIME state ...".
bool isStateLine(std::string_view line) {
    if (line.size() < 2 || line[0] != '@') return false;
    const auto digits = line.find_first_not_of("0123456789", 1);
    // `digits` is the index of the first character after the number. 1 means no digit followed the
    // '@', and npos that nothing followed the digits. In "@120 state" it is 4.
    return digits != 1 && digits != std::string_view::npos && line.substr(digits).starts_with(" state ");
}

}  // namespace

std::string_view commandName(const Command& command) { return kCommandNames[command.index()]; }

std::string format(const Command& command) { return std::visit(Formatter{commandName(command)}, command); }

Command parse(const std::string& line) {
    const auto f = split(line);
    std::optional<Command> command = blank(f[0]);
    if (!command) throw BadLine("unknown command '" + f[0] + "'");
    // The visit fills the chosen alternative in place, and a BadLine thrown there leaves parse
    // before anything is returned.
    std::visit(Parser{line, f}, *command);
    return *command;
}

std::string_view firstWord(std::string_view line) { return line.substr(0, line.find(' ')); }

// A line break in the text would end the comment; a space does instead.
std::string comment(std::string_view text) {
    std::string line = "# " + std::string(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

std::optional<std::string_view> buttonName(El button) {
    for (const ButtonName& b : kButtons)
        if (b.button == button) return b.name;
    return std::nullopt;
}

// The result is a view into the name sampleFile returns, not a copy. A name without a dot comes
// back whole.
std::string_view sampleStem(Sample sample) {
    const std::string_view file = sampleFile(sample);
    return file.substr(0, file.rfind('.'));
}

// recordedFinalState cuts exactly these two characters off again, so the prefix must change in
// both places.
std::string finalStateLine(std::string_view dumpLine) { return "# " + std::string(dumpLine); }

std::vector<std::string> recordedFinalState(std::istream& recording) {
    std::vector<std::string> lines;
    bool on = false;
    for (std::string line; std::getline(recording, line);) {
        // getline leaves the '\r' of a CRLF file in place, and with it the heading would not
        // match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == kFinalStateHeading)
            on = true;
        else if (on && line.starts_with("# @"))
            lines.push_back(line.substr(2));
    }
    return lines;
}

std::vector<std::string> lastDump(const std::vector<std::string>& output) {
    // The test comes before the decrement, so the unsigned index stops at 0 instead of wrapping.
    // Searching from the back finds the latest dump first, and one cut short by the end of the
    // output returns the lines it has.
    for (std::size_t i = output.size(); i-- > 0;)
        if (isStateLine(output[i]))
            return {output.begin() + static_cast<std::ptrdiff_t>(i),
                    output.begin() + static_cast<std::ptrdiff_t>(std::min(i + kDumpLines, output.size()))};
    return {};
}

std::optional<Difference> firstDifference(const std::vector<std::string>& recorded,
                                          const std::vector<std::string>& replayed) {
    for (std::size_t i = 0; i < std::max(recorded.size(), replayed.size()); ++i) {
        // A line that one side lacks counts as empty, so recordings of different length are still
        // compared to the end of the longer one.
        const std::string rec = i < recorded.size() ? recorded[i] : std::string();
        const std::string rep = i < replayed.size() ? replayed[i] : std::string();
        if (rec == rep) continue;
        Difference d{{}, {}, rec, rep};
        // Lines are compared as whole text first, then by field. "a 1 2" against "a 1 3" reports
        // "2" and "3"; lines that differ only in spacing are still returned, with both field
        // strings left empty.
        const auto a = fieldsOf(rec), b = fieldsOf(rep);
        for (std::size_t j = 0; j < std::max(a.size(), b.size()); ++j) {
            const std::string x = j < a.size() ? a[j] : "(nothing)", y = j < b.size() ? b[j] : "(nothing)";
            if (x != y) {
                d.recordedField = x;
                d.replayedField = y;
                break;
            }
        }
        return d;
    }
    return std::nullopt;
}

}  // namespace vq::script
