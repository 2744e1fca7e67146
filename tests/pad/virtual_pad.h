#pragma once
// SDL's virtual pads standing in for devices, in the test's own process:
// attached, pressed and unplugged as real ones would be.

#include <SDL.h>

#include <string>
#include <string_view>

#include "input/pad_buttons.h"

namespace padtest {

// A pad SDL knows nothing of: buttons, two trigger axes and a hat, with no
// game controller layout of its own. Its mapping says which is which.
struct PadKind {
    const char* name;
    Uint16 vendor, product;
};
const PadKind kMapped{"Test Pad", 0x1209, 0x0001};
const PadKind kUnmapped{"Odd Stick", 0x1209, 0x0002};
const PadKind kUserMapped{"User Pad", 0x1209, 0x0003};
const PadKind kBrokenMapped{"Broken Pad", 0x1209, 0x0004};
constexpr int kButtons = 12, kAxes = 2;
// Buttons 0-9 in an order of their own, the triggers on the upper halves of
// the axes (at rest in the middle, where a virtual pad's axes start), the
// D-pad on the hat.
constexpr const char* kLayout =
    "a:b9,b:b8,x:b7,y:b6,back:b5,guide:b4,start:b3,leftshoulder:b0,rightshoulder:b1,leftstick:b2,"
    "lefttrigger:+a0,righttrigger:+a1,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";

class VirtualPad {
public:
    explicit VirtualPad(const PadKind& kind) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.nbuttons = kButtons;
        desc.naxes = kAxes;
        desc.nhats = 1;
        desc.vendor_id = kind.vendor;
        desc.product_id = kind.product;
        desc.name = kind.name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    ~VirtualPad() { unplug(); }

    bool attached() const { return joystick_ != nullptr; }
    int id() const { return id_ >= 0 ? id_ : (id_ = SDL_JoystickInstanceID(joystick_)); }
    std::string guid() const {
        char text[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
        return text;
    }
    void button(int b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(int a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    void hat(Uint8 value) { SDL_JoystickSetVirtualHat(joystick_, 0, value); }
    void unplug() {
        if (joystick_ == nullptr) return;
        const int me = id();
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == me) SDL_JoystickDetachVirtual(index);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    mutable int id_ = -1;
};

inline std::string guidOf(const PadKind& kind) {
    VirtualPad probe(kind);
    return probe.guid();
}

inline std::string line(const char* what, const VirtualPad& pad, std::string_view rest = {}) {
    std::string l = std::string(what) + " " + std::to_string(pad.id());
    if (!rest.empty()) l += " " + std::string(rest);
    return l;
}

inline std::string down(const VirtualPad& pad, vq::PadButton b) { return line("down", pad, vq::padButtonName(b)); }
inline std::string up(const VirtualPad& pad, vq::PadButton b) { return line("up", pad, vq::padButtonName(b)); }

}  // namespace padtest
