// console-sim: runs the console on virtual time from a script (standard input
// or the file named by the only argument) and prints what happens.
// `console-sim --layout` prints the console window's element rectangles
// instead, one "NAME X Y W H" a line, for scripts that look at the screen.
// `console-sim --check FILE` replays a recording of the game and compares the
// state it ends in with the recorded one: "identical" (exit 0), the first
// difference (exit 1), or nothing to compare (exit 2).

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "console/layout.h"
#include "program.h"

namespace {

constexpr char kUsage[] =
    "usage: console-sim [SCRIPT]     replays SCRIPT, or standard input, and prints what happens\n"
    "       console-sim --layout     prints the console window's elements, NAME X Y W H a line\n"
    "       console-sim --check FILE replays a recording and compares its final state\n"
    "       console-sim --help\n";

int refuse(std::string_view what, std::string_view why) {
    std::cerr << "console-sim: " << what << ": " << why << '\n';
    return 2;
}

// The whole of a readable file, or why not.
std::optional<std::string> readAll(const char* path, int& status) {
    // A folder opens as a stream that simply reads nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        status = refuse(path, std::strerror(EISDIR));
        return std::nullopt;
    }
    std::ifstream file(path);
    if (!file) {
        status = refuse(path, std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        status = refuse(path, "cannot read it to the end");
        return std::nullopt;
    }
    return text.str();
}

int run(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--check") {
        int status = 0;
        const std::optional<std::string> text = readAll(argv[2], status);
        if (!text) return status;
        return vq::sim::checkReplay(*text, argv[2], std::cout, std::cerr);
    }
    const std::string_view arg = argc == 2 ? argv[1] : "";
    if (argc > 2 || (arg.size() > 1 && arg.front() == '-' && arg != "--layout" && arg != "--help" && arg != "-h")) {
        std::cerr << kUsage;
        return 2;
    }
    if (arg == "--help" || arg == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (arg == "--layout") {
        for (const vq::Element& e : vq::layout())
            std::cout << e.name << ' ' << e.rect.x << ' ' << e.rect.y << ' ' << e.rect.w << ' ' << e.rect.h << '\n';
        return 0;
    }
    if (argc < 2) return vq::sim::runScript(std::cin, std::cout, std::cerr);

    // A folder opens as a stream that simply reads nothing.
    std::error_code ec;
    if (std::filesystem::is_directory(argv[1], ec)) return refuse(argv[1], std::strerror(EISDIR));
    std::ifstream file(argv[1]);
    if (!file) return refuse(argv[1], std::strerror(errno));
    const int status = vq::sim::runScript(file, std::cout, std::cerr);
    if (file.bad()) return refuse(argv[1], "cannot read it to the end");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = run(argc, argv);
    // What was printed must have got out; a run whose output was lost fails.
    errno = 0;
    if (!std::cout.flush()) return refuse("standard output", errno ? std::strerror(errno) : "cannot write");
    return status;
}
