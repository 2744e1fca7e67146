/*
 * Judges from the kernel's own text files whether a game controller is present.
 * gameControllerPlugged walks the event entries of sysfs and reads the key and axis line of each;
 * isGameController turns the two lines into bitmaps and decides. Nothing is kept between calls, so
 * each call sees the devices as they are then. A file that cannot be read gives an empty line, so
 * a bitmap without any capability, and the device is passed over.
 */
#include "pad/module/pad_presence.h"

#include <linux/input-event-codes.h>

#include <climits>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace vq {
namespace {

// A capability bitmap as sysfs prints it: words of the kernel's long, the
// highest first, without the leading zero words.
class Bits {
public:
    explicit Bits(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::vector<unsigned long> words;
        for (std::string word; in >> word;) {
            try {
                words.push_back(std::stoul(word, nullptr, 16));
            } catch (const std::exception&) {
                words.clear();  // not a bitmap: no capability at all
                break;
            }
        }
        // Turned round so that bit n lies in word n / kWordBits. With 64-bit longs
        // "7cdb000000000000 0 0 0 0" gives five words, and BTN_SOUTH (304 = 4 * 64 + 48) is bit 48
        // of word 4, which is set.
        words_.assign(words.rbegin(), words.rend());
    }
    bool has(unsigned bit) const {
        const std::size_t word = bit / kWordBits;
        // A bit beyond the last word is clear: the kernel left that word out because it was zero.
        return word < words_.size() && (words_[word] >> (bit % kWordBits) & 1UL) != 0;
    }
    bool any(unsigned first, unsigned last) const {
        for (unsigned bit = first; bit <= last; ++bit)
            if (has(bit)) return true;
        return false;
    }
    bool anyOf(std::initializer_list<unsigned> bits) const {
        for (const unsigned bit : bits)
            if (has(bit)) return true;
        return false;
    }

private:
    static constexpr unsigned kWordBits = sizeof(unsigned long) * CHAR_BIT;
    std::vector<unsigned long> words_;  // the lowest first
};

std::string firstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

bool isGameController(std::string_view keys, std::string_view axes) {
    const Bits key(keys);
    const Bits abs(axes);
    // Tested first, so that one of these bits rules a device out even when its other buttons or
    // axes would pass below.
    if (key.anyOf({BTN_TOOL_PEN, BTN_STYLUS, BTN_TOOL_FINGER, BTN_TOUCH, BTN_LEFT})) return false;
    const bool buttons = key.any(BTN_TRIGGER, BTN_DEAD) || key.any(BTN_SOUTH, BTN_THUMBR) ||
                         key.any(BTN_DPAD_UP, BTN_DPAD_RIGHT) || key.any(BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY40);
    const bool stick = abs.has(ABS_X) && abs.has(ABS_Y) && (abs.any(ABS_RX, ABS_BRAKE) || abs.any(ABS_HAT0X, ABS_HAT3Y));
    return buttons || stick;
}

std::filesystem::path inputDeviceFolder(const std::filesystem::path& root) { return root / "dev/input"; }

bool gameControllerPlugged(const std::filesystem::path& root) {
    // Devices come and go as this reads: one that went is simply not there.
    std::error_code error;
    // With the error code nothing throws: a missing folder or a failed step ends the loop, and the
    // answer is no.
    for (std::filesystem::directory_iterator entry(root / "sys/class/input", error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().string().rfind("event", 0) != 0) continue;
        const std::filesystem::path capabilities = entry->path() / "device/capabilities";
        if (isGameController(firstLine(capabilities / "key"), firstLine(capabilities / "abs"))) return true;
    }
    return false;
}

}  // namespace vq
