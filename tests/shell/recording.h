#pragma once
// Reading what the recorder wrote, for the tests that play through the
// windows.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include "script/script.h"

namespace vq {
// Beside the test files' own helpers, which a unity build puts in the same
// unnamed namespace.
namespace {

inline std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script's commands after start, without waits and comments.
inline std::vector<std::string> inputsOf(const std::string& recording) {
    std::vector<std::string> inputs;
    std::istringstream in(recording);
    bool started = false;
    for (std::string line; std::getline(in, line);) {
        started = started || line == "start";
        const std::string_view word = script::firstWord(line);
        if (started && !script::isComment(line) && word != "wait" && word != "clock") inputs.push_back(line);
    }
    return inputs;
}

}  // namespace
}  // namespace vq
