// Whether a game controller is plugged in, told from the kernel's
// description of the input devices alone, before any SDL is loaded.

#include "pad/module/pad_presence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device_tree.h"

namespace {

using padtest::Capabilities;
using padtest::DeviceTree;

TEST(PadPresence, GameControllersAreToldFromOtherInputDevices) {
    struct Case {
        const char* device;
        Capabilities capabilities;
        bool controller;
    };
    const Case cases[] = {
        {"gamepad: face buttons, sticks, triggers, hat", padtest::kGamepad, true},
        {"joystick: trigger and base buttons, throttle, hat", {"ffff00000000 0 0 0 0", "30063"}, true},
        {"pad with D-pad buttons only", {"f00000000 0 0 0 0 0 0 0 0", "0"}, true},
        {"pad with extra buttons only", {"ff 0 0 0 0 0 0 0 0 0 0 0", "0"}, true},
        {"sticks without buttons (a pad's own motion device)", {"0", "3f"}, true},
        {"keyboard", padtest::kKeyboard, false},
        {"power button", {"10000000000000 0", "0"}, false},
        {"mouse: buttons from BTN_LEFT", {"1f0000 0 0 0 0", "0"}, false},
        {"touchpad", {"6420 30000 0 0 0 0", "260800000000003"}, false},
        {"pen tablet", {"1c03 0 0 0 0 0", "1000003"}, false},
        {"accelerometer: three axes, no second stick", {"0", "7"}, false},
        {"one stick without buttons", {"0", "3"}, false},
        {"nothing", {"0", "0"}, false},
        {"not a bitmap", {"ffff00000000 zz", "3"}, false},
        {"empty", {"", ""}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq::isGameController(c.capabilities.key, c.capabilities.abs), c.controller) << c.device;
}

TEST(PadPresence, APadAmongTheEventDevicesIsFoundAndNothingElseCounts) {
    DeviceTree tree("pad-presence");
    EXPECT_FALSE(vq::gameControllerPlugged(tree.root()));
    tree.plug("event0", padtest::kKeyboard);
    // Only the event devices count: the same device under its other name,
    // and an event device that is going and has lost its description.
    tree.plug("input5", padtest::kGamepad);
    std::filesystem::create_directories(tree.root() / "sys/class/input/event3/device");
    EXPECT_FALSE(vq::gameControllerPlugged(tree.root()));
    tree.plug("event7", padtest::kGamepad);
    EXPECT_TRUE(vq::gameControllerPlugged(tree.root()));

    DeviceTree none("pad-presence-none");
    std::filesystem::remove_all(none.root() / "sys");
    EXPECT_FALSE(vq::gameControllerPlugged(none.root())) << "a machine without sysfs has no pads";
}

}  // namespace
