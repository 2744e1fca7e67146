#pragma once
// The program on virtual time, its session and console, and helpers to put
// the console into a state.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/state_dump.h"
#include "console_probe.h"
#include "program.h"

namespace vq::test {

inline std::uint32_t lcg(std::uint32_t seed) { return seed * 134775813u + 1u; }

// How many draws of the generator lie between two of its states.
inline int drawsBetween(std::uint32_t from, std::uint32_t to) {
    for (int n = 0; n < 1000; ++n, from = lcg(from))
        if (from == to) return n;
    return -1;
}

// Four letters, one for each position in order: "QPAL".
inline ByPosition<KeyLetter> keyLetters(std::string_view four) {
    ByPosition<KeyLetter> letters;
    for (Position p : kPositions)
        letters[p] = KeyLetter::fromCharacter(four.at(static_cast<std::size_t>(number(p) - 1)));
    return letters;
}

struct ConsoleTest : ::testing::Test {
    std::ostringstream out;
    sim::Program program{out};
    Session& session = program.session();
    Console& c = ConsoleProbe::console(session);
    ConsoleState& state = ConsoleProbe::state(c);
    Panel& panel = ConsoleProbe::panel(c);
    ConsoleProbe probe{c};

    void start(SoundMode sound = SoundMode::Silent) {
        session.create();
        play(sound);
        out.str("");
    }
    // PLAY with `sound` chosen in the start window.
    void play(SoundMode sound) {
        session.chooseSound(sound);
        session.play();
    }
    // The lines printed since the last call, without their time stamps.
    std::vector<std::string> events() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find(' ') + 1));
        out.str("");
        return lines;
    }
    void wait(std::int64_t ms) { program.wait(ms); }
    void click(El button) {
        session.pressButton(button, MouseButton::Left);
        session.releaseButton(button, MouseButton::Left);
    }
    void clearEnemies() {
        for (Position r : kPositions)
            for (int s = 1; s <= 5; ++s) panel.hide(ImEnemy(r, s));
    }
    std::vector<El> litEnemies() const {
        std::vector<El> lit;
        for (Position r : kPositions)
            for (int s = 1; s <= 5; ++s)
                if (panel.visible(ImEnemy(r, s))) lit.push_back(ImEnemy(r, s));
        return lit;
    }
    bool lit(El e) const { return panel.visible(e); }
    // What digit place 1..4 shows.
    std::optional<int> digit(int place) const { return c.readout().digits.at(static_cast<std::size_t>(place - 1)); }
};

}  // namespace vq::test
