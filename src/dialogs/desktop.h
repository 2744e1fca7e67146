#pragma once
// What the program asks of the desktop beyond its own windows.

#include <string>

namespace vq {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void beep() = 0;
    // A modal error box; returns once the player has confirmed it.
    virtual void showError(const std::string& message) = 0;
    // Ends the program after the current event; no close handling runs.
    virtual void endProgram() = 0;
};

}  // namespace vq
