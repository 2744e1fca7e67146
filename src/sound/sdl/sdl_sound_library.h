#pragma once
// The sound library over SDL2_mixer: the desktop's default audio output,
// or silence when there is no usable audio device.
//
// Three things happen beside the calls, on a thread of the library's own:
// - while no channel plays, that thread holds the audio device's lock, so
//   SDL's mixing thread sleeps instead of writing silence buffer after
//   buffer; the next play is started by that thread while it still holds
//   the lock and lets go at once, so it costs no extra buffer;
// - when the device goes away (the audio server stops, the output
//   disappears), it reopens the same driver at once, then every half second
//   until it is back; the samples stay in memory, converted for the
//   device's format;
// - the calls of the game never wait on a reopening device. A play while
//   the device is away, or one the device took with it as it went, is
//   played when the device is back at once (a server restarted while the
//   device rested is noticed only at the next play); later, it is dropped,
//   as the device would have dropped it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/host.h"

struct Mix_Chunk;
union SDL_Event;

namespace vq {

class SdlSoundLibrary final : public SoundLibrary {
public:
    // The device's rate when the output does not tell its own: the common
    // rate of desktop sound servers, so that they need not resample.
    static constexpr int kFallbackDeviceRate = 48000;
    // Frames per mixing buffer: about 5 ms at 48 kHz.
    static constexpr int kBufferFrames = 256;
    // The silence before a sound that wakes the resting device.
    static constexpr int kLeadInFrames = 2 * kBufferFrames;
    // The audio server's queue for our stream, in ms (PulseAudio).
    static constexpr const char* kServerQueueMs = "25";
    // How many sounds can start together under the game's rules: a ramp's
    // blip twice in the same millisecond, and the miss or the point sound.
    static constexpr int kLoudestMix = 3;
    static constexpr std::chrono::milliseconds kReopenEvery{500};
    // The plays a vanishing device may have taken with it: those made this
    // long before it was found gone (its buffer and the server's queue)...
    static constexpr std::chrono::milliseconds kLostWithin{60};
    // ...and those made while it was away, as long as they are no older
    // than this when it is back.
    static constexpr std::chrono::milliseconds kLateAtMost{250};
    // How long the resting device waits for more plays of the same event.
    static constexpr std::chrono::microseconds kGather{1000};

    SdlSoundLibrary() = default;
    // Before init: the process's lock for SDL's start and end of subsystems
    // and its hints (the pad module's too); by default one of its own.
    void shareSdlGate(std::recursive_mutex& gate) { sdlGate_ = &gate; }
    SdlSoundLibrary(const SdlSoundLibrary&) = delete;
    SdlSoundLibrary& operator=(const SdlSoundLibrary&) = delete;
    ~SdlSoundLibrary() override;

    // Opens the default audio output at its own rate (the samples are
    // converted once, when loaded; `mixRate` is the rate the game asks for
    // and the one they are made at). Without a usable device it opens SDL's
    // silent "dummy" output instead, so samples still load and plays are
    // silent; returns false only when not even that opens.
    bool init(int mixRate, int maxChannels, unsigned flags) override;
    bool setOutput(int outputType) override;
    // Returns 0 also before init: converting a sample needs the output format.
    SampleHandle loadSample(int slot, const std::string& file, unsigned mode, int offset) override;
    // Returns the channel used, or -1 when nothing was played.
    int playSound(int channel, SampleHandle sample) override;
    bool stopSound(int channel) override;
    void freeSample(SampleHandle sample) override;
    void close() override;

    // For tests: whether the device is open and the library's thread holds
    // it still because nothing plays; whether it is away and being reopened.
    bool idle();
    bool away();
    // The mixer's volume of every channel, 0..128.
    int channelVolume() const { return volume_; }

private:
    enum class Device { Running, Held, Away };
    using Clock = std::chrono::steady_clock;
    struct RecentPlay {
        SampleHandle sample;
        int channel;
        Clock::time_point at;
    };

    bool openDevice();
    void closeDevice();
    void watch();
    // Closes the vanished device; a first try to reopen it follows at once.
    void lose();
    // After a reopening: the plays the device missed, played now.
    void replayUnheard();
    // Runs `call` with the mixer: on this thread while the device runs, on
    // the library's thread while it holds the device. -1 while it is away.
    int withMixer(std::unique_lock<std::mutex>& lock, const std::function<int()>& call);
    void setVolume();

    static void channelFinished(int channel);
    static int deviceEvent(void* library, SDL_Event* event);

    bool open_ = false;
    bool silentFallback_ = false;
    int deviceRate_ = 0;
    int channels_ = 0;
    std::string driver_;  // the driver that opened first, and the one reopened
    std::uint32_t device_ = 0;
    int volume_ = 128;
    SampleHandle lastHandle_ = 0;  // handles are never reused, so a stale one stays unknown
    std::map<SampleHandle, Mix_Chunk*> samples_;
    // Each sample again behind a lead-in of silence, for the plays that
    // wake the resting device: PulseAudio drops the first milliseconds a
    // stream writes after running dry, and so they are silence.
    struct LeadIn {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> data;
    };
    std::map<SampleHandle, LeadIn> leadIns_;
    bool fromRest_ = false;  // the task being run wakes the resting device

    std::recursive_mutex ownSdlGate_;
    std::recursive_mutex* sdlGate_ = &ownSdlGate_;  // taken after mutex_, never before it
    std::mutex mutex_;  // taken before the device's lock, never after it
    std::condition_variable taskDone_;
    // Wakes the library's thread. Its lock is taken last and alone, so the
    // mixing thread may signal it while holding the device.
    class Wake {
    public:
        void release()
        {
            {
                std::lock_guard lock(mutex_);
                ++count_;
            }
            ready_.notify_one();
        }
        void acquire()
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return count_ > 0; });
            --count_;
        }
        template <class Duration>
        bool try_acquire_for(Duration wait)
        {
            std::unique_lock lock(mutex_);
            if (!ready_.wait_for(lock, wait, [this] { return count_ > 0; })) return false;
            --count_;
            return true;
        }

    private:
        std::mutex mutex_;
        std::condition_variable ready_;
        long count_ = 0;
    };
    Wake wake_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> removed_{false};
    std::atomic<Device> state_{Device::Running};
    std::function<int()> task_;
    int taskResult_ = -1;
    bool stopping_ = false;
    Clock::time_point reopenAt_;
    // The plays of the last moments, in case the device vanishes with them.
    // Its lock is taken alone or last; the device leaves and enters Away
    // only while it is held, so that a play is either made or kept here.
    std::mutex recentMutex_;
    std::vector<RecentPlay> recent_;
    Clock::time_point lostAt_;
    std::thread watcher_;
};

}  // namespace vq
