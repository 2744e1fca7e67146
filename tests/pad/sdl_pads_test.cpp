// The pads through SDL's game controllers, with SDL's virtual pads standing
// in for devices: the test attaches, presses and unplugs them in its own
// process, and the watch on its own thread sees them as it would real ones.

#include "pad/sdl/sdl_pads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "pad/module/pad_loader.h"
#include "pad_listener_log.h"
#include "virtual_pad.h"

namespace {

using namespace padtest;
using vq::PadButton;
using vq::SdlPads;

// SDL stays initialised in the test, as the game's sound would keep it,
// and knows the test pad's mapping; each test starts with an empty queue.
class SdlPadsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before SDL starts, because SDL installs its SIGINT and SIGTERM handlers while
        // initialising.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // guidOf() attaches a probe pad to read its GUID, so the subsystem must be up by now. SDL
        // answers 1 for a mapping added and 0 for one updated; both will do.
        const std::string mapping = guidOf(kMapped) + "," + kMapped.name + "," + kLayout;
        ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
    void SetUp() override {
        // The test of the user's mappings sets this variable and leaves it set; without this, a
        // later watch in the same process would find it.
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Fixture members are destroyed after the locals of the test body, so the gate and the log
    // outlive the watches and loaders that are given them.
    std::recursive_mutex sdlGate;
    ListenerLog log;
};

TEST_F(SdlPadsTest, EveryMappedControlIsReportedAsThePadsButton) {
    // Declared before the pad and so destroyed after it: the pad is unplugged while the watch
    // still exists.
    auto watch = std::make_unique<SdlPads>(log, sdlGate);
    VirtualPad pad(kMapped);
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ASSERT_TRUE(log.waitFor(line("connected", pad, kMapped.name))) << log.text();

    struct Case {
        int joystickButton;
        PadButton button;
    };
    // This table follows kLayout and must change with it: "a:b9" there is {9, South} here, and
    // "y:b6" is {6, North}.
    const Case buttons[] = {
        {0, PadButton::LeftShoulder}, {1, PadButton::RightShoulder}, {2, PadButton::LeftStick},
        {3, PadButton::Start},        {4, PadButton::Guide},         {5, PadButton::Back},
        {6, PadButton::North},        {7, PadButton::West},          {8, PadButton::East},
        {9, PadButton::South},
    };
    // Each press is waited for before its release. A virtual pad's state is taken over at SDL's
    // next joystick update, so a press and release between two updates would go unseen.
    for (const Case& c : buttons) {
        pad.button(c.joystickButton, true);
        EXPECT_TRUE(log.waitFor(down(pad, c.button))) << vq::padButtonName(c.button) << "\n" << log.text();
        pad.button(c.joystickButton, false);
        EXPECT_TRUE(log.waitFor(up(pad, c.button))) << vq::padButtonName(c.button) << "\n" << log.text();
    }
    struct HatCase {
        Uint8 hat;
        PadButton button;
    };
    // The layout's hat masks are SDL's own values: up 1, right 2, down 4, left 8. So "dpleft:h0.8"
    // answers to SDL_HAT_LEFT.
    for (const HatCase& c : {HatCase{SDL_HAT_UP, PadButton::DPadUp}, HatCase{SDL_HAT_LEFT, PadButton::DPadLeft},
                             HatCase{SDL_HAT_DOWN, PadButton::DPadDown}, HatCase{SDL_HAT_RIGHT, PadButton::DPadRight}}) {
        pad.hat(c.hat);
        EXPECT_TRUE(log.waitFor(down(pad, c.button))) << log.text();
        pad.hat(SDL_HAT_CENTERED);
        EXPECT_TRUE(log.waitFor(up(pad, c.button))) << log.text();
    }
    // A joystick button the mapping leaves out is no pad button.
    pad.button(11, true);
    // The absence of a line cannot be waited for, so button 0 serves as a mark: once its second
    // press and release are logged, button 11 has been read as well. The count is 2 because the
    // table above already pressed button 0 once.
    pad.button(0, true);
    ASSERT_TRUE(log.waitFor(down(pad, PadButton::LeftShoulder), 2)) << log.text();
    pad.button(0, false);
    ASSERT_TRUE(log.waitFor(up(pad, PadButton::LeftShoulder), 2)) << log.text();
    EXPECT_EQ(log.linesStartingWith("down").size(), log.linesStartingWith("up").size()) << log.text();
    // Ten buttons, four hat directions and the second LeftShoulder make 15 presses. Button 11 is
    // still held, so had it been reported there would be 16 downs against 15 ups.
    EXPECT_EQ(log.linesStartingWith("down").size(), std::size(buttons) + 4 + 1) << log.text();
}

// A trigger is a button pressed past half its travel and released under a
// quarter: in between it stays as it was.
TEST_F(SdlPadsTest, TriggersPressPastHalfAndReleaseUnderAQuarter) {
    auto watch = std::make_unique<SdlPads>(log, sdlGate);
    VirtualPad pad(kMapped);
    ASSERT_TRUE(log.waitFor(line("connected", pad, kMapped.name))) << log.text();
    // Once Back's press and release are seen, whatever was set before has been read.
    int syncs = 0;
    // The log keeps earlier rounds, so each call waits for one more Back line than the last: the
    // third call needs the third press. A failed ASSERT in here leaves the lambda, not the test.
    const auto sync = [&] {
        ++syncs;
        pad.button(5, true);
        ASSERT_TRUE(log.waitFor(down(pad, PadButton::Back), syncs)) << log.text();
        pad.button(5, false);
        ASSERT_TRUE(log.waitFor(up(pad, PadButton::Back), syncs)) << log.text();
    };
    // The layout puts the upper half of each axis on a trigger, 0 to 32767 on both sides, so the
    // values set below compare directly with the two limits.
    for (auto [axis, trigger] : {std::pair{0, PadButton::LeftTrigger}, {1, PadButton::RightTrigger}}) {
        pad.axis(axis, SdlPads::kTriggerDown - 2000);
        sync();
        // Checked after sync(), since a count of 0 proves nothing until the watch has read the new
        // axis value.
        EXPECT_EQ(log.count(down(pad, trigger)), 0) << "pressed short of half";
        pad.axis(axis, SdlPads::kTriggerDown + 2000);
        ASSERT_TRUE(log.waitFor(down(pad, trigger))) << log.text();
        // Now between the two limits, coming from above: the trigger has to stay pressed. The 2000
        // either way keeps the test off the exact limits.
        pad.axis(axis, SdlPads::kTriggerUp + 2000);
        sync();
        EXPECT_EQ(log.count(up(pad, trigger)), 0) << "released above a quarter";
        pad.axis(axis, SdlPads::kTriggerUp - 2000);
        ASSERT_TRUE(log.waitFor(up(pad, trigger))) << log.text();
    }
}

TEST_F(SdlPadsTest, PadsAreTakenAndLetGoAsTheyComeAndGoAndTwoWorkApart) {
    VirtualPad before(kMapped);  // there when the watch starts
    auto watch = std::make_unique<SdlPads>(log, sdlGate);
    ASSERT_TRUE(log.waitFor(line("connected", before, kMapped.name))) << log.text();
    // On the heap, so that reset() can unplug it in the middle of the test.
    auto second = std::make_unique<VirtualPad>(kMapped);
    ASSERT_TRUE(log.waitFor(line("connected", *second, kMapped.name))) << log.text();
    // Both pads have the same name and layout, so the id in each line is what tells their lines
    // apart.
    ASSERT_NE(before.id(), second->id());

    before.button(0, true);
    second->button(1, true);
    ASSERT_TRUE(log.waitFor(down(before, PadButton::LeftShoulder))) << log.text();
    ASSERT_TRUE(log.waitFor(down(*second, PadButton::RightShoulder))) << log.text();
    EXPECT_EQ(log.count(down(before, PadButton::RightShoulder)), 0) << log.text();
    EXPECT_EQ(log.count(down(*second, PadButton::LeftShoulder)), 0) << log.text();

    // Unplugged with a button held: the release comes, then the pad goes;
    // the other pad plays on.
    const std::string gone = line("gone", *second);
    // Both lines are built while the pad exists, because they take its id from it.
    const std::string released = up(*second, PadButton::RightShoulder);
    second.reset();
    ASSERT_TRUE(log.waitFor(gone)) << log.text();
    const auto lines = log.lines();
    const auto releasedAt = std::find(lines.begin(), lines.end(), released);
    // Both positions are in the same copy of the log. Had the release not been logged, its search
    // would give end(), which is not before the "gone" line, and the check would fail.
    EXPECT_LT(releasedAt, std::find(lines.begin(), lines.end(), gone)) << log.text();
    // This button has been held since before the other pad went, so its release shows that the
    // unplugging did not disturb it.
    before.button(0, false);
    EXPECT_TRUE(log.waitFor(up(before, PadButton::LeftShoulder))) << log.text();

    // Plugged in again: a new pad.
    VirtualPad again(kMapped);
    EXPECT_TRUE(log.waitFor(line("connected", again, kMapped.name))) << log.text();
    again.axis(0, 32767);
    EXPECT_TRUE(log.waitFor(down(again, PadButton::LeftTrigger))) << log.text();
    again.unplug();
    // The pad is closed by now, but unplug() asked for its id first and id() keeps it, so lines
    // for it can still be built.
    EXPECT_TRUE(log.waitFor(up(again, PadButton::LeftTrigger))) << log.text();
    EXPECT_TRUE(log.waitFor(line("gone", again))) << log.text();
    EXPECT_EQ(log.linesStartingWith("problem").size(), 0u) << log.text();
}

TEST_F(SdlPadsTest, APadWithoutMappingIsNamedOnceAndIgnored) {
    const std::string guid = guidOf(kUnmapped);
    auto watch = std::make_unique<SdlPads>(log, sdlGate);
    const std::string problem = std::string("problem the pad \"") + kUnmapped.name + "\" (GUID " + guid +
                                ") is not used: it has no known button mapping; give it one in "
                                "SDL_GAMECONTROLLERCONFIG";
    // Both pads are destroyed at the end of each turn, so the second turn attaches the odd one
    // anew, and its problem must still be logged just once.
    for (int plug = 0; plug < 2; ++plug) {
        VirtualPad odd(kUnmapped);
        odd.button(0, true);
        VirtualPad known(kMapped);  // a fact to wait for: the odd one was looked at before
        ASSERT_TRUE(log.waitFor(line("connected", known, kMapped.name))) << log.text();
    }
    EXPECT_EQ(log.count(problem), 1) << log.text();
    // One for the known pad in each of the two turns, and none for the odd one, whose held button
    // gives no press either.
    EXPECT_EQ(log.linesStartingWith("connected").size(), 2u) << log.text();
    EXPECT_EQ(log.linesStartingWith("down").size(), 0u) << log.text();
}

TEST_F(SdlPadsTest, TheUsersMappingsAreUsedAndABrokenOneIsToldOfAndLeftOut) {
    const std::string userGuid = guidOf(kUserMapped);
    const std::string brokenGuid = guidOf(kBrokenMapped);
    // The first control is well formed and the second is not: one bad control is enough for the
    // line to be left out.
    const std::string broken = brokenGuid + ",Broken Pad,leftshoulder:b0,start:button3";
    // Its last control without the comma SDL wants after each.
    std::string layout = kLayout;
    layout.pop_back();
    // The numbers in the messages count every line of the text: 1 the remark, 2 the user's pad, 3
    // empty, 4 "not a mapping", 5 the broken one.
    const std::string config = "# my pads\n" + userGuid + ",User Pad," + layout + "\n\nnot a mapping\n" + broken + "\n";
    // Set before the watch's thread starts, as setenv must not run beside another thread's getenv.
    setenv("SDL_GAMECONTROLLERCONFIG", config.c_str(), 1);
    auto watch = std::make_unique<SdlPads>(log, sdlGate);
    VirtualPad user(kUserMapped);
    VirtualPad brokenPad(kBrokenMapped);
    ASSERT_TRUE(log.waitFor(line("connected", user, "User Pad"))) << log.text();
    user.button(3, true);
    EXPECT_TRUE(log.waitFor(down(user, PadButton::Start))) << log.text();
    // "dpleft" is the last control of the layout, the one whose comma was taken off, so this press
    // shows that it was not lost.
    user.hat(SDL_HAT_LEFT);
    EXPECT_TRUE(log.waitFor(down(user, PadButton::DPadLeft))) << log.text();
    EXPECT_TRUE(log.waitFor("problem SDL_GAMECONTROLLERCONFIG, line 4, left out: it does not start with a pad's "
                            "GUID (32 hexadecimal digits): not a mapping"))
        << log.text();
    EXPECT_TRUE(log.waitFor("problem SDL_GAMECONTROLLERCONFIG, line 5, left out: the control \"start:button3\" names "
                            "no button, axis or hat: " + broken))
        << log.text();
    // Its mapping left out, the pad is one without a mapping.
    EXPECT_TRUE(log.waitFor(std::string("problem the pad \"Broken Pad\" (GUID ") + brokenGuid +
                            ") is not used: it has no known button mapping; give it one in SDL_GAMECONTROLLERCONFIG"))
        << log.text();
    EXPECT_EQ(log.linesStartingWith("problem").size(), 3u) << log.text();
}

// Needs no fixture: mappingProblem() is static and is given nothing but the text, so neither a pad
// nor a running SDL is involved.
TEST(PadMappingText, WhatSdlCouldNotUseIsNamed) {
    const std::string guid = "03000000de280000ff11000001000000";
    struct Case {
        std::string line;
        std::optional<std::string> problem;
    };
    // No value means that the line can be used. That holds for "xinput" in place of a GUID, and
    // for spaces before or a carriage return after the mapping. A platform field is accepted but
    // is no control, so a line with nothing else maps none.
    const Case cases[] = {
        {guid + ",Steam Pad,a:b0,b:b1,leftx:a0,-lefty:+a1~,dpup:h0.1,platform:Linux,", std::nullopt},
        {"xinput,XInput Controller,a:b0", std::nullopt},
        {"  " + guid + ",Pad,a:b0\r", std::nullopt},
        {"", "it does not start with a pad's GUID (32 hexadecimal digits)"},
        {"03000000de28,Pad,a:b0", "it does not start with a pad's GUID (32 hexadecimal digits)"},
        {guid, "it has no name"},
        {guid + ",,a:b0", "it has no name"},
        {guid + ",Pad,", "it maps no control"},
        {guid + ",Pad,platform:Linux", "it maps no control"},
        {guid + ",Pad,a", "the field \"a\" is no name:value pair"},
        {guid + ",Pad,jump:b0", "it names no control \"jump\""},
        {guid + ",Pad,a:b", "the control \"a:b\" names no button, axis or hat"},
        {guid + ",Pad,dpup:h0", "the control \"dpup:h0\" names no button, axis or hat"},
        {guid + ",Pad,a:x3", "the control \"a:x3\" names no button, axis or hat"},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlPads::mappingProblem(c.line), c.problem) << c.line;
}

// The module beside the game, as the game loads it; without it, no pads
// and no harm.
TEST_F(SdlPadsTest, TheModuleBesideTheGameWatchesThePads) {
    vq::PadLoader loader(std::filesystem::path(VQ_RUNTIME_DIR) / vq::kPadModuleFile, sdlGate);
    loader.start(log);
    // Checked at once, so a module that did not load fails here and not after a five-second wait
    // for a pad.
    ASSERT_TRUE(loader.watching());
    VirtualPad pad(kMapped);
    ASSERT_TRUE(log.waitFor(line("connected", pad, kMapped.name))) << log.text();
    pad.button(3, true);
    EXPECT_TRUE(log.waitFor(down(pad, PadButton::Start))) << log.text();

    // A log of its own, declared before the loader so that it outlives it. The first loader is
    // still watching meanwhile, with the same gate.
    ListenerLog none;
    vq::PadLoader missing(std::filesystem::path(VQ_RUNTIME_DIR) / "modules/no-such-module.so", sdlGate);
    missing.start(none);
    EXPECT_FALSE(missing.watching());
}

}  // namespace
