// The script language both ways, and the comparison of a recording with its
// replay.

#include <gtest/gtest.h>

#include <sstream>

#include "console/state_dump.h"
#include "script/script.h"
#include "program.h"

namespace vq {
namespace {

TEST(ScriptLanguage, EveryCommandReadsBackAsItIsWritten) {
    // The HiScoreA line has a doubled and a trailing space that must both come back, so a parser
    // that splits at blanks and joins the words again would fail here. 2147483647 is the largest
    // 32-bit signed int.
    const char* lines[] = {
        "settings Key1 17",   "settings HiScoreA  a b ", "missing NW Point Over", "start",
        "clock 09:05:00",     "clock 23:59:59",          "play (no sound)",       "play Windows MM",
        "press GameA",        "press ACL right",         "release Time middle",   "release GameB",
        "keydown Q",          "keyup Z",                 "wait 0",                "wait 2147483647",
        "dump",               "dump score TimerEnemy",   "reset-hiscores",        "keys Q W A L",
        "close",              "exit",
    };
    for (const std::string line : lines) EXPECT_EQ(script::format(script::parse(line)), line);
    // The left button is the one a press names by leaving it out.
    EXPECT_EQ(script::format(script::parse("press GameB left")), "press GameB");
}

TEST(ScriptLanguage, ALineThatIsNoCommandIsNamedWithWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The wording is part of what is checked. Names and letters depend on case: "keydown q" and
    // "dump Score" fail where Q and score pass. A clock time is checked for its shape first, so
    // 9:05:00 is "not HH:MM:SS", while 24:00:00 has the right shape and fails on the number. "wait
    // +5" is refused although parseInteger, used for settings, takes "+5".
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"press Start", "unknown console button 'Start'"},
        {"press GameA thumb", "unknown mouse button 'thumb'"},
        {"press GameA left now", "wrong number of arguments for 'press'"},
        {"keydown q", "not a letter A to Z: 'q'"},
        {"clock 9:05:00", "not HH:MM:SS: '9:05:00'"},
        {"clock 24:00:00", "bad number '24'"},
        {"wait -1", "bad number '-1'"},
        {"wait +5", "bad number '+5'"},
        {"missing Bark", "unknown sample 'Bark'"},
        {"missing", "'missing' needs a STEM"},
        {"play Loud", "unknown sound mode 'Loud'"},
        {"dump Score", "unknown dump field 'Score'"},
        {"keys Q W A", "wrong number of arguments for 'keys'"},
        {"settings", "'settings' needs a NAME"},
        {"exit now", "wrong number of arguments for 'exit'"},
    };
    for (const Case& c : cases) {
        try {
            script::parse(c.line);
            // Reached only if parse threw nothing. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.line << " was read";
        } catch (const script::BadLine& bad) {
            EXPECT_STREQ(bad.what(), c.error) << c.line;
        }
    }
}

// The names come from the console's own lists, so that a sample or a sound
// mode added there can be said in a script at once.
TEST(ScriptLanguage, EverySampleEverySoundModeAndEveryConsoleButtonCanBeSaid) {
    for (std::size_t i = 0; i < kSampleFiles.size(); ++i) {
        const std::string stem(script::sampleStem(static_cast<Sample>(i)));
        // The dot is compared too, so the stem must be everything before it: a stem cut to "Poin"
        // would meet "Point" and fail.
        EXPECT_EQ(kSampleFiles[i].substr(0, stem.size() + 1), stem + ".");
        EXPECT_NO_THROW(script::parse("missing " + stem)) << stem;
    }
    for (SoundMode mode : kSoundModes)
        EXPECT_EQ(std::get<script::Play>(script::parse("play " + std::string(soundModeName(mode)))).mode, mode);
    for (El button : {El::Puls_GameA, El::Puls_GameB, El::Puls_Time, El::Puls_ACL}) {
        // ASSERT rather than EXPECT, because the next statement dereferences the optional.
        ASSERT_TRUE(script::buttonName(button));
        EXPECT_EQ(std::get<script::Press>(script::parse("press " + std::string(*script::buttonName(button)))).button,
                  button);
    }
    // Elements other than the four console buttons, such as a direction button or a picture, have
    // no name a script can press.
    EXPECT_FALSE(script::buttonName(El::Puls_NW));
    EXPECT_FALSE(script::buttonName(El::Im_Base));
}

