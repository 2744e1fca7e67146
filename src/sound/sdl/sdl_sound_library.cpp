#include "sound/sdl/sdl_sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vq {
namespace {

constexpr int kOutputChannels = 2;
// The loudest mix the rules make stays this far under full scale, so that a
// server that still resamples has room for its ripple.
constexpr int kMixCeiling = 32000;
// SDL numbers its open devices from 1; a process has a handful at most.
constexpr SDL_AudioDeviceID kLastDeviceId = 32;

// Only one mixer exists per process, and its callbacks carry no context.
std::atomic<SdlSoundLibrary*> active{nullptr};

std::vector<SDL_AudioDeviceID> openDevices()
{
    std::vector<SDL_AudioDeviceID> ids;
    for (SDL_AudioDeviceID id = 1; id <= kLastDeviceId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) {
            ids.push_back(id);
        }
    }
    return ids;
}

int peakOf(const Mix_Chunk* chunk)
{
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    int peak = 0;
    for (Uint32 i = 0; i < chunk->alen / sizeof(Sint16); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return peak;
}

}  // namespace

SdlSoundLibrary::~SdlSoundLibrary()
{
    close();
}

bool SdlSoundLibrary::openDevice()
{
    // PulseAudio's client library reads this when a stream connects. SDL
    // asks the server for a queue of one buffer, which also starts playing
    // as soon as one buffer is there: a sound that wakes the resting device
    // then has its next buffers come late, and gaps split it. A deeper queue
    // starts only once it is full, which the mixer fills at once from rest;
    // only sounds started while others play wait for it. A value the user
    // set is kept.
    const std::lock_guard gate(*sdlGate_);
    setenv("PULSE_LATENCY_MSEC", kServerQueueMs, 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (deviceRate_ == 0) {
        // The output's own rate spares the server a resampling of every
        // buffer; our samples are converted to it once, when loaded.
        SDL_AudioSpec spec{};
        char* name = nullptr;
        const bool known = SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && spec.freq > 0;
        SDL_free(name);
        deviceRate_ = known ? spec.freq : kFallbackDeviceRate;
    }
    const std::vector<SDL_AudioDeviceID> before = openDevices();
    // No change allowed: a reopened device has the very format the loaded
    // samples were converted to, whatever the output is now.
    if (Mix_OpenAudioDevice(deviceRate_, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = 0;
    for (const SDL_AudioDeviceID id : openDevices()) {
        if (std::find(before.begin(), before.end(), id) == before.end()) {
            device_ = id;
        }
    }
    Mix_AllocateChannels(channels_);
    Mix_Volume(-1, volume_);
    Mix_ChannelFinished(channelFinished);
    SDL_AddEventWatch(deviceEvent, this);
    return true;
}

void SdlSoundLibrary::closeDevice()
{
    const std::lock_guard gate(*sdlGate_);
    SDL_DelEventWatch(deviceEvent, this);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

bool SdlSoundLibrary::init(int /*mixRate*/, int maxChannels, unsigned /*flags*/)
{
    if (open_) {
        return true;
    }
    // The audio subsystem brings up SDL's event queue, which would otherwise
    // turn SIGINT and SIGTERM into quit events that nobody here reads.
    const std::lock_guard gate(*sdlGate_);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    channels_ = maxChannels;
    active = this;

    open_ = openDevice();
    if (!open_) {
        // No device, or a busy one: the game still runs, silently. The silent
        // driver gives the mixer an output format, so samples keep loading and
        // a missing device is never mistaken for missing sample files.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = openDevice();
        if (open_) {
            silentFallback_ = true;
        } else {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
    }
    if (!open_) {
        active = nullptr;
        return false;
    }
    driver_ = SDL_GetCurrentAudioDriver();
    state_ = Device::Running;
    stopping_ = false;
    finished_ = true;  // nothing plays yet: the device can rest at once
    watcher_ = std::thread(&SdlSoundLibrary::watch, this);
    wake_.release();
    return true;
}

void SdlSoundLibrary::watch()
{
    for (;;) {
        if (state_ == Device::Away) {
            const Clock::duration wait = reopenAt_ - Clock::now();
            if (wait > Clock::duration::zero()) {
                (void)wake_.try_acquire_for(wait);
            }
        } else {
            wake_.acquire();
        }
        std::unique_lock lock(mutex_);
        if (stopping_) {
            break;
        }
        // Nobody reads SDL's event queue: what the devices report is
        // taken from it as it happens, so it does not fill up.
        SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
        if (removed_.exchange(false) && state_ != Device::Away) {
            lose();
            continue;
        }
        if (state_ == Device::Away) {
            if (Clock::now() < reopenAt_) {
                continue;
            }
            // The same driver as at the start: a server that is down must not
            // send the sound to another output for the rest of the run.
            const std::lock_guard gate(*sdlGate_);
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver_.c_str(), SDL_HINT_OVERRIDE);
            const bool back = openDevice();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
            if (!back) {
                reopenAt_ = Clock::now() + kReopenEvery;
                continue;
            }
            replayUnheard();
            finished_ = true;
        }
        if (task_) {
            fromRest_ = state_ == Device::Held;
            taskResult_ = task_();
            task_ = nullptr;
            taskDone_.notify_all();
            // The plays of one event come one right after another; held a
            // moment longer, the device starts them in the same buffer, as a
            // running one does, and a blip played twice adds up in phase.
            lock.unlock();
            while (wake_.try_acquire_for(kGather)) {
                lock.lock();
                if (stopping_ || removed_) {
                    wake_.release();  // for the loop's own wait, which handles it
                    lock.unlock();
                    break;
                }
                if (task_) {
                    taskResult_ = task_();
                    task_ = nullptr;
                    taskDone_.notify_all();
                }
                lock.unlock();
            }
            lock.lock();
            fromRest_ = false;
        }
        if (state_ == Device::Held) {
            if (Mix_Playing(-1) > 0) {
                SDL_UnlockAudioDevice(device_);
                state_ = Device::Running;
            }
        } else if (finished_.exchange(false)) {
            // Holding the device's lock stops SDL's mixing thread before its
            // next buffer; what was mixed before still plays out.
            SDL_LockAudioDevice(device_);
            if (Mix_Playing(-1) == 0) {
                state_ = Device::Held;
            } else {
                SDL_UnlockAudioDevice(device_);
            }
        }
    }
    if (state_ == Device::Held) {
        SDL_UnlockAudioDevice(device_);
        state_ = Device::Running;
    }
    // SDL frees what it keeps per thread (its error text, say) only for
    // threads it made itself.
    SDL_TLSCleanup();
}

void SdlSoundLibrary::lose()
{
    if (state_ == Device::Held) {
        SDL_UnlockAudioDevice(device_);
    }
    {
        std::lock_guard hold(recentMutex_);
        state_ = Device::Away;
        lostAt_ = Clock::now();
    }
    closeDevice();
    // A server that restarted while the device rested is back already.
    reopenAt_ = lostAt_;
    if (task_) {
        task_ = nullptr;
        taskResult_ = -1;
        taskDone_.notify_all();
    }
}

void SdlSoundLibrary::replayUnheard()
{
    std::vector<RecentPlay> unheard;
    {
        std::lock_guard hold(recentMutex_);
        const Clock::time_point now = Clock::now();
        for (const RecentPlay& play : recent_) {
            if (play.at >= lostAt_ - kLostWithin && now - play.at <= kLateAtMost) {
                unheard.push_back(play);
            }
        }
        recent_.clear();
        state_ = Device::Running;
    }
    // A new stream drops its first milliseconds as a woken one does.
    for (const RecentPlay& play : unheard) {
        const auto found = leadIns_.find(play.sample);
        if (found != leadIns_.end() && found->second.chunk != nullptr) {
            Mix_PlayChannel(play.channel < 0 ? -1 : play.channel, found->second.chunk, 0);
        }
    }
}

void SdlSoundLibrary::channelFinished(int /*channel*/)
{
    // On SDL's mixing thread, with the device locked: no lock of ours here.
    if (SdlSoundLibrary* library = active.load()) {
        library->finished_ = true;
        library->wake_.release();
    }
}

int SdlSoundLibrary::deviceEvent(void* library, SDL_Event* event)
{
    auto* self = static_cast<SdlSoundLibrary*>(library);
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
        event->adevice.which == self->device_) {
        self->removed_ = true;
        self->wake_.release();
    }
    return 0;
}

int SdlSoundLibrary::withMixer(std::unique_lock<std::mutex>& lock, const std::function<int()>& call)
{
    if (state_ == Device::Held) {
        task_ = call;
        wake_.release();
        taskDone_.wait(lock, [this] { return !task_; });
        return taskResult_;
    }
    return call();
}

bool SdlSoundLibrary::idle()
{
    std::lock_guard lock(mutex_);
    return state_ == Device::Held;
}

bool SdlSoundLibrary::away()
{
    return state_ == Device::Away;
}

void SdlSoundLibrary::setVolume()
{
    int peak = 0;
    for (const auto& [handle, chunk] : samples_) {
        peak = std::max(peak, peakOf(chunk));
    }
    volume_ = peak == 0 ? MIX_MAX_VOLUME
                        : std::min(MIX_MAX_VOLUME, MIX_MAX_VOLUME * kMixCeiling / (kLoudestMix * peak));
    if (state_ != Device::Away) {
        Mix_Volume(-1, volume_);
    }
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
    std::lock_guard lock(mutex_);
    // The file is closed here, not by the mixer: SDL2_mixer 2.6.2 leaves it
    // open when no decoder claims it.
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
    LeadIn& leadIn = leadIns_[handle];
    const std::size_t silence = kLeadInFrames * kOutputChannels * sizeof(Sint16);
    leadIn.data.assign(silence + chunk->alen, 0);
    std::copy(chunk->abuf, chunk->abuf + chunk->alen, leadIn.data.begin() + static_cast<long>(silence));
    leadIn.chunk = Mix_QuickLoad_RAW(leadIn.data.data(), static_cast<Uint32>(leadIn.data.size()));
    setVolume();
    return handle;
}

int SdlSoundLibrary::playSound(int channel, SampleHandle sample)
{
    const auto found = samples_.find(sample);
    if (found == samples_.end()) {
        return -1;
    }
    {
        std::lock_guard hold(recentMutex_);
        const Clock::time_point now = Clock::now();
        std::erase_if(recent_, [&](const RecentPlay& play) { return now - play.at > kLateAtMost; });
        recent_.push_back({sample, channel, now});
        // The game's call never waits for a reopening device.
        if (state_ == Device::Away) {
            return -1;
        }
    }
    std::unique_lock lock(mutex_);
    Mix_Chunk* chunk = found->second;
    Mix_Chunk* leadIn = leadIns_[sample].chunk;
    // SDL_mixer's -1 is likewise "the first free channel"; with none free it
    // plays nothing.
    return withMixer(lock, [&] {
        if (state_ == Device::Away) return -1;
        return Mix_PlayChannel(channel < 0 ? -1 : channel, fromRest_ && leadIn != nullptr ? leadIn : chunk, 0);
    });
}

bool SdlSoundLibrary::stopSound(int channel)
{
    if (!open_) {
        return false;
    }
    if (channel != kAllChannels && (channel < 0 || channel >= channels_)) {
        return false;
    }
    {
        std::lock_guard hold(recentMutex_);
        std::erase_if(recent_, [&](const RecentPlay& play) {
            return channel == kAllChannels || play.channel == channel;
        });
        if (state_ == Device::Away) {
            return true;
        }
    }
    std::unique_lock lock(mutex_);
    if (state_ != Device::Away) {
        withMixer(lock, [&] { return Mix_HaltChannel(channel == kAllChannels ? -1 : channel); });
    }
    return true;
}

void SdlSoundLibrary::freeSample(SampleHandle sample)
{
    const auto found = samples_.find(sample);
    if (found == samples_.end()) {
        return;
    }
    std::unique_lock lock(mutex_);
    Mix_Chunk* chunk = found->second;
    samples_.erase(found);
    Mix_Chunk* leadIn = leadIns_[sample].chunk;
    // Halts any channel still playing it; with the device away none does.
    withMixer(lock, [&] {
        Mix_FreeChunk(chunk);
        if (leadIn != nullptr) Mix_FreeChunk(leadIn);
        return 0;
    });
    leadIns_.erase(sample);
}

void SdlSoundLibrary::close()
{
    if (!open_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.release();
    watcher_.join();
    const bool deviceOpen = state_ != Device::Away;
    if (deviceOpen) {
        Mix_HaltChannel(-1);
    }
    for (const auto& [handle, chunk] : samples_) {
        Mix_FreeChunk(chunk);
    }
    samples_.clear();
    for (const auto& [handle, leadIn] : leadIns_) {
        if (leadIn.chunk != nullptr) Mix_FreeChunk(leadIn.chunk);
    }
    leadIns_.clear();
    recent_.clear();
    if (deviceOpen) {
        closeDevice();
    }
    active = nullptr;
    state_ = Device::Running;
    removed_ = false;
    finished_ = false;
    volume_ = MIX_MAX_VOLUME;
    deviceRate_ = 0;
    if (silentFallback_) {
        // Let a later init try the real device again.
        const std::lock_guard gate(*sdlGate_);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        silentFallback_ = false;
    }
    open_ = false;
}

}  // namespace vq
