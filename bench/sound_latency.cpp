// How late the game's sounds reach the audio server: plays a session's
// sounds at their due times through the game's sound library and records
// the server's output (the default capture device, set to the sink's
// monitor by bench/sound_latency.sh) in the same process. A recorded frame's
// arrival time comes from the capture callbacks: frame k arrived at
// T0 + k / rate, where T0 is the earliest that the callbacks allow; the
// figures therefore include the capture's own smallest delay.
//
//   bench-sound-latency SOUND_DIR PLAYS     # PLAYS: "MS SAMPLE" a line

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "pulse/sound_match.h"
#include "sound/sdl/sdl_sound_library.h"

using namespace soundmatch;
using Clock = std::chrono::steady_clock;

namespace {

// Filled on SDL's audio thread while main sleeps and plays. Main reads it without the lock, which
// holds only because it does so after SDL_CloseAudioDevice, when no callback can run any more.
struct Capture {
    std::mutex mutex;
    // Interleaved: kChannels values make one frame.
    std::vector<Sint16> samples;
    // After each callback: when it ran, and how many frames had come.
    std::vector<std::pair<Clock::time_point, long>> deliveries;
};

// The time is taken before the lock and the copy, so neither makes the stamp later. SDL gives the
// length in bytes, and the frame count stored is the running total including this buffer.
void captured(void* data, Uint8* stream, int length)
{
    auto* capture = static_cast<Capture*>(data);
    const auto now = Clock::now();
    const auto* pcm = reinterpret_cast<const Sint16*>(stream);
    std::lock_guard lock(capture->mutex);
    capture->samples.insert(capture->samples.end(), pcm, pcm + length / sizeof(Sint16));
    capture->deliveries.emplace_back(now, static_cast<long>(capture->samples.size() / kChannels));
}

// Nearest rank on a sorted copy: for 10 values and p = 0.9, 0.9 * 9 + 0.5 = 8.6 picks index 8, the
// ninth smallest. The list must not be empty, as size() - 1 would wrap around.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * (values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-sound-latency SOUND_DIR PLAYS\n");
        return 2;
    }
    const std::filesystem::path soundDir = argv[1];
    std::vector<std::pair<std::string, double>> listed;
    std::ifstream playsIn(argv[2]);
    for (std::string line; std::getline(playsIn, line);) {
        std::istringstream fields(line);
        double ms = 0;
        std::string sample;
        // Lines that do not parse are dropped. The order of the file is kept and must be ascending
        // in time, because the playing loop sleeps until each due time in turn.
        if (fields >> ms >> sample) listed.emplace_back(sample, ms);
    }

    vq::SdlSoundLibrary library;
    // The driver's name is asked for only once init has succeeded, since SDL returns null without
    // a driver. SDL's dummy driver plays to no server, so there would be nothing to record.
    if (!library.init(22050, 64, 0) || std::string(SDL_GetCurrentAudioDriver()) == "dummy") {
        std::fprintf(stderr, "no audio device\n");
        return 1;
    }
    int rate = 0;
    // The device may run at another rate than the one asked for. Recording and templates both use
    // the actual one, so that frame numbers mean the same in both.
    Mix_QuerySpec(&rate, nullptr, nullptr);
    std::map<std::string, vq::SampleHandle> handles;
    std::map<std::string, std::vector<double>> templates;
    for (const auto& [sample, ms] : listed) {
        if (handles.count(sample) != 0) continue;
        for (const char* extension : {".WAV", ".wav"}) {
            const auto file = soundDir / (sample + extension);
            if (std::filesystem::exists(file)) {
                handles[sample] = library.loadSample(vq::kAnyFreeSlot, file, vq::kMode2D, 0);
                templates[sample] = convertSample(file, rate);
            }
        }
        // The lookup inserts 0 for a sample with neither file, so a missing file and a zero handle
        // from loading end here alike.
        if (handles[sample] == 0) {
            std::fprintf(stderr, "cannot load %s\n", sample.c_str());
            return 1;
        }
    }

    Capture capture;
    // Room for 90 seconds, so that the callback need not reallocate during an ordinary session.
    capture.samples.reserve(static_cast<std::size_t>(rate) * kChannels * 90);
    SDL_AudioSpec want{}, have{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 128;
    want.callback = captured;
    want.userdata = &capture;
    // The 1 asks for a capture device. The final 0 allows no changes to the format, so SDL
    // converts if needed and the callback gets what was asked for.
    const SDL_AudioDeviceID recorder = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (recorder == 0) {
        std::fprintf(stderr, "cannot record: %s\n", SDL_GetError());
        return 1;
    }
    SDL_PauseAudioDevice(recorder, 0);

    // The lead lets the capture get going before the first sound is due.
    const auto start = Clock::now() + std::chrono::milliseconds(700);
    std::vector<Clock::time_point> due;
    for (const auto& [sample, ms] : listed) {
        due.push_back(start + std::chrono::microseconds(static_cast<long>(ms * 1000)));
        std::this_thread::sleep_until(due.back());
        library.playSound(vq::kAnyFreeChannel, handles[sample]);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    SDL_CloseAudioDevice(recorder);
    library.close();

    // T0: frame 0's arrival, no later than any callback allows.
    Clock::time_point t0 = Clock::time_point::max();
    // A buffer's last frame came no later than its callback, so each callback gives an upper bound
    // for T0 and the smallest is the tightest. At 48000 Hz, 4800 frames by 105 ms give 5 ms and
    // 9600 by 203 ms give 3 ms, so T0 is 3 ms.
    for (const auto& [when, frames] : capture.deliveries) {
        t0 = std::min(t0, when - std::chrono::nanoseconds(static_cast<long long>(frames * 1e9 / rate)));
    }
    if (std::getenv("VQ_BENCH_DEBUG")) {
        std::vector<double> lead;
        for (const auto& [when, frames] : capture.deliveries) {
            lead.push_back(std::chrono::duration<double, std::milli>(when - t0).count() - frames * 1000.0 / rate);
        }
        for (std::size_t i = 0; i < lead.size(); i += lead.size() / 20 + 1) std::fprintf(stderr, "%.1f ", lead[i]);
        std::fprintf(stderr, "\n%zu deliveries of %ld frames in all\n", lead.size(), capture.deliveries.back().second);
    }
    const auto framesAt = [&](Clock::time_point t) {
        return static_cast<long>(std::chrono::duration<double>(t - t0).count() * rate);
    };

    std::vector<Play> plays = merge(listed);
    std::vector<Clock::time_point> playDue;
    {
        // Finds each merged play's due time by walking the list once, passing over as many entries
        // as were merged. The search has no end check: merge must keep the list's order and leave
        // sample and time unchanged.
        std::size_t i = 0;
        for (const Play& play : plays) {
            while (listed[i].first != play.sample || listed[i].second != play.ms) ++i;
            playDue.push_back(due[i]);
            i += play.copies;
        }
    }
    std::vector<double> recording(capture.samples.begin(), capture.samples.end());
    if (const char* keep = std::getenv("VQ_BENCH_RECORDING")) {
        std::ofstream(keep, std::ios::binary).write(reinterpret_cast<const char*>(capture.samples.data()),
                                                     static_cast<std::streamsize>(capture.samples.size() * sizeof(Sint16)));
    }
    Matcher matcher(recording, rate, templates);
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const long expected = framesAt(playDue[i]);
        // Searches from 5 ms before the due time to 200 ms after it; at 48000 Hz that is 240
        // frames back and 9600 ahead.
        matcher.find(plays[i], expected - rate / 200, expected + rate / 5);
    }

    std::vector<double> gains;
    for (const Play& play : plays) gains.push_back(play.gain);
    // The median gain is the yardstick for a real match, so every play must be searched for before
    // any is judged. With a median of 0.8, a play at 0.3 counts as missing and adds no lateness.
    const double gain = percentile(gains, 0.5);
    std::vector<double> late;
    int missing = 0, split = 0;
    for (std::size_t i = 0; i < plays.size(); ++i) {
        const Play& play = plays[i];
        if (std::getenv("VQ_BENCH_DEBUG")) std::fprintf(stderr, "%s x%d %.0f: gain %.3f\n", play.sample.c_str(), play.copies, play.ms, play.gain);
        if (play.frame < 0 || play.gain < gain / 2) {
            ++missing;
            continue;
        }
        const long length = static_cast<long>(templates[play.sample].size() / kChannels);
        const double left = matcher.leftOver(play.frame, play.frame + length, recording);
        // A split or cut sound still has an arrival time, so it stays in the lateness figures.
        if (left > 0.05) {
            ++split;
            if (std::getenv("VQ_BENCH_DEBUG")) std::fprintf(stderr, "split %s x%d %.0f: frame %ld left %.3f\n", play.sample.c_str(), play.copies, play.ms, play.frame, left);
        }
        const auto arrival = t0 + std::chrono::nanoseconds(static_cast<long long>(play.frame * 1e9 / rate));
        late.push_back(std::chrono::duration<double, std::milli>(arrival - playDue[i]).count());
    }
    // Also keeps the empty list from percentile and the minimum and maximum below.
    if (late.empty()) {
        std::printf("no sound arrived\n");
        return 1;
    }
    std::printf("device %d Hz, %s; %zu plays, %zu sounds, %d missing, %d split or cut\n", rate,
                SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "closed", listed.size(), plays.size(),
                missing, split);
    std::printf("due time -> arrival at the server, ms: median %.1f, 90th percentile %.1f, max %.1f, min %.1f\n",
                percentile(late, 0.5), percentile(late, 0.9), *std::max_element(late.begin(), late.end()),
                *std::min_element(late.begin(), late.end()));
    return 0;
}
