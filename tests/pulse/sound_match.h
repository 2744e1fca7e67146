#pragma once
// Finds the sounds a session played in a recording of what reached the
// audio server. Each sample is converted to the recording's format the way
// the mixer converts it when loading (SDL's converter), so a sound in the
// recording is that template times the mixer's volume; the matches are
// taken out of the recording one by one, and what is left shows sounds
// that are missing, extra, cut or clipped.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace soundmatch {

constexpr int kChannels = 2;

// A sample as the mixer holds it: interleaved stereo 16-bit at `rate`.
inline std::vector<double> convertSample(const std::filesystem::path& file, int rate)
{
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &data, &length) == nullptr) return {};
    SDL_AudioCVT cvt{};
    SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, kChannels, rate);
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
    std::copy(data, data + length, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return {};
    const int bytes = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    const auto* samples = reinterpret_cast<const Sint16*>(buffer.data());
    return std::vector<double>(samples, samples + bytes / sizeof(Sint16));
}

// One sound of the session: its sample, its time in the session (ms), and
// how many plays of it started in that very millisecond (they add up).
struct Play {
    std::string sample;
    double ms = 0;
    int copies = 1;
    // Found: the first frame in the recording and the gain per copy.
    long frame = -1;
    double gain = 0;
};

// Plays in session order, same sample and same millisecond merged.
inline std::vector<Play> merge(const std::vector<std::pair<std::string, double>>& plays)
{
    std::vector<Play> merged;
    for (const auto& [sample, ms] : plays) {
        if (!merged.empty() && merged.back().sample == sample && merged.back().ms == ms) {
            ++merged.back().copies;
        } else {
            merged.push_back({sample, ms});
        }
    }
    return merged;
}

class Matcher {
public:
    Matcher(std::vector<double> recording, int rate, std::map<std::string, std::vector<double>> templates)
        : residual_(std::move(recording)), rate_(rate), templates_(std::move(templates))
    {
    }

    long frames() const { return static_cast<long>(residual_.size() / kChannels); }

    // The first frame from `from` on whose level exceeds `level`; -1 if none.
    long firstSound(long from, double level) const
    {
        for (long f = std::max(0L, from); f < frames(); ++f) {
            if (std::abs(residual_[f * kChannels]) > level) return f;
        }
        return -1;
    }

    // Finds `play` between frames lo and hi (its start), takes it out of the
    // recording and fills in its frame and gain. The search looks at the
    // sound's first quarter second: a steady tone matches itself a period
    // later almost as well, so the end of a short sound must be in view.
    // Each copy of a play is matched and taken out in turn: copies played in
    // one millisecond usually sound in phase, and the first match takes them
    // all; started a mixing buffer apart (about 5 ms), each is found on its own.
    void find(Play& play, long lo, long hi)
    {
        double total = 0;
        for (int copy = 0; copy < play.copies; ++copy) {
            long at = -1;
            if (copy == 0) {
                total += findOne(play.sample, lo, hi, at);
                if (at < 0) return;
                play.frame = at;
            } else {
                const long apart = rate_ / 100;
                total += findOne(play.sample, play.frame - apart, play.frame + apart, at);
            }
        }
        play.gain = total / play.copies;
    }

private:
    // The gain of the best match of `sample` starting within [lo, hi], which
    // is then taken out of the residual; `at` is where it starts (-1: none).
    double findOne(const std::string& sample, long lo, long hi, long& at)
    {
        const std::vector<double>& t = templates_.at(sample);
        const long head = std::min<long>(static_cast<long>(t.size()) / kChannels, rate_ / 4);
        lo = std::max(0L, lo);
        hi = std::min(hi, frames() - head);
        double best = -1;
        at = -1;
        for (long f = lo; f <= hi; ++f) {
            double dot = 0, energy = 0;
            const double* r = &residual_[f * kChannels];
            for (long k = 0; k < head * kChannels; ++k) {
                dot += r[k] * t[k];
                energy += r[k] * r[k];
            }
            const double score = energy > 0 ? dot / std::sqrt(energy) : 0;
            if (score > best) {
                best = score;
                at = f;
            }
        }
        if (at < 0) return 0;
        const long n = std::min<long>(static_cast<long>(t.size()), (frames() - at) * kChannels);
        double dot = 0, norm = 0;
        for (long k = 0; k < n; ++k) {
            dot += residual_[at * kChannels + k] * t[k];
            norm += t[k] * t[k];
        }
        const double gain = norm > 0 ? dot / norm : 0;
        for (long k = 0; k < n; ++k) residual_[at * kChannels + k] -= gain * t[k];
        return gain;
    }

public:
    void findAll(std::vector<Play>& plays, long firstFrame, double slackMs)
    {
        const long slack = static_cast<long>(slackMs * rate_ / 1000);
        for (std::size_t i = 0; i < plays.size(); ++i) {
            long expected = firstFrame;
            if (i > 0 && plays[i - 1].frame >= 0) {
                expected = plays[i - 1].frame + static_cast<long>((plays[i].ms - plays[i - 1].ms) * rate_ / 1000);
            }
            find(plays[i], expected - (i == 0 ? rate_ / 50 : slack), expected + slack);
        }
    }

    // The energy left between frames lo and hi, against `reference`'s.
    double leftOver(long lo, long hi, const std::vector<double>& reference) const
    {
        double left = 0, all = 0;
        for (long k = std::max(0L, lo) * kChannels; k < std::min(hi, frames()) * kChannels; ++k) {
            left += residual_[k] * residual_[k];
            all += reference[k] * reference[k];
        }
        return all > 0 ? left / all : 0;
    }

    // The largest stretch, in frames, of the residual between lo and hi with
    // a level above `level`: something there that no play accounts for.
    long loudestStretch(long lo, long hi, double level) const
    {
        long longest = 0, run = 0;
        for (long f = std::max(0L, lo); f < std::min(hi, frames()); ++f) {
            run = std::abs(residual_[f * kChannels]) > level ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    }

    const std::vector<double>& templ(const std::string& sample) const { return templates_.at(sample); }

private:
    std::vector<double> residual_;
    int rate_;
    std::map<std::string, std::vector<double>> templates_;
};

}  // namespace soundmatch
