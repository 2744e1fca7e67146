#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "shell/held_keys.h"

namespace vq {
namespace {

// One key event given to HeldKeys: 'd' down, 'u' up, 'r' up marked as a
// repeat by the toolkit; with the key's letter and the server time.
struct Event {
    char kind;
    char key;
    unsigned long time;
};

struct KeyCase {
    const char* what;
    bool pairedRepeats;
    std::vector<Event> events;
    std::string atOnce;      // what the console got as the events came
    std::string afterwards;  // and once any held-back release is due
};

// "+Q" a press of Q reached the console, "-Q" a release.
const KeyCase kKeyCases[] = {
    {"a release alone waits for a pair's press", true, {{'d', 'Q', 10}, {'u', 'Q', 50}}, "+Q", "+Q-Q"},
    {"a release alone comes at once", false, {{'d', 'Q', 10}, {'u', 'Q', 50}}, "+Q-Q", "+Q-Q"},
    {"an unmarked pair is a repeat", true, {{'d', 'Q', 10}, {'u', 'Q', 50}, {'d', 'Q', 50}}, "+Q+Q", "+Q+Q"},
    {"an unmarked pair is a release and a press", false, {{'d', 'Q', 10}, {'u', 'Q', 50}, {'d', 'Q', 50}},
     "+Q-Q+Q", "+Q-Q+Q"},
    {"a marked repeat is no release", true, {{'d', 'Q', 10}, {'r', 'Q', 50}, {'d', 'Q', 50}}, "+Q+Q", "+Q+Q"},
    {"a marked repeat is no release either way", false, {{'d', 'Q', 10}, {'r', 'Q', 50}, {'d', 'Q', 50}}, "+Q+Q",
     "+Q+Q"},
    {"a release held back goes before the next key", true, {{'d', 'Q', 10}, {'u', 'Q', 50}, {'d', 'P', 52}},
     "+Q-Q+P", "+Q-Q+P"},
};

TEST(HeldKeysTest, ReleasesWaitOnlyWhereRepeatsComeInPairs) {
    for (const KeyCase& c : kKeyCases) {
        std::string log;
        HeldKeys keys([&](KeyLetter k) { log += "+" + std::string(1, k.character()); },
                      [&](KeyLetter k) { log += "-" + std::string(1, k.character()); }, c.pairedRepeats);
        for (const Event& e : c.events) {
            if (e.kind == 'd')
                keys.keyDown(KeyLetter::fromCharacter(e.key), e.time);
            else
                keys.keyUp(KeyLetter::fromCharacter(e.key), e.time, e.kind == 'r');
        }
        EXPECT_EQ(log, c.atOnce) << c.what;
        QTest::qWait(3 * HeldKeys::kPairWindowMs);
        EXPECT_EQ(log, c.afterwards) << c.what;
    }
}

TEST(HeldKeysTest, LosingTheKeyboardLetsGoOfEveryKeyStillDown) {
    for (bool paired : {true, false}) {
        std::string log;
        HeldKeys keys([&](KeyLetter k) { log += "+" + std::string(1, k.character()); },
                      [&](KeyLetter k) { log += "-" + std::string(1, k.character()); }, paired);
        keys.keyDown(KeyLetter::fromCharacter('Q'), 10);
        keys.keyDown(KeyLetter::fromCharacter('P'), 20);
        keys.keyUp(KeyLetter::fromCharacter('Q'), 30, false);
        keys.letGoAll();
        EXPECT_EQ(log, "+Q+P-Q-P") << (paired ? "paired" : "unpaired");
    }
}

}  // namespace
}  // namespace vq
