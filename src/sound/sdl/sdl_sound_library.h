#pragma once
// The sound library over SDL2_mixer: the desktop's default audio output,
// or silence when there is no usable audio device.
//
// SDL is asked for its drivers in this order: PulseAudio (a PulseAudio
// server, or PipeWire's stand-in for one), PipeWire's own, ALSA, then the
// rest; SDL_AUDIODRIVER, when set, decides instead. The stream carries the
// game's title as its application's name.
//
// Three things happen beside the calls, on a thread of the library's own:
// - while no channel plays, that thread holds the audio device's lock, so
//   SDL's mixing thread sleeps instead of writing silence buffer after
//   buffer; the next play is started by that thread while it still holds
//   the lock and lets go at once, so it costs no extra buffer. Where a held
//   device still has the server wake the process (SDL's PipeWire driver),
//   the device is instead closed once it has been silent longer than a
//   game ever is (kCloseAfter), and opened again by the next play;
// - when the device goes away (the audio server stops, the output
//   disappears; with PipeWire, which does not tell, a device that mixes
//   nothing for kStalledAfter while a sound plays), it reopens the same
//   driver at once, then every half second until it is back; the samples
//   stay in memory, converted for the device's format;
// - the calls of the game never wait on a reopening device. A play while
//   the device is away, or one the device took with it as it went, is
//   played when the device is back at once (a server restarted while the
//   device rested is noticed only at the next play); later, it is dropped,
//   as the device would have dropped it. A play that opens the device
//   closed to rest is played once it is open, however long that takes.
//
// Locks, always taken in this order: `mutex_` (the library's state and the
// mixer), then SDL's device lock, then the small ones, each taken last and
// alone (the mailbox's, `recentMutex_`, the mixed signal's). The library's
// thread keeps the device lock while the device rests, so:
// - that thread never waits for `mutex_` while it holds the device lock: it
//   lets go of the device first;
// - the calls of the game reach the mixer only through withMixer, which
//   hands the call to that thread while it holds the device, as any mixer
//   call may take the device lock (a play, a halt, a free do).
// The SDL gate (`sdlGate_`, shared with the pad module) is held around each
// start and end of SDL's audio and each change of its hints, on whichever
// thread; nothing under it waits for any lock of this library.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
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
    // Frames per mixing buffer: about 5 ms at 48 kHz; where the server's
    // whole graph would wake for each buffer (PipeWire), about 21 ms.
    static constexpr int kBufferFrames = 256;
    static constexpr int kGraphBufferFrames = 1024;
    // The silence before a sound that wakes the resting device, in mixing
    // buffers: a new stream's first buffers are the ones that come late.
    static constexpr int kLeadInBuffers = 2;
    // The audio server's queue for our stream, in ms (PulseAudio).
    static constexpr const char* kServerQueueMs = "25";
    // SDL's drivers for a desktop, the first that starts taken.
    static constexpr const char* kDrivers = "pulseaudio,pipewire,alsa,sndio,dsp";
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
    // How long the resting device waits at most for more plays of the same
    // event, should the event's end not be told (eventEnded); beyond any
    // moment a busy machine takes the game's thread away between two plays.
    static constexpr std::chrono::milliseconds kGatherAtMost{50};
    // Where holding the device does not quiet it: how long it stays silent
    // before it is closed. Longer than the pauses of a game, the longest
    // 3.5 s from a whole miss's sound to the next, with room for a late
    // tick: the play that opens the device again comes late, and more so on
    // a busy machine.
    static constexpr std::chrono::milliseconds kCloseAfter{5000};
    // Where a server that goes away says nothing: how long a playing device
    // may mix nothing before it counts as gone, well beyond what a busy
    // machine delays a buffer.
    static constexpr std::chrono::milliseconds kStalledAfter{500};

    // What the library does differently for a driver.
    struct DriverCare {
        bool closeToRest = false;          // a held device still wakes the process
        std::chrono::milliseconds closeAfter = kCloseAfter;  // silent this long, it closes
        bool silentWhenGone = false;       // the device stops mixing, no event says so
        bool needsDefaultOutput = false;   // opening waits for good without one
        bool closeBetweenBuffers = false;  // a close that meets a buffer being mixed may hang
        int bufferFrames = kBufferFrames;
    };
    // As SDL 2.26's drivers need it.
    static DriverCare careFor(const std::string& driver);

    // `care` overrides careFor the driver that opens (for tests).
    explicit SdlSoundLibrary(std::optional<DriverCare> care = std::nullopt) : careOverride_(care) {}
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
    // Returns the channel used, or -1 when nothing was played now (also when
    // the play waits for the device to open).
    int playSound(int channel, SampleHandle sample) override;
    bool stopSound(int channel) override;
    void freeSample(SampleHandle sample) override;
    void close() override;
    // The plays woken from rest start together once the event is over.
    void eventEnded() override;

    // For tests: whether the device is open and the library's thread holds
    // it still because nothing plays; whether it is closed to rest (or on its
    // way there); whether it is away and being reopened.
    bool idle() const { return state_ == Device::Held; }
    bool closed() const { return state_ == Device::Closed; }
    bool away() const { return state_ == Device::Away; }
    // The mixer's volume of every channel, 0..128.
    int channelVolume() const { return volume_; }

