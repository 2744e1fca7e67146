/*
 * Follows the calls made to the sound library from the start of play to the end of the session.
 * Each test creates a session, starts play in one sound mode and compares the recorded events,
 * which name a loaded sample or show 0 for an empty handle. Samples marked missing before create()
 * show which failures stop the start and which do not.
 */
#include "fixture.h"

namespace vq::test {
namespace {

using SoundCalls = ConsoleTest;

TEST_F(SoundCalls, PlayStartsTheLibraryAndLoadsTheSevenSamplesInOrder) {
    session.create();
    // Reading the events also empties the list, which drops the key settings written by create().
    events();
    play(SoundMode::DirectSound);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "settings SoundMode 1", "sound Init 22050 64 0", "sound SetOutput 2", "sound Load NW ok",
                            "sound Load NE ok", "sound Load SW ok", "sound Load SE ok", "sound Load Point ok",
                            "sound Load Miss ok", "sound Load Over ok"}));
    EXPECT_TRUE(state.SoundOn);
    EXPECT_EQ(state.RampSample[Position::SW], state.SampleSW);
    EXPECT_FALSE(program.ended());
    probe.Suona(state.RampSample[Position::SW]);
    probe.Silenzio();
    session.end(InputListener::Ending::Close);
    // The order of release is not that of loading: Point was loaded fifth but is freed last, just
    // before the library is closed.
    EXPECT_EQ(events(), (std::vector<std::string>{"sound Play SW", "sound Stop -3", "sound Free NW", "sound Free NE",
                                                  "sound Free SW", "sound Free SE", "sound Free Miss",
                                                  "sound Free Over", "sound Free Point", "sound Close", "end"}));
}

TEST_F(SoundCalls, WithoutSoundNothingReachesTheLibraryButTheRelease) {
    session.create();
    events();
    play(SoundMode::Silent);
    probe.Suona(state.SampleNW);
    probe.Silenzio();
    session.end(InputListener::Ending::Close);
    // Nothing was loaded, so the seven handles are 0, yet each is still freed and the library
    // still closed.
    EXPECT_EQ(events(), (std::vector<std::string>{"settings SoundMode 2", "sound Free 0", "sound Free 0",
                                                  "sound Free 0", "sound Free 0", "sound Free 0", "sound Free 0",
                                                  "sound Free 0", "sound Close", "end"}));
}

TEST_F(SoundCalls, MissingRampSampleFailsTheStartWithTheMessage) {
    program.setMissing("NW");
    session.create();
    events();
    play(SoundMode::WindowsMM);
    const auto lines = events();
    // Keeps the indexes below from wrapping round, as size() is unsigned.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "error Sound folder unproperly installed. Read instructions then reinstall.");
    // The failed start overwrites the stored mode with -1, which preselects nothing when it is
    // read again.
    EXPECT_EQ(lines[lines.size() - 2], "settings SoundMode -1");
    EXPECT_EQ(lines.back(), "end");
    EXPECT_TRUE(program.ended());
}

TEST_F(SoundCalls, MissingPointSampleStillPlaysWithHandleZero) {
    program.setMissing("Point");
    session.create();
    play(SoundMode::WindowsMM);
    events();
    EXPECT_FALSE(program.ended());
    probe.Suona(state.SamplePoint);
    // Unlike a ramp sample, a missing Point does not end the program; its handle stays 0 and is
    // still passed to Play.
    EXPECT_EQ(events(), std::vector<std::string>{"sound Play 0"});
}

}  // namespace
}  // namespace vq::test
