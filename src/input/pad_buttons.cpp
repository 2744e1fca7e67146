// A gamepad's buttons and the console's inputs they stand for.

#include "input/pad_buttons.h"

#include <algorithm>

namespace vq {

std::optional<PadTarget> padTarget(PadButton button) {
    switch (button) {
        case PadButton::LeftShoulder:
        case PadButton::DPadUp: return PadTarget::key(1);
        case PadButton::RightShoulder:
        case PadButton::North: return PadTarget::key(2);
        case PadButton::LeftTrigger:
        case PadButton::DPadLeft: return PadTarget::key(3);
        case PadButton::RightTrigger:
        case PadButton::East: return PadTarget::key(4);
        case PadButton::Start: return PadTarget::console(El::Puls_GameA);
        case PadButton::Back: return PadTarget::console(El::Puls_GameB);
        case PadButton::West: return PadTarget::console(El::Puls_Time);
        default: return std::nullopt;
    }
}

std::string_view padButtonName(PadButton button) {
    switch (button) {
        case PadButton::South: return "South";
        case PadButton::East: return "East";
        case PadButton::West: return "West";
        case PadButton::North: return "North";
        case PadButton::Back: return "Back";
        case PadButton::Guide: return "Guide";
        case PadButton::Start: return "Start";
        case PadButton::LeftStick: return "left stick";
        case PadButton::RightStick: return "right stick";
        case PadButton::LeftShoulder: return "left shoulder";
        case PadButton::RightShoulder: return "right shoulder";
        case PadButton::LeftTrigger: return "left trigger";
        case PadButton::RightTrigger: return "right trigger";
        case PadButton::DPadUp: return "D-pad up";
        case PadButton::DPadDown: return "D-pad down";
        case PadButton::DPadLeft: return "D-pad left";
        case PadButton::DPadRight: return "D-pad right";
    }
    return "?";
}

bool PadPresses::holds(const PadInput& down) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.down == down; });
}

std::optional<PadInput> PadPresses::press(int pad, PadButton button, const ByPosition<std::uint16_t>& keys) {
    const auto target = padTarget(button);
    if (!target) return std::nullopt;
    // A press the pad already reported (it cannot go down twice) changes nothing.
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.button == button; }))
        return std::nullopt;
    PadInput down;
    if (target->position != 0) {
        const std::uint16_t key = keys[target->position];
        if (key == 0) return std::nullopt;
        down = {PadInput::Kind::KeyDown, key};
    } else {
        down = {PadInput::Kind::ButtonDown, 0, target->button};
    }
    const bool first = !holds(down);
    held_.push_back({pad, button, down});
    if (!first) return std::nullopt;
    if (down.kind == PadInput::Kind::KeyDown) repeating_ = down.key;
    return down;
}

std::optional<PadInput> PadPresses::letGo(std::vector<Held>::iterator at) {
    const PadInput down = at->down;
    held_.erase(at);
    if (holds(down)) return std::nullopt;
    if (down.kind == PadInput::Kind::KeyDown) {
        if (repeating_ == down.key) repeating_.reset();
        return PadInput{PadInput::Kind::KeyUp, down.key};
    }
    return PadInput{PadInput::Kind::ButtonUp, 0, down.button};
}

std::optional<PadInput> PadPresses::release(int pad, PadButton button) {
    const auto at =
        std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.button == button; });
    if (at == held_.end()) return std::nullopt;  // its press never reached the console
    return letGo(at);
}

std::vector<PadInput> PadPresses::releasePad(int pad) {
    std::vector<PadInput> inputs;
    for (auto at = held_.begin(); at != held_.end();) {
        if (at->pad != pad) {
            ++at;
            continue;
        }
        const std::ptrdiff_t index = at - held_.begin();
        if (auto up = letGo(at)) inputs.push_back(*up);
        at = held_.begin() + index;
    }
    return inputs;
}

std::vector<PadInput> PadPresses::releaseAll() {
    std::vector<PadInput> inputs;
    while (!held_.empty())
        if (auto up = letGo(held_.begin())) inputs.push_back(*up);
    return inputs;
}

}  // namespace vq
