/*
 * Checks how stored settings are read when a session is created and what is written back. Values
 * are preset on the simulated program before session.create(), which reads them; the tests then
 * look at the state, the start choice and the list of recorded events. The keys are stored as
 * numbers, and the events list each setting written, while settingsChanges() counts writes by
 * group.
 */
#include "fixture.h"

namespace vq::test {
namespace {

TEST(ParseInteger, AcceptsDecimalIntegersOnly) {
    struct Case { const char* text; std::optional<int> value; };
    // One sign at most may come first, nothing may stand before or after the number, and it must
    // fit an int: 2147483647 passes and 2147483648 gives no value.
    for (auto k : {Case{"17", 17}, Case{"-1", -1}, Case{"+5", 5}, Case{"0", 0}, Case{"2147483647", 2147483647},
                   Case{"", std::nullopt}, Case{"x", std::nullopt}, Case{"1x", std::nullopt}, Case{" 1", std::nullopt},
                   Case{"2147483648", std::nullopt}, Case{"+-1", std::nullopt}, Case{"++1", std::nullopt},
                   Case{"-", std::nullopt}}) {
        EXPECT_EQ(parseInteger(k.text), k.value) << '"' << k.text << '"';
    }
}

using SettingsTest = ConsoleTest;

TEST_F(SettingsTest, FirstStartWritesTheDefaultKeysBackAndNothingElse) {
    session.create();
    EXPECT_EQ(events(), (std::vector<std::string>{"settings Key1 17", "settings Key2 16", "settings Key3 1",
                                                  "settings Key4 12"}));
    EXPECT_EQ(state.HiscoreA, 0);
    EXPECT_EQ(session.startChoice().selected(), std::nullopt);
    EXPECT_FALSE(session.startChoice().playEnabled());
}

TEST_F(SettingsTest, BadValuesGiveDefaultsAndAreReplacedOnWriteBack) {
    program.presetSetting("Key2", "x");
    program.presetSetting("Key1", "30");
    // Names are matched whatever their case, so this reaches HiscoreA as 57. The bad Key2 becomes
    // 16, and the good Key1 keeps its 30 but is written back along with the rest.
    program.presetSetting("hiscorea", "57");
    program.presetSetting("HISCOREB", "");
    program.presetSetting("SoundMode", "5");
    session.create();
    EXPECT_EQ(events(), (std::vector<std::string>{"settings Key1 30", "settings Key2 16", "settings Key3 1",
                                                  "settings Key4 12"}));
    EXPECT_EQ(state.HiscoreA, 57);
    EXPECT_EQ(state.HiscoreB, 0);
    EXPECT_FALSE(session.startChoice().playEnabled());
}

TEST_F(SettingsTest, EachCommandWritesItsValuesAsOneChange) {
    session.create();
    EXPECT_EQ(program.settingsChanges(), 1) << "the four keys written back";
    // Letters are stored by their place in the alphabet: W, E, S, D become 23, 5, 19, 4.
    session.chooseKeys(keyLetters("WESD"));
    EXPECT_EQ(program.settingsChanges(), 2) << "four new keys";
    session.resetHiscores();
    EXPECT_EQ(program.settingsChanges(), 3) << "both best scores";
    // The list starts with the four default keys because nothing has read the events since
    // create().
    EXPECT_EQ(events(), (std::vector<std::string>{"settings Key1 17", "settings Key2 16", "settings Key3 1",
                                                  "settings Key4 12", "settings Key1 23", "settings Key2 5",
                                                  "settings Key3 19", "settings Key4 4", "settings HiScoreA 0",
                                                  "settings HiScoreB 0", "beep"}));
}

TEST_F(SettingsTest, StoredSoundModeIsPreselected) {
    program.presetSetting("soundmode", "1");
    session.create();
    EXPECT_EQ(session.startChoice().text(), "DirectSound");
    EXPECT_TRUE(session.startChoice().playEnabled());
}

// The program readies its sound backend for a mode with sound only.
TEST_F(SettingsTest, EveryModeButNoSoundIsOneWithSound) {
    struct Case { const char* stored; bool withSound; };
    for (auto k : {Case{"0", true}, Case{"1", true}, Case{"2", false}, Case{"-1", false}, Case{"7", false}}) {
        // A new program for each case, since the stored mode is taken up at create(). The values
        // -1 and 7 select no mode and therefore count as without sound.
        sim::Program p(out);
        p.presetSetting("SoundMode", k.stored);
        p.session().create();
        EXPECT_EQ(p.session().startChoice().withSound(), k.withSound) << k.stored;
    }
}

}  // namespace
}  // namespace vq::test
