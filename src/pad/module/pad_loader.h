#pragma once
// The game's way to the pads: the pad module, loaded and started on a
// thread of its own once a game controller is there (shell/pad_plug_watch.h
// decides when), so that neither the start of the program nor PLAY waits
// for SDL, and a game without a pad never loads it. A module that is
// missing or will not load means no pads, and nothing else.

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "pad/module/pad_module.h"

namespace vq {

class PadLoader {
public:
    // `sdlGate`: the game's lock for SDL's subsystems and hints, shared with
    // the sound module; it must outlive this loader.
    PadLoader(std::filesystem::path module, std::recursive_mutex& sdlGate);
    PadLoader(const PadLoader&) = delete;
    PadLoader& operator=(const PadLoader&) = delete;
    // Lets go of the pads: no listener call follows.
    ~PadLoader();

    // Loads the module and starts it watching the pads for `listener`, which
    // must outlive this loader. Later calls do nothing.
    void start(PadListener& listener);
    // Whether a watch runs; waits for the start to finish.
    bool watching();

private:
    void finishStart();

    std::filesystem::path path_;
    std::recursive_mutex& sdlGate_;
    bool started_ = false;
    std::future<PadWatch*> starting_;
    std::unique_ptr<PadWatch> watch_;
};

}  // namespace vq
