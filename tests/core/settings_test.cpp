#include "fixture.h"

namespace vq::test {
namespace {

TEST(ParseInteger, AcceptsDecimalIntegersOnly) {
    struct Case { const char* text; std::optional<int> value; };
    for (auto k : {Case{"17", 17}, Case{"-1", -1}, Case{"+5", 5}, Case{"0", 0}, Case{"2147483647", 2147483647},
                   Case{"", std::nullopt}, Case{"x", std::nullopt}, Case{"1x", std::nullopt}, Case{" 1", std::nullopt},
                   Case{"2147483648", std::nullopt}, Case{"+-1", std::nullopt}, Case{"++1", std::nullopt},
                   Case{"-", std::nullopt}}) {
        EXPECT_EQ(parseInteger(k.text), k.value) << '"' << k.text << '"';
    }
}

using SettingsTest = ConsoleTest;

TEST_F(SettingsTest, FirstStartWritesTheDefaultKeysBackAndNothingElse) {
    session.start();
    EXPECT_EQ(events(), (std::vector<std::string>{"settings Key1 17", "settings Key2 16", "settings Key3 1",
                                                  "settings Key4 12"}));
    EXPECT_EQ(state.HiscoreA, 0);
    EXPECT_EQ(session.startWindow().selected(), std::nullopt);
    EXPECT_FALSE(session.startWindow().playEnabled());
}

TEST_F(SettingsTest, BadValuesGiveDefaultsAndAreReplacedOnWriteBack) {
    session.presetSetting("Key2", "x");
    session.presetSetting("Key1", "30");
    session.presetSetting("hiscorea", "57");
    session.presetSetting("HISCOREB", "");
    session.presetSetting("SoundMode", "5");
    session.start();
    EXPECT_EQ(events(), (std::vector<std::string>{"settings Key1 30", "settings Key2 16", "settings Key3 1",
                                                  "settings Key4 12"}));
    EXPECT_EQ(state.HiscoreA, 57);
    EXPECT_EQ(state.HiscoreB, 0);
    EXPECT_FALSE(session.startWindow().playEnabled());
}

TEST_F(SettingsTest, EachCommandWritesItsValuesAsOneChange) {
    session.start();
    EXPECT_EQ(session.settingsChanges(), 1) << "the four keys written back";
    session.keys(keyLetters("WESD"));
    EXPECT_EQ(session.settingsChanges(), 2) << "four new keys";
    session.resetHiscores();
    EXPECT_EQ(session.settingsChanges(), 3) << "both best scores";
    EXPECT_EQ(events(), (std::vector<std::string>{"settings Key1 17", "settings Key2 16", "settings Key3 1",
                                                  "settings Key4 12", "settings Key1 23", "settings Key2 5",
                                                  "settings Key3 19", "settings Key4 4", "settings HiScoreA 0",
                                                  "settings HiScoreB 0", "beep"}));
}

TEST_F(SettingsTest, StoredSoundModeIsPreselected) {
    session.presetSetting("soundmode", "1");
    session.start();
    EXPECT_EQ(session.startWindow().text(), "DirectSound");
    EXPECT_TRUE(session.startWindow().playEnabled());
}

// The program readies its sound backend for a mode with sound only.
TEST_F(SettingsTest, EveryModeButNoSoundIsOneWithSound) {
    struct Case { const char* stored; bool withSound; };
    for (auto k : {Case{"0", true}, Case{"1", true}, Case{"2", false}, Case{"-1", false}, Case{"7", false}}) {
        sim::Session s(out);
        s.presetSetting("SoundMode", k.stored);
        s.start();
        EXPECT_EQ(s.startWindow().withSound(), k.withSound) << k.stored;
    }
}

}  // namespace
}  // namespace vq::test
