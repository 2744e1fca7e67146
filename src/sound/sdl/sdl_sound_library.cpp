#include "sound/sdl/sdl_sound_library.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "version.h"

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

void SdlSoundLibrary::Mailbox::release()
{
    {
        std::lock_guard lock(mutex_);
        ++count_;
    }
    ready_.notify_one();
}

bool SdlSoundLibrary::Mailbox::take(std::optional<Clock::duration> wait)
{
    std::unique_lock lock(mutex_);
    const auto released = [this] { return count_ > 0; };
    if (!wait) {
        ready_.wait(lock, released);
    } else if (!ready_.wait_for(lock, *wait, released)) {
        return false;
    }
    --count_;
    return true;
}

int SdlSoundLibrary::Mailbox::hand(const std::function<int()>& call, std::unique_lock<std::mutex>& held)
{
    {
        std::lock_guard lock(mutex_);
        call_ = &call;
        ended_ = false;
        answered_ = false;
        ++count_;
    }
    ready_.notify_one();
    held.unlock();
    int result = -1;
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return answered_; });
        result = result_;
    }
    held.lock();
    return result;
}

bool SdlSoundLibrary::Mailbox::serve()
{
    const std::function<int()>* call = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::swap(call, call_);
    }
    if (call == nullptr) {
        return false;
    }
    const int result = (*call)();
    {
        std::lock_guard lock(mutex_);
        result_ = result;
        answered_ = true;
    }
    done_.notify_all();
    return true;
}

void SdlSoundLibrary::Mailbox::cancel()
{
    {
        std::lock_guard lock(mutex_);
        if (call_ == nullptr) {
            return;
        }
        call_ = nullptr;
        result_ = -1;
        answered_ = true;
    }
    done_.notify_all();
}

void SdlSoundLibrary::Mailbox::endEvent()
{
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        // Every tick ends an event: only a gathering thread is woken, so an
        // event without plays costs the library's thread no wake-up.
        if (!gathering_) {
            return;
        }
    }
    ready_.notify_one();
}

bool SdlSoundLibrary::Mailbox::nextOfEvent(Clock::duration wait)
{
    std::unique_lock lock(mutex_);
    gathering_ = true;
    ready_.wait_for(lock, wait, [this] { return call_ != nullptr || ended_ || count_ > 0; });
    gathering_ = false;
    if (call_ == nullptr) {
        return false;
    }
    --count_;  // the hand's
    return true;
}

SdlSoundLibrary::DriverCare SdlSoundLibrary::careFor(const std::string& driver)
{
    // SDL 2.26's PipeWire driver keeps its stream going while the device is
    // held, so the server wakes the process every buffer; it says nothing
    // when the server goes away; it waits for a session manager to connect a
    // new stream, for good if none runs (the server names a default output
    // only once one does); and a close frees the device's lock before it
    // stops the stream's thread, which may be about to take it. Its server
    // runs the whole graph, every stream and output, at the smallest buffer
    // any stream asks for, and a busy machine then misses cycles and drops
    // sound: it gets the buffer size the server itself uses by default.
    if (driver == "pipewire") {
        return {.closeToRest = true,
                .silentWhenGone = true,
                .needsDefaultOutput = true,
                .closeBetweenBuffers = true,
                .bufferFrames = kGraphBufferFrames};
    }
    return {};
}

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
    const char* driver = SDL_GetCurrentAudioDriver();
    const DriverCare care = careOverride_.value_or(careFor(driver != nullptr ? driver : ""));
    if (deviceRate_ == 0 || care.needsDefaultOutput) {
        // The output's own rate spares the server a resampling of every
        // buffer; our samples are converted to it once, when loaded.
        SDL_AudioSpec spec{};
        char* name = nullptr;
        const bool named = SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0;
        SDL_free(name);
        if (!named && care.needsDefaultOutput) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        if (deviceRate_ == 0) {
            deviceRate_ = named && spec.freq > 0 ? spec.freq : kFallbackDeviceRate;
        }
    }
    const std::vector<SDL_AudioDeviceID> before = openDevices();
    // No change allowed: a reopened device has the very format the loaded
    // samples were converted to, whatever the output is now.
    if (Mix_OpenAudioDevice(deviceRate_, AUDIO_S16SYS, kOutputChannels, care.bufferFrames, nullptr, 0) != 0) {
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
    lastMixed_ = Clock::now().time_since_epoch().count();
    Mix_SetPostMix(mixed, this);
    SDL_AddEventWatch(deviceEvent, this);
    return true;
}

