#pragma once
// A file system root of a test's own with input devices in it, as the
// kernel shows them: sys/class/input/eventN with the device's capabilities,
// and the dev/input folder where their device files appear.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace padtest {

// Capabilities of real devices (key and absolute-axis bitmaps).
struct Capabilities {
    const char* key;
    const char* abs;
};
inline constexpr Capabilities kGamepad{"7cdb000000000000 0 0 0 0", "3003f"};
inline constexpr Capabilities kKeyboard{"1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe", "0"};

class DeviceTree {
public:
    explicit DeviceTree(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("vq-" + name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "sys/class/input");
    }
    DeviceTree(const DeviceTree&) = delete;
    DeviceTree& operator=(const DeviceTree&) = delete;
    ~DeviceTree() { std::filesystem::remove_all(root_); }

    const std::filesystem::path& root() const { return root_; }
    void makeDeviceFolder() const { std::filesystem::create_directories(root_ / "dev/input"); }
    // Describes the device in sys first, then makes its device file, in
    // the kernel's order.
    void plug(const std::string& node, const Capabilities& capabilities) const {
        const std::filesystem::path folder = root_ / "sys/class/input" / node / "device/capabilities";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "key") << capabilities.key << "\n";
        std::ofstream(folder / "abs") << capabilities.abs << "\n";
        if (std::filesystem::is_directory(root_ / "dev/input")) std::ofstream(root_ / "dev/input" / node);
    }

private:
    std::filesystem::path root_;
};

}  // namespace padtest
