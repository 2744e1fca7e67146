// console-sim: runs the console on virtual time from a script (standard input
// or the file named by the only argument) and prints what happens.
// `console-sim --layout` prints the console window's element rectangles
// instead, one "NAME X Y W H" a line, for scripts that look at the screen.
// `console-sim --check FILE` replays a recording of the game and compares the
// state it ends in with the recorded one: "identical" (exit 0), the first
// difference (exit 1), or nothing to compare (exit 2).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include "console/layout.h"
#include "session.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--check") {
        std::ifstream file(argv[2]);
        std::ostringstream text;
        if (!file || std::filesystem::is_directory(argv[2]) || (text << file.rdbuf(), file.bad())) {
            std::cerr << "cannot read " << argv[2] << '\n';
            return 2;
        }
        return vq::sim::checkReplay(text.str(), argv[2], std::cout, std::cerr);
    }
    if (argc > 2) {
        std::cerr << "usage: console-sim [SCRIPT]\n       console-sim --layout\n       console-sim --check FILE\n";
        return 2;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--layout") {
        for (const vq::Element& e : vq::layout())
            std::cout << e.name << ' ' << e.rect.x << ' ' << e.rect.y << ' ' << e.rect.w << ' ' << e.rect.h << '\n';
        return 0;
    }
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "cannot read " << argv[1] << '\n';
            return 2;
        }
        return vq::sim::runScript(file, std::cout, std::cerr);
    }
    return vq::sim::runScript(std::cin, std::cout, std::cerr);
}
