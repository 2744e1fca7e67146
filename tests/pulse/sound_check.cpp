// Checks a recording of the audio server's output against the sounds a
// session played:
//
//   vq-sound-check SOUND_DIR RATE RECORDING PLAYS FROM_MS TO_MS ANCHOR_FRAME ANCHOR_MS [FIRST_LATE_MS [STEP_MS]]
//
// RECORDING is raw interleaved stereo 16-bit at RATE; PLAYS has a line
// "MS SAMPLE [LATE_MS]" per play of the session, in order: its session time
// and how much later than that the program really made it, because the
// tick that made it came late (0 when not given). The plays from FROM_MS up
// to TO_MS must all be there, in order, each once (two plays of one sample
// in one millisecond add up), with nothing else between them and nothing
// clipped; plays still sounding at TO_MS are left out, as the span's end
// cuts them short. Nothing in the whole recording may clip. ANCHOR_FRAME is
// about where session time ANCHOR_MS lies in the recording (within 150 ms).
// FIRST_LATE_MS is how much later than the next ones the first play may
// come (0 when not given); STEP_MS how far each next one may be from where
// the one before and the session's timing put it (40 when not given): a
// server that mixes in long buffers starts each sound on a buffer's edge.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "sound_match.h"

using namespace soundmatch;