void SdlSoundLibrary::closeDevice()
{
    const std::lock_guard gate(*sdlGate_);
    SDL_DelEventWatch(deviceEvent, this);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    if (care_.closeBetweenBuffers) {
        // Right after a buffer the next one is a whole buffer away, far more
        // than the close takes. A device that mixes nothing any more cannot
        // meet it at all.
        awaitMixed(kStalledAfter / 4);
    }
    Mix_CloseAudio();
    Mix_SetPostMix(nullptr, nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void SdlSoundLibrary::awaitMixed(std::chrono::milliseconds wait)
{
    std::unique_lock lock(mixedSignal_.mutex);
    mixedSignal_.armed = true;
    mixedSignal_.mixed.wait_for(lock, wait, [this] { return !mixedSignal_.armed; });
    mixedSignal_.armed = false;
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
    // Hints of this priority give way to the variables of the same names
    // (SDL_AUDIODRIVER, SDL_AUDIO_DEVICE_APP_NAME) where the user set them.
    // SDL's own order would take ALSA before PipeWire, which without
    // PipeWire's PulseAudio stand-in leaves the desktop's server aside.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, kDrivers);
    const std::string title(kTitle);
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, title.c_str());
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
    care_ = careOverride_.value_or(careFor(silentFallback_ ? "" : driver_));
    state_ = Device::Running;
    stopping_ = false;
    finished_ = true;  // nothing plays yet: the device can rest at once
    watcher_ = std::thread(&SdlSoundLibrary::watch, this);
    mailbox_.release();
    return true;
}

std::optional<SdlSoundLibrary::Clock::duration> SdlSoundLibrary::untilDue() const
{
    const Clock::time_point now = Clock::now();
    const auto after = [&](Clock::time_point due) { return std::max(due - now, Clock::duration::zero()); };
    std::optional<Clock::duration> due;
    const auto atLatest = [&](Clock::time_point at) { due = std::min(due.value_or(after(at)), after(at)); };
    if (state_ == Device::Away) {
        atLatest(reopenAt_);
    } else if (state_ == Device::Running) {
        if (care_.silentWhenGone) atLatest(Clock::time_point(Clock::duration(lastMixed_)) + kStalledAfter);
        if (silentSince_) atLatest(*silentSince_ + care_.closeAfter);
    }
    return due;
}

void SdlSoundLibrary::watch()
{
    // This thread holds the device's lock while the device rests and while
    // it starts sounds from rest, and SDL's mixing thread, which runs at the
    // audio's priority, waits for it then. Below that priority it would stall
    // the mixing whenever the machine is busy, and the server cut sounds
    // short. Where the system allows neither thread a higher priority, both
    // stay as they are.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
    for (;;) {
        (void)mailbox_.take(untilDue());
        if (state_ == Device::Held && rest()) {
            continue;
        }
        // The device's lock is not this thread's from here on.
        std::unique_lock lock(mutex_);
        if (stopping_) {
            break;
        }
        // Nobody reads SDL's event queue: what the devices report is
        // taken from it as it happens, so it does not fill up.
        SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
        const Clock::time_point now = Clock::now();
        if (removed_.exchange(false) && deviceOpen()) {
            lose(now);
            continue;
        }
        const Clock::time_point heard{Clock::duration(lastMixed_)};
        if (care_.silentWhenGone && state_ == Device::Running && now - heard >= kStalledAfter && Mix_Playing(-1) > 0) {
            lose(heard);
            continue;
        }
        // A call handed over while the device was held, which this thread
        // has let go of since, or one that opens the device closed to rest.
        mailbox_.serve();
        if (state_ == Device::Away) {
            if (now < reopenAt_) {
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
            replayUnheard(Clock::now());
            finished_ = true;
        }
        if (state_ == Device::Closed) {
            bool waiting = false;
            {
                std::lock_guard hold(recentMutex_);
                waiting = !recent_.empty();
            }
            if (waiting) {
                wakeClosed();
            }
        }
        if (state_ != Device::Running) {
            continue;
        }
        if (care_.closeToRest) {
            // Held, such a device would wake the process all the same: it
            // mixes silence until it has been silent long enough to close.
            // Not `now`: opening the device above may have taken a while.
            const Clock::time_point at = Clock::now();
            if (Mix_Playing(-1) > 0) {
                silentSince_.reset();
            } else if (finished_.exchange(false) || !silentSince_) {
                silentSince_ = at;
            } else if (at - *silentSince_ >= care_.closeAfter) {
                closeToRest();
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
    // SDL frees what it keeps per thread (its error text, say) only for
    // threads it made itself.
    SDL_TLSCleanup();
}

bool SdlSoundLibrary::rest()
{
    fromRest_ = true;
    if (mailbox_.serve()) {
        // Held until the game's event is over, the device starts all of its
        // plays in the same buffer, and a blip played twice adds up in
        // phase, however long a busy machine keeps the game's thread from
        // its next play.
        while (!stopping_ && !removed_ && mailbox_.nextOfEvent(kGatherAtMost)) {
            mailbox_.serve();
        }
    }
    fromRest_ = false;
    const bool playing = Mix_Playing(-1) > 0;
    const bool more = stopping_ || removed_;
    if (!playing && !more) {
        return true;
    }
    state_ = Device::Running;
    lastMixed_ = Clock::now().time_since_epoch().count();
    SDL_UnlockAudioDevice(device_);
    return !more;
}

void SdlSoundLibrary::closeToRest()
{
    {
        std::lock_guard hold(recentMutex_);
        state_ = Device::Closed;
        lostAt_ = Clock::now();
        recent_.clear();
    }
    silentSince_.reset();
    closeDevice();
}

void SdlSoundLibrary::lose(Clock::time_point lastHeard)
{
    {
        std::lock_guard hold(recentMutex_);
        state_ = Device::Away;
        lostAt_ = lastHeard;
    }
    silentSince_.reset();
    closeDevice();
    // A server that restarted while the device rested is back already.
    reopenAt_ = Clock::now();
    mailbox_.cancel();
}

void SdlSoundLibrary::wakeClosed()
{
    const Clock::time_point asked = Clock::now();
    bool open = false;
    {
        const std::lock_guard gate(*sdlGate_);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver_.c_str(), SDL_HINT_OVERRIDE);
        open = openDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (open) {
        replayUnheard(asked);
        finished_ = true;
        return;
    }
    {
        std::lock_guard hold(recentMutex_);
        state_ = Device::Away;
    }
    reopenAt_ = Clock::now() + kReopenEvery;
}

void SdlSoundLibrary::replayUnheard(Clock::time_point due)
{
    std::vector<RecentPlay> unheard;
    {
        std::lock_guard hold(recentMutex_);
        for (const RecentPlay& play : recent_) {
            if (play.at >= lostAt_ - kLostWithin && due - play.at <= kLateAtMost) {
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
    // On SDL's mixing thread, with the device locked: no lock of ours here
    // but the mailbox's.
    if (SdlSoundLibrary* library = active.load()) {
        library->finished_ = true;
        library->mailbox_.release();
    }
}

void SdlSoundLibrary::mixed(void* library, Uint8* /*stream*/, int /*length*/)
{
    // On SDL's mixing thread, with the device locked: the signal's lock is
    // taken last and alone.
    auto* self = static_cast<SdlSoundLibrary*>(library);
    self->lastMixed_ = Clock::now().time_since_epoch().count();
    std::lock_guard lock(self->mixedSignal_.mutex);
    if (self->mixedSignal_.armed) {
        self->mixedSignal_.armed = false;
        self->mixedSignal_.mixed.notify_all();
    }
}

int SdlSoundLibrary::deviceEvent(void* library, SDL_Event* event)
{
    auto* self = static_cast<SdlSoundLibrary*>(library);
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 &&
        event->adevice.which == self->device_) {
        self->removed_ = true;
        self->mailbox_.release();
    }
    return 0;
}

int SdlSoundLibrary::withMixer(std::unique_lock<std::mutex>& lock, const std::function<int()>& call)
{
    if (state_ == Device::Held) {
        return mailbox_.hand(call, lock);
    }
    return call();
}

void SdlSoundLibrary::setVolume()
{
    int peak = 0;
    for (const auto& [handle, chunk] : samples_) {
        peak = std::max(peak, peakOf(chunk));
    }
    volume_ = peak == 0 ? MIX_MAX_VOLUME
                        : std::min(MIX_MAX_VOLUME, MIX_MAX_VOLUME * kMixCeiling / (kLoudestMix * peak));
    if (deviceOpen()) {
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
    std::unique_lock lock(mutex_);
    if (state_ == Device::Closed) {
        // Converting a sample needs the device's format.
        mailbox_.hand([this] { wakeClosed(); return 0; }, lock);
    }
    SampleHandle handle = 0;
    withMixer(lock, [&] {
        // The file is closed here, not by the mixer: SDL2_mixer 2.6.2 leaves
        // it open when no decoder claims it.
        SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
        if (source == nullptr) {
            return 0;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
        SDL_RWclose(source);
        if (chunk == nullptr) {
            return 0;
        }
        handle = ++lastHandle_;
        samples_.emplace(handle, chunk);
        LeadIn& leadIn = leadIns_[handle];
        const std::size_t silence = kLeadInBuffers * care_.bufferFrames * kOutputChannels * sizeof(Sint16);
        leadIn.data.assign(silence + chunk->alen, 0);
        std::copy(chunk->abuf, chunk->abuf + chunk->alen, leadIn.data.begin() + static_cast<long>(silence));
        leadIn.chunk = Mix_QuickLoad_RAW(leadIn.data.data(), static_cast<Uint32>(leadIn.data.size()));
        setVolume();
        return 0;
    });
    return handle;
}

int SdlSoundLibrary::playSound(int channel, SampleHandle sample)
{
    const auto found = samples_.find(sample);
    if (found == samples_.end()) {
        return -1;
    }
    bool open = false;
    bool opens = false;
    {
        std::lock_guard hold(recentMutex_);
        const Clock::time_point now = Clock::now();
        std::erase_if(recent_, [&](const RecentPlay& play) { return now - play.at > kLateAtMost; });
        recent_.push_back({sample, channel, now});
        open = deviceOpen();
        opens = state_ == Device::Closed;
    }
    // The game's call never waits for a device that opens: the library's
    // thread plays it once the device is there.
    if (opens) {
        mailbox_.release();
    }
    if (!open) {
        return -1;
    }
    std::unique_lock lock(mutex_);
    Mix_Chunk* chunk = found->second;
    Mix_Chunk* leadIn = leadIns_[sample].chunk;
    // SDL_mixer's -1 is likewise "the first free channel"; with none free it
    // plays nothing.
    return withMixer(lock, [&] {
        if (!deviceOpen()) return -1;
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
        if (!deviceOpen()) {
            return true;
        }
    }
    std::unique_lock lock(mutex_);
    withMixer(lock, [&] {
        if (deviceOpen()) Mix_HaltChannel(channel == kAllChannels ? -1 : channel);
        return 0;
    });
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
    // Halts any channel still playing it; with the device closed none does.
    withMixer(lock, [&] {
        Mix_FreeChunk(chunk);
        if (leadIn != nullptr) Mix_FreeChunk(leadIn);
        return 0;
    });
    leadIns_.erase(sample);
}

void SdlSoundLibrary::eventEnded()
{
    mailbox_.endEvent();
}

void SdlSoundLibrary::close()
{
    if (!open_) {
        return;
    }
    stopping_ = true;
    mailbox_.release();
    watcher_.join();
    const bool deviceWasOpen = deviceOpen();
    if (deviceWasOpen) {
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
    if (deviceWasOpen) {
        closeDevice();
    }
    active = nullptr;
    state_ = Device::Running;
    removed_ = false;
    finished_ = false;
    silentSince_.reset();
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
