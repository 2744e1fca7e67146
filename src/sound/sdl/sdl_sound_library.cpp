#include "sound/sdl/sdl_sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace vq {
namespace {

// A short mixing buffer keeps a blip within about 25 ms of its request at
// 22050 Hz, well inside the fastest enemy step.
constexpr int kBufferFrames = 512;
constexpr int kOutputChannels = 2;

bool openMixer(int mixRate)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(mixRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

SdlSoundLibrary::~SdlSoundLibrary()
{
    close();
}

bool SdlSoundLibrary::init(int mixRate, int maxChannels, unsigned /*flags*/)
{
    if (open_) {
        return true;
    }
    // The audio subsystem brings up SDL's event queue, which would otherwise
    // turn SIGINT and SIGTERM into quit events that nobody here reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    open_ = openMixer(mixRate);
    if (!open_) {
        // No device, or a busy one: the game still runs, silently. The silent
        // driver gives the mixer an output format, so samples keep loading and
        // a missing device is never mistaken for missing sample files.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = openMixer(mixRate);
        if (open_) {
            silentFallback_ = true;
        } else {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
    }
    if (open_) {
        Mix_AllocateChannels(maxChannels);
    }
    return open_;
}

bool SdlSoundLibrary::setOutput(int /*outputType*/)
{
    // Every output type means the desktop's default output, already in use.
    return true;
}

SampleHandle SdlSoundLibrary::loadSample(int /*slot*/, const std::string& file, unsigned /*mode*/,
                                         int /*offset*/)
{
    if (!open_) {
        return 0;
    }
    // The file is closed here, not by the mixer: SDL2_mixer 2.6.2 leaves it
    // open when no decoder it was built with claims it, which with the WAV
    // decoder alone is any file that is not WAV, AIFF or VOC.
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) {
        return 0;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    if (chunk == nullptr) {
        return 0;
    }
    const SampleHandle handle = ++lastHandle_;
    samples_.emplace(handle, chunk);
    return handle;
}

int SdlSoundLibrary::playSound(int channel, SampleHandle sample)
{
    const auto found = samples_.find(sample);
    if (found == samples_.end()) {
        return -1;
    }
    // SDL_mixer's -1 is likewise "the first free channel"; with none free it
    // plays nothing.
    return Mix_PlayChannel(channel < 0 ? -1 : channel, found->second, 0);
}

bool SdlSoundLibrary::stopSound(int channel)
{
    if (!open_) {
        return false;
    }
    if (channel == kAllChannels) {
        Mix_HaltChannel(-1);
        return true;
    }
    if (channel < 0 || channel >= Mix_AllocateChannels(-1)) {
        return false;
    }
    Mix_HaltChannel(channel);
    return true;
}

void SdlSoundLibrary::freeSample(SampleHandle sample)
{
    const auto found = samples_.find(sample);
    if (found == samples_.end()) {
        return;
    }
    Mix_FreeChunk(found->second);  // halts any channel still playing it
    samples_.erase(found);
}

void SdlSoundLibrary::close()
{
    if (!open_) {
        return;
    }
    Mix_HaltChannel(-1);
    for (const auto& [handle, chunk] : samples_) {
        Mix_FreeChunk(chunk);
    }
    samples_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (silentFallback_) {
        // Let a later init try the real device again.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        silentFallback_ = false;
    }
    open_ = false;
}

}  // namespace vq