int main(int argc, char** argv)
{
    if (argc < 9 || argc > 11) {
        std::cerr << "usage: vq-sound-check SOUND_DIR RATE RECORDING PLAYS FROM_MS TO_MS ANCHOR_FRAME ANCHOR_MS "
                     "[FIRST_LATE_MS [STEP_MS]]\n";
        return 2;
    }
    const std::filesystem::path soundDir = argv[1];
    const int rate = std::stoi(argv[2]);
    const double fromMs = std::stod(argv[5]), toMs = std::stod(argv[6]);
    const long anchorFrame = std::stol(argv[7]);
    const double anchorMs = std::stod(argv[8]);
    const long firstLateFrames = argc >= 10 ? std::stol(argv[9]) * rate / 1000 : 0;
    const long stepFrames = (argc == 11 ? std::stol(argv[10]) : 40) * rate / 1000;

    std::ifstream rawIn(argv[3], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(rawIn)), {});
    const auto* pcm = reinterpret_cast<const Sint16*>(bytes.data());
    std::vector<double> recording(pcm, pcm + bytes.size() / sizeof(Sint16));

    std::vector<std::pair<std::string, double>> listed;
    double nextMs = -1;  // the first play after the span, which may sound in it
    std::map<std::string, std::vector<double>> templates;
    std::ifstream playsIn(argv[4]);
    for (std::string line; std::getline(playsIn, line);) {
        std::istringstream fields(line);
        double ms = 0, late = 0;
        std::string sample;
        if (!(fields >> ms >> sample) || ms < fromMs) continue;
        fields >> late;
        // Which span a play belongs to goes by session time; where it is in
        // the recording, and so everything after this, by when it was made.
        if (ms >= toMs) {
            if (nextMs < 0) nextMs = ms + late;
            continue;
        }
        listed.emplace_back(sample, ms + late);
        if (templates.count(sample) == 0) {
            for (const char* extension : {".WAV", ".wav"}) {
                if (std::filesystem::exists(soundDir / (sample + extension))) {
                    templates[sample] = convertSample(soundDir / (sample + extension), rate);
                }
            }
            if (templates[sample].empty()) {
                std::cerr << "no sample file for " << sample << '\n';
                return 2;
            }
        }
    }
    // A play that would still sound at TO_MS is cut short there by the
    // silence that ends the span: it cannot arrive whole.
    std::erase_if(listed, [&](const std::pair<std::string, double>& play) {
        const double lengthMs = static_cast<double>(templates[play.first].size() / kChannels) * 1000 / rate;
        const bool cut = play.second + lengthMs > toMs;
        if (cut && (nextMs < 0 || play.second < nextMs)) nextMs = play.second;
        return cut;
    });
    std::vector<Play> plays = merge(listed);
    if (plays.empty()) {
        std::cerr << "FAIL: no play between " << fromMs << " and " << toMs << " ms\n";
        return 1;
    }


    Matcher matcher(recording, rate, templates);
    const long firstFrame = anchorFrame + static_cast<long>((plays.front().ms - anchorMs) * rate / 1000);
    // The first sound within 150 ms of where the anchor puts it, and later
    // by as much as it may be late; each next one within STEP_MS of where
    // the session's timing puts it, the second earlier by as much as the
    // first may be late.
    Play& first = plays.front();
    matcher.find(first, firstFrame - rate * 15 / 100, firstFrame + rate * 15 / 100 + firstLateFrames);
    std::vector<Play> rest(plays.begin() + 1, plays.end());
    long previous = first.frame;
    double previousMs = first.ms;
    long late = firstLateFrames;
    for (Play& play : rest) {
        const long expected = previous + static_cast<long>((play.ms - previousMs) * rate / 1000);
        matcher.find(play, expected - stepFrames - late, expected + stepFrames);
        if (late > 0 && first.frame >= 0 && play.frame >= 0) {
            std::printf("the first play came %.0f ms late\n", static_cast<double>(expected - play.frame) * 1000 / rate);
        }
        late = 0;
        previous = play.frame;
        previousMs = play.ms;
    }
    std::copy(rest.begin(), rest.end(), plays.begin() + 1);

    std::vector<double> gains;
    for (const Play& play : plays) gains.push_back(play.gain);
    std::nth_element(gains.begin(), gains.begin() + gains.size() / 2, gains.end());
    const double median = gains[gains.size() / 2];

    int failures = 0;
    long last = -1;
    for (const Play& play : plays) {
        const bool inOrder = play.frame >= last;
        const bool whole = median > 0 && std::abs(play.gain / median - 1) < 0.1;
        if (std::getenv("VQ_CHECK_DEBUG")) std::printf("%s x%d at %.0f ms: frame %ld gain %.3f\n", play.sample.c_str(), play.copies, play.ms, play.frame, play.gain);
        if (!inOrder || !whole) {
            ++failures;
            std::printf("FAIL: %s x%d at %.0f ms: frame %ld, gain %.3f of %.3f%s\n", play.sample.c_str(), play.copies,
                        play.ms, play.frame, play.gain, median, inOrder ? "" : ", out of order");
        }
        last = play.frame;
    }
    const Play& end = plays.back();
    long spanEnd = end.frame + static_cast<long>(matcher.templ(end.sample).size() / kChannels) + rate / 5;
    if (nextMs >= 0) {
        spanEnd = std::min(spanEnd, end.frame + static_cast<long>((nextMs - end.ms) * rate / 1000) - rate / 100);
    }
    const long spanStart = first.frame - rate / 50;
    // Clipping anywhere fails the check; where, is told.
    long clipped = 0, clippedElsewhere = 0;
    for (std::size_t i = 0; i < recording.size(); ++i) {
        if (recording[i] < 32767 && recording[i] > -32768) continue;
        const long frame = static_cast<long>(i / kChannels);
        ++(frame >= spanStart && frame < spanEnd ? clipped : clippedElsewhere);
    }
    const double leftOver = matcher.leftOver(spanStart, spanEnd, recording);
    // A few ms above 3 % of full scale left over is a sound no play explains.
    const long extra = matcher.loudestStretch(spanStart, spanEnd, 1000);
    std::printf("%zu plays (%zu sounds) from %.0f to %.0f ms found; gain %.3f; energy left %.5f; "
                "longest unexplained stretch %ld frames; clipped samples %ld (outside the span %ld)\n",
                listed.size(), plays.size(), fromMs, toMs, median, leftOver, extra, clipped, clippedElsewhere);
    if (leftOver > 0.01 || extra > rate / 500 || clipped + clippedElsewhere > 0) ++failures;
    if (median < 0.2) {
        std::printf("FAIL: the sounds are missing or far too quiet\n");
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
