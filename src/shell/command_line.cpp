/*
 * Turns the program's arguments into either an exit status, once an answer has been printed, or
 * the path of a recording to make. readCommandLine parses everything in one pass, then tries the
 * outcomes in a fixed order: a parse error, the two helps, the version, stray words and last the
 * recording. Answers go through say to standard output, mistakes through refuse to standard error
 * with status 1.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "version.h"

namespace vq {
namespace {

constexpr char kProgram[] = "vurtle-quimp";

// Options that QApplication takes from the command line itself. They are
// known here so that they pass; --help-all lists them.
struct ToolkitOption {
    const char* name;
    const char* value;  // none: a switch
    const char* description;
};

constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", "NAME[:OPTIONS]", "The window system plugin: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "PATH", "A folder to look for window system plugins in."},
    {"platformtheme", "NAME", "The desktop theme plugin."},
    {"plugin", "NAME", "An input plugin to load as well."},
    {"display", "DISPLAY", "The X server to show the game on."},
    {"geometry", "GEOMETRY", "The first window's size and place, on X."},
    {"qwindowgeometry", "GEOMETRY", "The first window's size and place."},
    {"qwindowicon", "ICON", "The windows' icon."},
    {"qwindowtitle", "TITLE", "The first window's title."},
    {"session", "ID", "The desktop session to restore."},
    {"style", "STYLE", "The widget style."},
    {"stylesheet", "FILE", "A style sheet for the widgets."},
    {"reverse", nullptr, "Lays widgets out from right to left."},
    {"widgetcount", nullptr, "Reports the widgets left at the end."},
};

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption record{
        "record", "Record the session in FILE as a console-sim script, which replays it event for event.", "FILE"};

    // The flag changes only what the help lists: hidden options are still parsed, so -platform
    // passes either way.
    explicit Parser(bool listToolkitOptions) {
        parser.setApplicationDescription(QString::fromUtf8(kTitle));
        // The toolkit's options are words after one dash (-platform).
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addHelpOption();
        // As on other systems, and as the game has always taken it.
        QCommandLineOption ask("?", "Displays help on commandline options.");
        ask.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(ask);
        parser.addVersionOption();
        parser.addOption(record);
        for (const ToolkitOption& t : kToolkitOptions) {
            // An empty value name makes the option a switch: -reverse takes no further word, while
            // -display takes the next one as its value.
            QCommandLineOption option(t.name, t.description, t.value ? t.value : QString());
            if (!listToolkitOptions) option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }

    QString help(const QString& program) const {
        // Without an application object the parser cannot name the program.
        return parser.helpText().replace("<executable_name>", program);
    }
};

CommandLine ending(int status) { return {status, {}}; }

CommandLine say(const QString& text) {
    std::fputs(qPrintable(text), stdout);
    // Text may sit in the buffer until flushed, so a full disk behind a redirection can show up
    // only here; the status is then 1, not 0.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", kProgram, std::strerror(errno));
        return ending(1);
    }
    return ending(0);
}

CommandLine refuse(const QString& program, const QString& why) {
    std::fprintf(stderr, "%s: %s\nusage: %s [--record FILE]\nTry '%s --help' for more.\n", qPrintable(program),
                 qPrintable(why), qPrintable(program), qPrintable(program));
    return ending(1);
}

}  // namespace

CommandLine readCommandLine(const QStringList& arguments) {
    const QString program = arguments.isEmpty() ? kProgram : QFileInfo(arguments.first()).fileName();
    Parser p(false);
    // parse only reports a mistake, where process would print and exit by itself. Checked first,
    // so an unknown option beside --help is refused and no help is printed.
    if (!p.parser.parse(arguments)) return refuse(program, p.parser.errorText());
    // Needs a second parser, as the first was built with the toolkit's options hidden.
    if (p.parser.isSet("help-all")) return say(Parser(true).help(program));
    if (p.parser.isSet("help") || p.parser.isSet("?")) return say(p.help(program));
    if (p.parser.isSet("version")) return say(QString("%1 %2\n").arg(kProgram, QString::fromLatin1(kVersion.data(), static_cast<qsizetype>(kVersion.size()))));

    const QStringList stray = p.parser.positionalArguments();
    if (!stray.isEmpty()) return refuse(program, QString("unexpected argument '%1'").arg(stray.first()));
    // values gives each occurrence, so "--record a --record b" is caught here; value would quietly
    // take the last.
    const QStringList records = p.parser.values(p.record);
    if (records.size() > 1) return refuse(program, "--record can be given only once");
    // An empty path stands for no recording, so "--record=" would otherwise be ignored without a
    // word.
    if (records.size() == 1 && records.first().isEmpty()) return refuse(program, "--record needs a file name");
    return {std::nullopt, records.value(0)};
}

}  // namespace vq
