#pragma once
// The game's way to the pads: the pad module, loaded on a thread of its own
// once the start window shows, so that neither the start of the program nor
// a machine without pads pays for SDL. A module that is missing or will not
// load means no pads, and nothing else.

#include <filesystem>
#include <future>
#include <memory>

#include "pad/module/pad_module.h"

namespace vq {

class PadLoader {
public:
    explicit PadLoader(std::filesystem::path module);
    PadLoader(const PadLoader&) = delete;
    PadLoader& operator=(const PadLoader&) = delete;
    // Lets go of the pads: no listener call follows.
    ~PadLoader();

    // Starts loading the module on a thread of its own, so that start finds
    // it ready; start loads it itself otherwise. Later calls do nothing.
    void prepare();
    // Starts watching the pads for `listener`, which must outlive this
    // loader. Once only; false without a usable module.
    bool start(PadListener& listener);
    bool watching() const { return watch_ != nullptr; }

private:
    std::filesystem::path path_;
    std::future<PadModuleEntry> pending_;
    bool prepared_ = false;
    bool started_ = false;
    std::unique_ptr<PadWatch> watch_;
};

}  // namespace vq
