// console-sim: runs the console on virtual time from a script (standard input
// or the file named by the only argument) and prints what happens.
// `console-sim --layout` prints the console window's element rectangles
// instead, one "NAME X Y W H" a line, for scripts that look at the screen.

#include <fstream>
#include <iostream>
#include <string_view>

#include "console/layout.h"
#include "session.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: console-sim [SCRIPT]\n       console-sim --layout\n";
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
