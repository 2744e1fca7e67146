/*
 * Sends key presses and pointer moves to the console and checks which pads go down, where the
 * character goes and what the latch `KeyHeld` does. A pad that is pressed has its element hidden,
 * so lit() being false for a Puls_ element means that it is down. The latch is one flag for the
 * whole keyboard: the first key down takes it and may move the character, and a release clears it.
 * Other tests follow a letter from its stored number to the key code and the hint, and the last
 * one covers dragging the window.
 */
#include "fixture.h"

namespace vq::test {
namespace {

// A live game with the character at the lower right, so that a move to another position shows.
// CharPos is set by hand, so MostraChar is called to bring the screen in line with it.
struct KeyLatch : ConsoleTest {
    void SetUp() override {
        start();
        state.GameMode = ConsoleMode::GameA;
        state.ControlsLive = true;
        state.CharPos = Position::SE;
        probe.MostraChar(Position::SE);
    }
};

TEST_F(KeyLatch, HeldKeyMovesOnceAndRepeatsDoNothing) {
    session.keyDown(KeyLetter::fromCharacter('Q'));
    EXPECT_EQ(state.CharPos, Position::NW);
    EXPECT_FALSE(lit(El::Puls_NW));
    state.CharPos = Position::SE;  // a repeat must not move it back
    session.keyDown(KeyLetter::fromCharacter('Q'));
    session.keyDown(KeyLetter::fromCharacter('Q'));
    EXPECT_EQ(state.CharPos, Position::SE);
    // The release does both things at once: the pad comes up and the latch is free for the next
    // press.
    session.keyUp(KeyLetter::fromCharacter('Q'));
    EXPECT_TRUE(lit(El::Puls_NW));
    EXPECT_FALSE(state.KeyHeld);
}

// Since the latch does not know which key took it, letting go of P frees it although Q is still
// down.
TEST_F(KeyLatch, SecondKeyOnlyPressesItsPadAndEitherReleaseClearsTheLatch) {
    session.keyDown(KeyLetter::fromCharacter('Q'));
    session.keyDown(KeyLetter::fromCharacter('P'));
    EXPECT_EQ(state.CharPos, Position::NW);
    EXPECT_FALSE(lit(El::Puls_NE));
    session.keyUp(KeyLetter::fromCharacter('P'));
    EXPECT_FALSE(state.KeyHeld);
    session.keyDown(KeyLetter::fromCharacter('Q'));  // a repeat of the key still held moves again
    EXPECT_EQ(state.CharPos, Position::NW);
    EXPECT_TRUE(lit(El::Im_PosNW));
    // CharPos was NW already, so it cannot tell whether the repeat of Q counted. That L now fails
    // to move the character shows that the repeat took the latch again.
    session.keyDown(KeyLetter::fromCharacter('L'));
    EXPECT_EQ(state.CharPos, Position::NW);
}

TEST_F(KeyLatch, OutsideTheGamesKeysOnlyPressThePad) {
    // Controls stay live from SetUp, so it is the mode alone that keeps the key from latching and
    // moving.
    for (ConsoleMode mode : {ConsoleMode::Clock, ConsoleMode::AllLit}) {
        state.GameMode = mode;
        session.keyDown(KeyLetter::fromCharacter('A'));
        EXPECT_FALSE(lit(El::Puls_SW)) << modeNumber(mode);
        EXPECT_FALSE(state.KeyHeld) << modeNumber(mode);
        EXPECT_EQ(state.CharPos, Position::SE) << modeNumber(mode);
        session.keyUp(KeyLetter::fromCharacter('A'));
        EXPECT_TRUE(lit(El::Puls_SW)) << modeNumber(mode);
    }
}

// Latching does not depend on the controls: the press counts as held even when it may not move the
// character.
TEST_F(KeyLatch, WithControlsOffTheFirstPressLatchesWithoutMoving) {
    state.ControlsLive = false;
    session.keyDown(KeyLetter::fromCharacter('A'));
    EXPECT_TRUE(state.KeyHeld);
    EXPECT_EQ(state.CharPos, Position::SE);
}

using KeyCodes = ConsoleTest;

TEST_F(KeyCodes, OnlyLettersOneToTwentySixAssignACode) {
    struct Case { int index; std::uint16_t code; };
    // The cases share one console and their order matters: 26 leaves code 90, which 0, 27 and -3
    // must not touch, and 17 then shows that a letter still replaces it (64 + 17 = 81).
    for (auto k : {Case{1, 65}, Case{26, 90}, Case{0, 90}, Case{27, 90}, Case{-3, 90}, Case{17, 81}}) {
        probe.AssegnaWord(Position::NW, KeyLetter::fromNumber(k.index));
        EXPECT_EQ(state.KeyCodes[Position::NW], k.code) << k.index;
    }
}

// The stored number, the dialog's list item and the typed character name one
// letter; a number or item outside the alphabet names none.
TEST(KeyLetters, NumberListItemAndCharacterAgree) {
    struct Case { int number; int item; char character; bool letter; };
    // The item is the number less 1 and the character is 64 plus the number, so 0 gives '@' and 27
    // gives '[', the neighbours of 'A' and 'Z'.
    for (auto k : {Case{1, 0, 'A', true}, Case{17, 16, 'Q', true}, Case{26, 25, 'Z', true}, Case{0, -1, '@', false},
                   Case{27, -1, '[', false}}) {
        const KeyLetter l = KeyLetter::fromNumber(k.number);
        EXPECT_EQ(l.isLetter(), k.letter) << k.number;
        EXPECT_EQ(l.listItem(), k.item) << k.number;
        EXPECT_EQ(l.character(), k.character) << k.number;
        // Outside the alphabet the way back is not checked, as the item is -1 for both numbers.
        if (!k.letter) continue;
        EXPECT_EQ(KeyLetter::fromListItem(k.item), l) << k.number;
        EXPECT_EQ(KeyLetter::fromCharacter(k.character), l) << k.number;
        EXPECT_EQ(l.keyCode(), static_cast<std::uint16_t>(k.character)) << k.number;
    }
    // The items just outside 0..25.
    for (int item : {-1, 26}) EXPECT_FALSE(KeyLetter::fromListItem(item).isLetter()) << item;
}

TEST_F(KeyCodes, EditedLettersGiveKeysAndHintsAndClashingPositionsBothPress) {
    // The names differ in case from Key1 and Key2 and must be found all the same.
    program.presetSetting("key1", "23");   // W
    program.presetSetting("KEY2", "23");   // W again
    program.presetSetting("Key3", "30");   // no letter
    program.presetSetting("Key4", " 5");   // not a number: default L
    session.create();
    play(SoundMode::Silent);
    EXPECT_EQ(state.KeyCodes[Position::NW], 'W');
    EXPECT_EQ(state.KeyCodes[Position::NE], 'W');
    EXPECT_EQ(state.KeyCodes[Position::SW], 0);
    EXPECT_EQ(state.KeyCodes[Position::SE], 'L');
    EXPECT_EQ(panel.hint(El::Puls_NW), "Use key W");
    // The hint shows the character of number 30, 64 + 30 = 94 or '^', though no key code was
    // assigned.
    EXPECT_EQ(panel.hint(El::Puls_SW), "Use key ^");
    EXPECT_EQ(panel.hint(El::Puls_SE), "Use key L");
    state.GameMode = ConsoleMode::GameB;
    state.ControlsLive = true;
    // One key puts both pads down, but the character can stand in one place only and ends at NW.
    session.keyDown(KeyLetter::fromCharacter('W'));
    EXPECT_FALSE(panel.visible(El::Puls_NW));
    EXPECT_FALSE(panel.visible(El::Puls_NE));
    EXPECT_EQ(state.CharPos, Position::NW);
}

using Drag = ConsoleTest;

TEST_F(Drag, LeftButtonMovesByThePointersWayFromTheAnchor) {
    // The right button sets the anchor too; only the move asks whether the left one is down. The
    // offset is then 30 - 10 = 20 across and 25 - 20 = 5 down.
    c.Im_BaseMouseDown(MouseButton::Right, 10, 20);
    EXPECT_FALSE(c.Im_BaseMouseMove(false, 30, 25));
    auto offset = c.Im_BaseMouseMove(true, 30, 25);
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->dx, 20);
    EXPECT_EQ(offset->dy, 5);
}

}  // namespace
}  // namespace vq::test
