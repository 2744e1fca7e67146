// console-sim: runs the console on virtual time from a script (standard input
// or the file named by the only argument) and prints what happens.

#include <fstream>
#include <iostream>

#include "session.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: console-sim [SCRIPT]\n";
        return 2;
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
