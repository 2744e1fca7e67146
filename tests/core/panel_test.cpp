/*
 * Checks what the console's panel shows and which element a mouse press reaches. Most tests create
 * the session first, then compare the elements seen through lit() and digit() with an expected
 * set, sometimes after driving the display directly through the probe. The layout test needs no
 * session, because hitTest() takes the visibility rule as a function. Several loops walk El by
 * number, so they depend on the order in which its elements are declared.
 */
#include "fixture.h"

namespace vq::test {
namespace {

using PanelTest = ConsoleTest;

TEST_F(PanelTest, StartUpLightsEverySegmentButPmAndReadsTwelveAm) {
    session.create();
    for (int i = index(El::Im_Alarm1); i <= index(El::Im_Alarm2B); ++i) {
        const auto e = static_cast<El>(i);
        // The ten numeral pictures lie inside the walked range but must stay dark even with
        // everything lit; the time itself is read through digit() below.
        if (e >= El::Im_Num0 && e <= El::Im_Num9) {
            EXPECT_FALSE(lit(e)) << layout()[i].name;
            continue;
        }
        EXPECT_EQ(lit(e), e != El::Im_TimePM) << layout()[i].name;
    }
    EXPECT_EQ(digit(1), 1);
    EXPECT_EQ(digit(2), 2);
    EXPECT_EQ(digit(3), 0);
    EXPECT_EQ(digit(4), 0);
    EXPECT_EQ(state.GameMode, ConsoleMode::AllLit);
    for (int t = 0; t < kTimerCount; ++t) EXPECT_FALSE(c.timers()[static_cast<TimerId>(t)].enabled());
}

TEST_F(PanelTest, EmptyingKeepsDigitPlacesVisibleButBlankAndFillingRestoresTwelveAm) {
    session.create();
    probe.SvuotaSchermo();
    for (int i = index(El::Im_Alarm1); i <= index(El::Im_Alarm2B); ++i) {
        const auto e = static_cast<El>(i);
        // A digit place stays lit as an element while digit() gives no value for it, so visibility
        // and content are checked separately.
        const bool place = e == El::Im_NumPos1 || e == El::Im_NumPos2 || e == El::Im_NumPos3 || e == El::Im_NumPos4;
        EXPECT_EQ(lit(e), place) << layout()[i].name;
    }
    for (int place = 1; place <= 4; ++place) EXPECT_FALSE(digit(place));
    probe.RiempiSchermo();
    EXPECT_EQ(digit(1), 1);
    EXPECT_TRUE(lit(El::Im_TimeAM));
    EXPECT_FALSE(lit(El::Im_TimePM));
}

TEST_F(PanelTest, CharacterShowsOnePoseWithTheBodyOfItsSide) {
    session.create();
    struct Case { Position n; El pos; El body; };
    for (auto k : {Case{Position::SW, El::Im_PosSW, El::Im_VurtleW}, Case{Position::NE, El::Im_PosNE, El::Im_VurtleE},
                   Case{Position::NW, El::Im_PosNW, El::Im_VurtleW},
                   Case{Position::SE, El::Im_PosSE, El::Im_VurtleE}}) {
        probe.MostraChar(k.n);
        // The cases share one panel with nothing cleared between them, so checking all four poses
        // also proves that the previous case's pose was put out.
        for (Position p : kPositions) EXPECT_EQ(lit(ImPos(p)), ImPos(p) == k.pos) << number(k.n);
        EXPECT_TRUE(lit(k.body)) << number(k.n);
        EXPECT_FALSE(lit(k.body == El::Im_VurtleW ? El::Im_VurtleE : El::Im_VurtleW)) << number(k.n);
    }
    probe.MostraChar(std::nullopt);
    for (El e : {El::Im_PosNW, El::Im_PosNE, El::Im_PosSW, El::Im_PosSE, El::Im_VurtleW, El::Im_VurtleE})
        EXPECT_FALSE(lit(e));
}

TEST_F(PanelTest, ThirdMissMarkShowsTheSecondsPictureTwentyFourPixelsLeft) {
    session.create();
    EXPECT_EQ(panel.picture(El::Im_Miss3), El::Im_Miss2);
    EXPECT_EQ(element(El::Im_Miss2).rect.x - element(El::Im_Miss3).rect.x, 24);
}

TEST(Layout, PressesOnTheScreenReachTheCoverAndButtonsTakeTheirOwn) {
    auto allVisible = [](El) { return true; };
    const Rect enemy = element(El::Im_EnemyNW3).rect;
    // The point lies one pixel inside the enemy picture, and that picture counts as visible, yet
    // the cover gets the press.
    EXPECT_EQ(hitTest(enemy.x + 1, enemy.y + 1, allVisible), El::Im_SchermoTop);
    EXPECT_EQ(hitTest(560, 50, allVisible), El::Puls_GameA);
    EXPECT_EQ(hitTest(610, 75, allVisible), El::Puls_Alarm);
    EXPECT_EQ(hitTest(5, 5, allVisible), El::Im_Base);
    // A hidden (held) button lets the press through to the console picture.
    EXPECT_EQ(hitTest(560, 50, [](El e) { return e != El::Puls_GameA; }), El::Im_Base);
}

TEST_F(PanelTest, OnlyTheButtonsAndPadsShowHintsAndPadsNameTheirKey) {
    session.create();
    for (int i = 0; i < kElementCount; ++i) {
        const auto e = static_cast<El>(i);
        const bool button = e >= El::Puls_NW && e <= El::Puls_Alarm;
        EXPECT_EQ(!panel.hint(e).empty(), button) << layout()[i].name;
    }
    EXPECT_EQ(panel.hint(El::Puls_NW), "Use key Q");
    EXPECT_EQ(panel.hint(El::Puls_NE), "Use key P");
    EXPECT_EQ(panel.hint(El::Puls_SW), "Use key A");
    EXPECT_EQ(panel.hint(El::Puls_SE), "Use key L");
}

}  // namespace
}  // namespace vq::test
