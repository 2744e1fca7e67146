// The pads start once a game controller is there, and not before: the watch
// of the input devices on the event loop, on a device tree of the test's own.

#include "shell/pad_plug_watch.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "pad/device_tree.h"

namespace vq {
namespace {

using padtest::DeviceTree;

struct PadPlugWatchTest : ::testing::Test {
    DeviceTree tree{"pad-plug-watch"};
    int starts = 0;
    PadPlugWatch watch{tree.root(), [this] { ++starts; }};
};

TEST_F(PadPlugWatchTest, APadPluggedInLaterStartsThePadsOnceAndTheWatchEnds) {
    tree.makeDeviceFolder();
    watch.arm();
    EXPECT_EQ(starts, 0) << "started without a pad";
    ASSERT_TRUE(watch.watching());
    tree.plug("event1", padtest::kKeyboard);
    tree.plug("event2", padtest::kGamepad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts > 0; })) << "the pad plugged in was not seen";
    EXPECT_FALSE(watch.watching());
    tree.plug("event3", padtest::kGamepad);
    watch.arm();
    QCoreApplication::processEvents();
    EXPECT_EQ(starts, 1);
}

TEST_F(PadPlugWatchTest, APadAlreadyThereStartsThePadsAtOnceEvenWithoutTheDeviceFolder) {
    tree.plug("event4", padtest::kGamepad);
    EXPECT_EQ(starts, 0) << "started before it was armed (at PLAY)";
    watch.arm();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(watch.watching());
}

TEST_F(PadPlugWatchTest, WithoutTheDeviceFolderNothingIsWatched) {
    watch.arm();
    EXPECT_FALSE(watch.watching());
    EXPECT_EQ(starts, 0);
}

}  // namespace
}  // namespace vq
