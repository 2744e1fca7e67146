// What a gamepad's buttons stand for, and which of the pads' presses and
// releases reach the console.

#include <gtest/gtest.h>

#include "input/pad_buttons.h"

namespace vq {
namespace {

using Kind = PadInput::Kind;
KeyLetter letter(char c) { return KeyLetter::fromCharacter(c); }
// Letters in the order upper left, upper right, lower left, lower right. The array of 5 is four
// letters and the closing zero, so a literal of another length does not compile.
ByPosition<KeyLetter> keys(const char (&letters)[5]) {
    return {letter(letters[0]), letter(letters[1]), letter(letters[2]), letter(letters[3])};
}
// The letters in use wherever a test does not set its own.
const ByPosition<KeyLetter> kDefaultKeys = keys("QPAL");

// These four build the expected inputs, which are compared whole: a key input leaves the button at
// its default, and a button input carries an empty letter.
PadInput keyDown(char key) { return {Kind::KeyDown, letter(key)}; }
PadInput keyUp(char key) { return {Kind::KeyUp, letter(key)}; }
PadInput buttonDown(El b) { return {Kind::ButtonDown, KeyLetter(), b}; }
PadInput buttonUp(El b) { return {Kind::ButtonUp, KeyLetter(), b}; }

TEST(PadMapping, MirrorsTheConsoleAndLeavesTheOtherButtonsUnused) {
    struct Case {
        PadButton button;
        std::optional<PadTarget> target;
    };
    // Left-hand buttons stand for the left positions and right-hand ones for the right, the upper
    // of each pair for the upper position. A target is either a position, which still needs a
    // letter to become a key, or a button of the console. The unused buttons are listed as well,
    // so that giving one a meaning fails here.
    const Case cases[] = {
        {PadButton::LeftShoulder, Position::NW},   {PadButton::LeftTrigger, Position::SW},
        {PadButton::RightShoulder, Position::NE},  {PadButton::RightTrigger, Position::SE},
        {PadButton::DPadUp, Position::NW},         {PadButton::DPadLeft, Position::SW},
        {PadButton::North, Position::NE},          {PadButton::East, Position::SE},
        {PadButton::Start, El::Puls_GameA},
        {PadButton::Back, El::Puls_GameB},
        {PadButton::West, El::Puls_Time},
        {PadButton::South, std::nullopt},               {PadButton::Guide, std::nullopt},
        {PadButton::DPadDown, std::nullopt},            {PadButton::DPadRight, std::nullopt},
        {PadButton::LeftStick, std::nullopt},           {PadButton::RightStick, std::nullopt},
    };
    // Compared as optionals, so a button without a target must give nullopt, not some default
    // position.
    for (const Case& c : cases) EXPECT_EQ(padTarget(c.button), c.target) << padButtonName(c.button);
}

TEST(PadPresses, APositionButtonPressesAndReleasesItsPositionsKey) {
    PadPresses presses;
    // LeftTrigger is the lower left position, the third letter of QPAL. The release is given no
    // letters: `presses` has to remember what the press sent.
    EXPECT_EQ(presses.press(0, PadButton::LeftTrigger, kDefaultKeys), keyDown('A'));
    EXPECT_EQ(presses.release(0, PadButton::LeftTrigger), keyUp('A'));
    // The keys dialog's letters, whatever they are.
    const ByPosition<KeyLetter> changed = keys("WESD");
    // East is the lower right position, so the fourth letter of WESD.
    EXPECT_EQ(presses.press(0, PadButton::East, changed), keyDown('D'));
    EXPECT_EQ(presses.release(0, PadButton::East), keyUp('D'));
}

TEST(PadPresses, AKeyComesUpAsItWentDownThoughTheKeysChangeMeanwhile) {
    PadPresses presses;
    EXPECT_EQ(presses.press(0, PadButton::LeftShoulder, kDefaultKeys), keyDown('Q'));
    EXPECT_EQ(presses.release(0, PadButton::LeftShoulder), keyUp('Q'));
    ASSERT_EQ(presses.press(0, PadButton::LeftShoulder, kDefaultKeys), keyDown('Q'));
    const ByPosition<KeyLetter> changed = keys("WESD");
    // Both buttons stand for the upper left, yet Q is still down when W goes down. Holding is
    // therefore kept by key and not by position; otherwise this second press would be swallowed
    // and Q or W would come up wrongly.
    EXPECT_EQ(presses.press(0, PadButton::DPadUp, changed), keyDown('W'));
    EXPECT_EQ(presses.release(0, PadButton::LeftShoulder), keyUp('Q'));
    EXPECT_EQ(presses.release(0, PadButton::DPadUp), keyUp('W'));
}

TEST(PadPresses, ConsoleButtonsArePressedAndReleased) {
    PadPresses presses;
    // Pad 3 is used with no other pad seen before it, so pad numbers need not start at 0 or be
    // consecutive.
    for (auto [pad, console] : {std::pair{PadButton::Start, El::Puls_GameA}, {PadButton::Back, El::Puls_GameB},
                                {PadButton::West, El::Puls_Time}}) {
        EXPECT_EQ(presses.press(3, pad, kDefaultKeys), buttonDown(console)) << padButtonName(pad);
        EXPECT_EQ(presses.release(3, pad), buttonUp(console)) << padButtonName(pad);
    }
}

// Two buttons for one thing, on one pad or on two, hold it as one key: down
// with the first, up with the last.
TEST(PadPresses, ButtonsForTheSameThingHoldItTogether) {
    struct Case {
        const char* what;
        int padA;
        PadButton a;
        int padB;
        PadButton b;
        PadInput down, up;
    };
    // The pairs cover two buttons of one pad, one button on two pads, and a console button in
    // place of a key. Pad 7 shows again that the numbers may have gaps.
    const Case cases[] = {
        {"shoulder and D-pad", 0, PadButton::LeftShoulder, 0, PadButton::DPadUp, keyDown('Q'), keyUp('Q')},
        {"two pads' triggers", 0, PadButton::RightTrigger, 1, PadButton::RightTrigger, keyDown('L'), keyUp('L')},
        {"two pads' Start", 0, PadButton::Start, 7, PadButton::Start, buttonDown(El::Puls_GameA),
         buttonUp(El::Puls_GameA)},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that nothing held in one reaches the next.
        PadPresses presses;
        EXPECT_EQ(presses.press(c.padA, c.a, kDefaultKeys), c.down) << c.what;
        EXPECT_EQ(presses.press(c.padB, c.b, kDefaultKeys), std::nullopt) << c.what;
        // The button pressed first is let go first, so the up must wait for the other one,
        // whichever of them sent the down.
        EXPECT_EQ(presses.release(c.padA, c.a), std::nullopt) << c.what;
        EXPECT_EQ(presses.release(c.padB, c.b), c.up) << c.what;
    }
}

TEST(PadPresses, WhatNeverWentDownNeverComesUp) {
    PadPresses presses;
    // Unused buttons, a position without a key, a release of a press that
    // did not reach the console, a second press of a held button.
    EXPECT_EQ(presses.press(0, PadButton::South, kDefaultKeys), std::nullopt);
    EXPECT_EQ(presses.release(0, PadButton::South), std::nullopt);
    // Only the upper left has no letter. A press there has no key to send, so it must not be
    // recorded either, or its release would send an up without a down.
    const ByPosition<KeyLetter> noUpperLeft{KeyLetter(), letter('P'), letter('A'), letter('L')};
    EXPECT_EQ(presses.press(0, PadButton::LeftShoulder, noUpperLeft), std::nullopt);
    EXPECT_EQ(presses.release(0, PadButton::LeftShoulder), std::nullopt);
    EXPECT_EQ(presses.release(0, PadButton::RightShoulder), std::nullopt);
    EXPECT_EQ(presses.press(0, PadButton::RightShoulder, kDefaultKeys), keyDown('P'));
    // The second press of the same button adds no second hold: the one release below brings P up,
    // and the next finds nothing.
    EXPECT_EQ(presses.press(0, PadButton::RightShoulder, kDefaultKeys), std::nullopt);
    EXPECT_EQ(presses.release(0, PadButton::RightShoulder), keyUp('P'));
    EXPECT_EQ(presses.release(0, PadButton::RightShoulder), std::nullopt);
    // Nothing may be left over from the presses that were refused.
    EXPECT_TRUE(presses.releaseAll().empty());
}

TEST(PadPresses, AGonePadLetsGoOfWhatOnlyItHeld) {
    PadPresses presses;
    // Pad 1 holds Q and Start, pad 2 holds Start and L, so Start is the one thing both hold.
    presses.press(1, PadButton::LeftShoulder, kDefaultKeys);
    presses.press(1, PadButton::Start, kDefaultKeys);
    presses.press(2, PadButton::Start, kDefaultKeys);
    presses.press(2, PadButton::RightTrigger, kDefaultKeys);
    // Start is missing from the result because pad 2 still holds it.
    EXPECT_EQ(presses.releasePad(1), std::vector<PadInput>{keyUp('Q')});
    EXPECT_EQ(presses.release(1, PadButton::Start), std::nullopt) << "let go already";
    // Whole vectors are compared, so the order counts too: Start before L, as pad 2 pressed them.
    EXPECT_EQ(presses.releaseAll(), (std::vector<PadInput>{buttonUp(El::Puls_GameA), keyUp('L')}));
    // releaseAll has forgotten the buttons as well, so a release that arrives late sends no second
    // up.
    EXPECT_EQ(presses.release(2, PadButton::RightTrigger), std::nullopt);
}

// As a keyboard's: the last key that went down, until it comes up; a key
// held from before does not take the repeat over again.
TEST(PadPresses, TheLastKeyDownIsTheOneThatRepeats) {
    // One run through the repeating key: Q, then P, then none, then L, then none. The steps build
    // on each other, so their order matters.
    PadPresses presses;
    EXPECT_EQ(presses.repeatingKey(), std::nullopt);
    presses.press(0, PadButton::LeftShoulder, kDefaultKeys);
    EXPECT_EQ(presses.repeatingKey(), letter('Q'));
    presses.press(0, PadButton::Start, kDefaultKeys);
    EXPECT_EQ(presses.repeatingKey(), letter('Q')) << "a console button does not repeat";
    presses.press(1, PadButton::RightShoulder, kDefaultKeys);
    EXPECT_EQ(presses.repeatingKey(), letter('P'));
    // North stands for the upper right as RightShoulder does, so P gets a second holder and
    // outlasts the release on pad 1.
    presses.press(0, PadButton::North, kDefaultKeys);  // P already held
    presses.release(1, PadButton::RightShoulder);
    EXPECT_EQ(presses.repeatingKey(), letter('P')) << "still held by North";
    presses.release(0, PadButton::North);
    // Q is still held from the start, but the repeat does not fall back to it when P comes up.
    EXPECT_EQ(presses.repeatingKey(), std::nullopt);
    presses.press(1, PadButton::East, kDefaultKeys);
    // Q coming up must not stop the repeat of L, which went down after it.
    presses.release(0, PadButton::LeftShoulder);
    EXPECT_EQ(presses.repeatingKey(), letter('L'));
    // With everything let go, the repeat must end too, or a key that is up would go on repeating.
    presses.releaseAll();
    EXPECT_EQ(presses.repeatingKey(), std::nullopt);
}

}  // namespace
}  // namespace vq
