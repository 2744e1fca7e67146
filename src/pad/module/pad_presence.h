#pragma once
// Whether a game controller is plugged in, read from what the kernel tells
// of its input devices, without SDL: the game loads the pad module, and SDL
// with it, only once this says yes, so a game without a pad pays nothing.
//
// `root` is the root of the file system, "/" in the game; a test gives a
// folder with a tree of its own.

#include <filesystem>
#include <string_view>

namespace vq {

// Whether any input device (root/sys/class/input/event*) describes a game
// controller by its capabilities.
bool gameControllerPlugged(const std::filesystem::path& root);

// The folder whose changes tell of input devices plugged in and out.
std::filesystem::path inputDeviceFolder(const std::filesystem::path& root);

// Whether key and absolute-axis capabilities, as the kernel prints them
// (hexadecimal words, the highest first, e.g. "7cdb000000000000 0 0 0 0"),
// describe a game controller: a gamepad's or a joystick's buttons, a
// D-pad's, or the extra buttons many pads report; or a stick beside a second
// stick, a hat, a throttle, a wheel or pedals. A pen, a touchpad, a touch
// screen or a mouse is none, whatever else it has.
bool isGameController(std::string_view keys, std::string_view axes);

}  // namespace vq