private:
    enum class Device { Running, Held, Closed, Away };
    using Clock = std::chrono::steady_clock;
    struct RecentPlay {
        SampleHandle sample;
        int channel;
        Clock::time_point at;
    };

    // Wakes the library's thread, and hands it the mixer calls of the game
    // while it holds the device. Its lock is taken last and alone, so that
    // the mixing thread may wake the library's thread while holding the
    // device.
    class Mailbox {
    public:
        void release();
        // Waits for a release or a handed call, at most `wait` (for good
        // without one); false when none came.
        bool take(std::optional<Clock::duration> wait = std::nullopt);
        // Runs `call` on the library's thread and returns its result. The
        // caller's `held` lock is let go meanwhile, so that the library's
        // thread may take it to run the call.
        int hand(const std::function<int()>& call, std::unique_lock<std::mutex>& held);
        // On the library's thread: runs a call handed over, if there is one.
        bool serve();
        // Ends a call handed over, unrun, with -1.
        void cancel();
        // The game's event is over: the plays it handed over are all there.
        void endEvent();
        // After a call of an event: waits for its next call, at most
        // `wait`; true when one waits, to be served. False once the event
        // is over, or on a release, which the next take() consumes.
        bool nextOfEvent(Clock::duration wait);

    private:
        std::mutex mutex_;
        std::condition_variable ready_;
        std::condition_variable done_;
        long count_ = 0;
        const std::function<int()>* call_ = nullptr;
        bool ended_ = false;      // the event of the last call handed over is over
        bool gathering_ = false;  // the library's thread waits in nextOfEvent
        bool answered_ = true;
        int result_ = -1;
    };

    bool openDevice();
    void closeDevice();
    // Waits for the end of the next buffer the device mixes, at most `wait`.
    void awaitMixed(std::chrono::milliseconds wait);
    bool deviceOpen() const { return state_ == Device::Running || state_ == Device::Held; }
    void watch();
    // How long the library's thread may sleep before something falls due.
    std::optional<Clock::duration> untilDue() const;
    // With the device held: runs the calls handed over. True while the
    // device rests on; false once the thread has let go of it and has more
    // to do under `mutex_`.
    bool rest();
    // Closes the silent device until the next play.
    void closeToRest();
    // Closes the vanished device; a first try to reopen it follows at once.
    // `lastHeard`: the last moment it was known to play.
    void lose(Clock::time_point lastHeard);
    // Opens the device closed to rest again; away if it will not open.
    void wakeClosed();
    // After the device opened again: the plays it missed, played now, those
    // no older than kLateAtMost at `due`.
    void replayUnheard(Clock::time_point due);
    // Runs `call` with the mixer: on this thread while the device runs, on
    // the library's thread while it holds the device.
    int withMixer(std::unique_lock<std::mutex>& lock, const std::function<int()>& call);
    void setVolume();

    static void channelFinished(int channel);
    static void mixed(void* library, std::uint8_t* stream, int length);
    static int deviceEvent(void* library, SDL_Event* event);

    const std::optional<DriverCare> careOverride_;
    DriverCare care_;
    bool open_ = false;
    bool silentFallback_ = false;
    int deviceRate_ = 0;
    int channels_ = 0;
    std::string driver_;  // the driver that opened first, and the one reopened
    std::atomic<std::uint32_t> device_{0};
    int volume_ = 128;
    SampleHandle lastHandle_ = 0;  // handles are never reused, so a stale one stays unknown
    std::map<SampleHandle, Mix_Chunk*> samples_;
    // Each sample again behind a lead-in of silence, for the plays that
    // wake the resting device or open it: PulseAudio drops the first
    // milliseconds a stream writes after running dry, a new PipeWire stream
    // may miss a cycle among its first, and so they are silence.
    struct LeadIn {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> data;
    };
    std::map<SampleHandle, LeadIn> leadIns_;
    bool fromRest_ = false;  // the call being run wakes the resting device

    std::recursive_mutex ownSdlGate_;
    std::recursive_mutex* sdlGate_ = &ownSdlGate_;
    std::mutex mutex_;
    Mailbox mailbox_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> removed_{false};
    std::atomic<bool> stopping_{false};
    std::atomic<Device> state_{Device::Running};
    // The last mixing of a buffer, in Clock's ticks; set anew when the
    // device starts again after a rest.
    std::atomic<Clock::rep> lastMixed_{0};
    // Told of the next buffer mixed, when armed.
    struct MixedSignal {
        std::mutex mutex;
        std::condition_variable mixed;
        bool armed = false;
    };
    MixedSignal mixedSignal_;
    // The library's thread's own.
    Clock::time_point reopenAt_;
    std::optional<Clock::time_point> silentSince_;  // of a device closed to rest
    // The plays of the last moments, in case the device vanishes with them.
    // The device leaves and enters Away and Closed only while this lock is
    // held, so that a play is either made or kept here.
    std::mutex recentMutex_;
    std::vector<RecentPlay> recent_;
    Clock::time_point lostAt_;
    std::thread watcher_;
};

}  // namespace vq
