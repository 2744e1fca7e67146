/*
 * Steps a keys dialog directly, without the session's inputs, and reads back its label colours,
 * its letters, whether accept is enabled and the settings lines written to `out`. open() presets
 * the stored settings, creates the session, opens the dialog and then empties `out`, so the text
 * read later comes from the test's own steps. pick() plays the change of one list, and that is the
 * moment clashes are marked; opening alone marks none. Accepting then carries the letters into the
 * settings, the console's key codes and the pads' hints.
 */
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace vq::test {
namespace {

// "RR.." for labels 1..4: R red, . white.
std::string labels(const KeyChoice& d) {
    std::string s;
    for (Position p : kPositions) s += d.red(p) ? 'R' : '.';
    return s;
}

// A list with nothing selected gives '_', so the string keeps one character for each position.
std::string letters(const KeyChoice& d) {
    std::string s;
    for (Position p : kPositions) s += d.selected(p).isLetter() ? d.selected(p).character() : '_';
    return s;
}

// A keys dialog of its own beside the program's, to step it directly.
struct KeyChoiceTest : ConsoleTest {
    KeyChoice dialog{c};

    // The settings must be preset before create and FormCreate, or the session and the dialog
    // would start from the default letters.
    void open(std::vector<std::pair<std::string, std::string>> stored = {}) {
        for (auto& [name, text] : stored) program.presetSetting(name, text);
        session.create();
        dialog.FormCreate();
        out.str("");
    }
    // `position` counts from 1, as the labels do, and must lie in 1..4.
    void pick(int position, char letter) {
        dialog.CB_Change(kPositions[position - 1], KeyLetter::fromCharacter(letter));
    }
};

TEST_F(KeyChoiceTest, PicksMarkEveryClashAndFreeLabelsOnlyWhenTheirListClashesWithNone) {
    struct Step { int position; char letter; const char* labels; bool accept; };
    struct Case { const char* name; std::vector<Step> steps; };
    // Each case starts from the defaults QPAL. In the second, the lists go QQAL, QQAA, QPAA, QPAL:
    // undoing one pair leaves the other red, and accept returns only with the last clash.
    const std::vector<Case> cases = {
        {"single clash", {{2, 'Q', "RR..", false}, {2, 'W', "....", true}}},
        {"two clashing pairs", {{2, 'Q', "RR..", false}, {4, 'A', "RRRR", false}, {2, 'P', "..RR", false},
                                {4, 'L', "....", true}}},
        {"three equal freed one by one", {{2, 'Q', "RR..", false}, {3, 'Q', "RRR.", false}, {3, 'B', "RR..", false},
                                          {2, 'C', "....", true}}},
        {"picking the letter already shown", {{1, 'Q', "....", true}}},
    };
    open();
    for (const Case& k : cases) {
        // No case accepts its picks, so opening again brings back QPAL for the next one.
        dialog.FormCreate();
        for (const Step& s : k.steps) {
            pick(s.position, s.letter);
            EXPECT_EQ(labels(dialog), s.labels) << k.name << ": list " << s.position << " to " << s.letter;
            EXPECT_EQ(dialog.acceptEnabled(), s.accept) << k.name << ": list " << s.position << " to " << s.letter;
        }
    }
}

TEST_F(KeyChoiceTest, ListsWithNothingSelectedClashWithEachOtherOnceAChangeRunsTheCheck) {
    // 30 lies past the alphabet and 0 before it, so both lists open empty.
    open({{"Key1", "30"}, {"Key2", "0"}});
    EXPECT_EQ(letters(dialog), "__AL");
    EXPECT_EQ(labels(dialog), "....");
    // The pick itself clashes with nothing; it only runs the check, which takes the two empty
    // lists as equal.
    pick(3, 'B');
    EXPECT_EQ(labels(dialog), "RR..");
    EXPECT_FALSE(dialog.acceptEnabled());
    // True while a clash stands, the opposite of acceptEnabled.
    EXPECT_TRUE(dialog.ControllaTasti());
}

TEST_F(KeyChoiceTest, AStoredClashIsNotMarkedAtOpeningAndAcceptStoresItUnchanged) {
    open({{"Key1", "23"}, {"Key2", "23"}});
    EXPECT_EQ(letters(dialog), "WWAL");
    EXPECT_EQ(labels(dialog), "....");
    // Accept is still enabled because no pick has run the check, so W can be stored for both
    // positions.
    ASSERT_TRUE(dialog.acceptEnabled());
    dialog.Puls_AcceptClick();
    const std::string written = out.str();
    EXPECT_NE(written.find("settings Key1 23\n"), std::string::npos) << written;
    EXPECT_NE(written.find("settings Key2 23\n"), std::string::npos) << written;
}

TEST_F(KeyChoiceTest, AcceptAppliesKeysAndHintsEvenWhenEveryWriteFails) {
    open({{"Key3", "40"}});
    program.setFailingWrites(true);
    state.KeyCodes[Position::SW] = 'K';  // as a run that had a lower-left letter
    pick(1, 'W');
    dialog.Puls_AcceptClick();
    // The attempted writes are printed even though they fail. Key3 goes from 40 to 0, as its list
    // has nothing selected.
    EXPECT_EQ(out.str(), "@0 settings Key1 23\n@0 settings Key2 16\n@0 settings Key3 0\n@0 settings Key4 12\n");
    EXPECT_EQ(state.KeyIndex[Position::NW].number(), 23);
    EXPECT_EQ(state.KeyCodes[Position::NW], 'W');
    EXPECT_EQ(panel.hint(Pad(Position::NW)), "Use key W");
    // A list with nothing selected stores 0 and keeps its key code.
    EXPECT_EQ(state.KeyIndex[Position::SW].number(), 0);
    EXPECT_EQ(state.KeyCodes[Position::SW], 'K');

    // A live game shows that the new letter works at once: W moves the character to the upper
    // left.
    state.GameMode = ConsoleMode::GameA;
    state.ControlsLive = true;
    session.keyDown(KeyLetter::fromCharacter('W'));
    EXPECT_EQ(state.CharPos, Position::NW);
}

}  // namespace
}  // namespace vq::test
