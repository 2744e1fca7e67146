#pragma once
// The desktop's beep, the modal error box and the end of the program.

#include "console/host.h"

namespace vq {

class QtDesktop : public Desktop {
public:
    void beep() override;
    void showError(const std::string& message) override;
    void endProgram() override;
};

}  // namespace vq