TEST(ScriptLanguage, ADumpIsAsManyLinesAsTheLanguageSays) {
    std::ostringstream out;
    sim::Program program(out);
    program.session().create();
    // Ties the script language's line count to the dump the console really makes. A line added to
    // the dump needs kDumpLines changed with it, and the 5 expected in the state dump test.
    EXPECT_EQ(stateLines(program.console()).size(), script::kDumpLines);
}

// A recording as the game writes it: a session, then its final state.
struct ReplayCheck : ::testing::Test {
    // Stops short of dump and exit so that the tests can add them, or leave them out to stand for
    // a program that was cut off.
    const std::string session = "start\nclock 10:00:00\nplay (no sound)\npress GameA\nrelease GameA\nwait 2500\n";
    std::vector<std::string> finalState;  // as a replay dumps it

    // Runs the session once and keeps its dump, so the expected state comes from the program
    // itself and not from a text written here. The dump has to come before exit in the script, or
    // nothing would be printed for lastDump to find.
    void SetUp() override {
        std::istringstream in(session + "dump\nexit\n");
        std::ostringstream out, err;
        ASSERT_EQ(sim::runScript(in, out, err), 0);
        std::istringstream lines(out.str());
        std::vector<std::string> all;
        for (std::string line; std::getline(lines, line);) all.push_back(line);
        finalState = script::lastDump(all);
        ASSERT_EQ(finalState.size(), script::kDumpLines);
    }
    // Builds a recording: the commands, the heading, the given state lines and a closing remark on
    // ticks that must not be taken for state. An empty body means the usual session with dump and
    // exit, while a body of its own lets the replay go wrong under a valid final state.
    std::string recording(const std::vector<std::string>& state, const std::string& body = {}) const {
        std::string text = (body.empty() ? session + "dump\nexit\n" : body) + std::string(script::kFinalStateHeading) + "\n";
        for (const std::string& line : state) text += script::finalStateLine(line) + "\n";
        return text + "# 10 ticks, 0 of them 10 ms or more late\n";
    }
};

TEST_F(ReplayCheck, SaysIdenticalOrTheFirstDifferenceOrWhyThereIsNothingToCompare) {
    std::vector<std::string> otherScore = finalState;
    const std::string score = otherScore[0].substr(otherScore[0].find("score="), 7);
    // Makes sure the score is the single digit 0, since the replacement below swaps exactly seven
    // characters.
    ASSERT_EQ(score, "score=0");
    otherScore[0].replace(otherScore[0].find("score="), 7, "score=3");
    // Without its last line the recording runs out first, so the difference is named by the first
    // word of the replayed line, with "(nothing)" on the recorded side.
    std::vector<std::string> cut(finalState.begin(), finalState.end() - 1);

    struct Case {
        const char* what;
        std::string recording;
        int exit;
        std::string out, err;
    };
    // The exit code is 0 for identical, 1 for a difference and 2 when no comparison could be made.
    // Differences go to out and reasons for not comparing go to err, so in each case one of the
    // two stays empty.
    const Case cases[] = {
        {"same", recording(finalState), 0, "identical\n", ""},
        {"a field", recording(otherScore), 1,
         "first difference: recorded score=3, replayed score=0\nrecorded: " + otherScore[0] +
             "\nreplayed: " + finalState[0] + "\n",
         ""},
        {"a line fewer", recording(cut), 1,
         "first difference: recorded (nothing), replayed " + finalState.back().substr(0, finalState.back().find(' ')) +
             "\nrecorded: \nreplayed: " + finalState.back() + "\n",
         ""},
        {"no end", session, 2, "", "rec.sim holds no final state: the program did not end (killed, or it crashed?)\n"},
        {"bad line", recording(finalState, "start\njump\n"), 2, "", "the replay stopped: line 2: unknown command 'jump'\n"},
        {"no dump", recording(finalState, "start\nexit\n"), 2, "", "the replay printed no dump\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        // The name serves the messages: the "no end" case expects it in its text.
        EXPECT_EQ(sim::checkReplay(c.recording, "rec.sim", out, err), c.exit) << c.what;
        EXPECT_EQ(out.str(), c.out) << c.what;
        EXPECT_EQ(err.str(), c.err) << c.what;
    }
}

}  // namespace
}  // namespace vq
