#pragma once
// The language of the headless driver's scripts: what the recorder writes,
// what console-sim reads, and what the replay check compares. One command a
// line, fields separated by single spaces, TEXT to the end of the line; a
// line that begins with '#' is a comment, and so is an empty one.
//
// Every name of the language lives here once: the commands, the console
// buttons, the mouse buttons, the sample stems (from console/samples.h) and
// the sound modes (from console/sound_mode.h), and how a recording ends.

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/samples.h"
#include "console/sound_mode.h"

namespace vq::script {

// A stored setting, NAME and TEXT, read as the store would: before start,
// what the store holds; after it, what another copy of the program stores
// at that time.
struct Settings {
    std::string name, text;
};
// Samples that fail to load at PLAY, by stem ("NW", "Point").
struct Missing {
    std::vector<std::string> stems;
};
struct Start {};
// The desktop's clock reads HH:MM:SS from now on.
struct Clock {
    int hour = 0, minute = 0, second = 0;
};
// PLAY with one of the start window's sound modes.
struct Play {
    SoundMode mode = SoundMode::Silent;
};
struct Press {
    El button = El::Puls_GameA;
    MouseButton mouse = MouseButton::Left;
};
struct Release {
    El button = El::Puls_GameA;
    MouseButton mouse = MouseButton::Left;
};
struct KeyDown {
    KeyLetter key = KeyLetter::fromCharacter('A');
};
struct KeyUp {
    KeyLetter key = KeyLetter::fromCharacter('A');
};
struct Wait {
    std::int64_t ms = 0;
};
// The five lines of state, or only the fields named (console/state_dump.h).
struct Dump {
    std::vector<std::string> fields;
};
struct ResetHiscores {};
// The keys dialog: four letters, then ACCEPT.
struct Keys {
    ByPosition<KeyLetter> letters;
};
struct Close {};
struct Exit {};

using Command = std::variant<Settings, Missing, Start, Clock, Play, Press, Release, KeyDown, KeyUp, Wait, Dump,
                             ResetHiscores, Keys, Close, Exit>;

// A command's word, as the script spells it.
std::string_view commandName(const Command& command);

// The line for a command, without its line break.
std::string format(const Command& command);

// A line that is not a command of the language.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The command of one line (neither a comment nor empty); throws BadLine.
Command parse(const std::string& line);

// The first word of a line.
std::string_view firstWord(std::string_view line);
inline bool isComment(std::string_view line) { return line.empty() || line.front() == '#'; }
std::string comment(std::string_view text);

// The script's names of the console buttons: nothing for other elements.
std::optional<std::string_view> buttonName(El button);
// A sample's stem: its file name without the extension.
std::string_view sampleStem(Sample sample);

// --- how a recording ends ---
// The line before the recorded program's final state.
inline constexpr std::string_view kFinalStateHeading = "# final state of the recorded program:";
// A dump prints this many lines: state, digits, lit, pressed, timers.
inline constexpr std::size_t kDumpLines = 5;
// A line of the final state, as a dump prints it ("@TIME state ..."), as a comment.
std::string finalStateLine(std::string_view dumpLine);
// The final state a recording holds: its dump lines, empty if it holds none.
std::vector<std::string> recordedFinalState(std::istream& recording);
// The last dump in a replay's output: its state line and the four after it.
std::vector<std::string> lastDump(const std::vector<std::string>& output);
// Where a recorded and a replayed dump differ: the first line that differs
// and the first field of it; nothing when they are the same.
struct Difference {
    std::string recordedField, replayedField;  // "(nothing)" for a field one side lacks
    std::string recordedLine, replayedLine;
};
std::optional<Difference> firstDifference(const std::vector<std::string>& recorded,
                                          const std::vector<std::string>& replayed);

}  // namespace vq::script
