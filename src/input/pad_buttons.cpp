// A gamepad's buttons and the console's inputs they stand for.

#include "input/pad_buttons.h"

#include <algorithm>

namespace vq {

// Two buttons share each position, so either grip works. South, Guide, the sticks and the D-pad's
// down and right give nothing, and press() then ignores them.
std::optional<PadTarget> padTarget(PadButton button) {
    switch (button) {
        case PadButton::LeftShoulder:
        case PadButton::DPadUp: return Position::NW;
        case PadButton::RightShoulder:
        case PadButton::North: return Position::NE;
        case PadButton::LeftTrigger:
        case PadButton::DPadLeft: return Position::SW;
        case PadButton::RightTrigger:
        case PadButton::East: return Position::SE;
        case PadButton::Start: return El::Puls_GameA;
        case PadButton::Back: return El::Puls_GameB;
        case PadButton::West: return El::Puls_Time;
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
    // Reached only by a value that matches none of the cases above.
    return "?";
}

// Compares the input and not the pad or button, so two buttons standing for the same key count as
// holding one key.
bool PadPresses::holds(const PadInput& down) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.down == down; });
}

// Records every press that stands for an input, but returns the input only when no other held
// button already has it down.
std::optional<PadInput> PadPresses::press(int pad, PadButton button, const ByPosition<KeyLetter>& keys) {
    const auto target = padTarget(button);
    if (!target) return std::nullopt;
    // A press the pad already reported (it cannot go down twice) changes nothing.
    if (std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.button == button; }))
        return std::nullopt;
    PadInput down;
    if (const auto* position = std::get_if<Position>(&*target)) {
        const KeyLetter key = keys[*position];
        // Nothing is recorded for a position without a letter, so the later release finds no entry
        // and stays silent too.
        if (!key.isLetter()) return std::nullopt;
        down = {PadInput::Kind::KeyDown, key};
    } else {
        down = {PadInput::Kind::ButtonDown, KeyLetter(), std::get<El>(*target)};
    }
    // Must be asked before push_back(), or holds() would find the new entry itself.
    const bool first = !holds(down);
    held_.push_back({pad, button, down});
    // The entry stays recorded although nothing is sent: with the left shoulder held, D-pad up
    // returns nothing, and the key comes up only after both are let go.
    if (!first) return std::nullopt;
    if (down.kind == PadInput::Kind::KeyDown) repeating_ = down.key;
    return down;
}

std::optional<PadInput> PadPresses::letGo(std::vector<Held>::iterator at) {
    // Copied because erase() invalidates `at`. The copy also keeps the letter that went down, so
    // the matching key comes up even if the keys were changed meanwhile.
    const PadInput down = at->down;
    held_.erase(at);
    if (holds(down)) return std::nullopt;
    if (down.kind == PadInput::Kind::KeyDown) {
        // Letting go of an older key leaves a newer key's repeat running.
        if (repeating_ == down.key) repeating_.reset();
        return PadInput{PadInput::Kind::KeyUp, down.key};
    }
    return PadInput{PadInput::Kind::ButtonUp, KeyLetter(), down.button};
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
        // letGo() erases from the vector and invalidates the iterator. The index survives and
        // afterwards names the entry that followed the erased one, so none is skipped.
        const std::ptrdiff_t index = at - held_.begin();
        if (auto up = letGo(at)) inputs.push_back(*up);
        at = held_.begin() + index;
    }
    return inputs;
}

std::vector<PadInput> PadPresses::releaseAll() {
    std::vector<PadInput> inputs;
    // Every letGo() removes the front entry, so the loop ends. An input held by several buttons
    // comes up once, with its last entry.
    while (!held_.empty())
        if (auto up = letGo(held_.begin())) inputs.push_back(*up);
    return inputs;
}

}  // namespace vq
