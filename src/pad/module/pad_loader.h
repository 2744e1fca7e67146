#pragma once
// The game's way to the pads: the pad module, loaded on a thread of its own
// once the start window shows and started on one at PLAY, so that neither
// the start of the program nor PLAY waits for SDL. A module that is missing
// or will not load means no pads, and nothing else.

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

    // Starts loading the module. Later calls do nothing.
    void prepare();
    // Starts watching the pads for `listener`, which must outlive this
    // loader, as soon as the module is loaded. Once only.
    void start(PadListener& listener);
    // Whether a watch runs; waits for the start to finish.
    bool watching();

private:
    void finishStart();

    std::filesystem::path path_;
    std::shared_future<PadModuleEntry> module_;
    std::future<PadWatch*> starting_;
    std::unique_ptr<PadWatch> watch_;
};

}  // namespace vq
