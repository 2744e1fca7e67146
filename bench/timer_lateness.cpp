// How punctually the game's ticks come: the real program on Qt's timers,
// with a scripted player that keeps Game B going, records for every tick
// when it was due and when its handler was called, and prints the median,
// 99th percentile and maximum lateness per timer.
//
//   bench-timers [SECONDS] [SOUND-MODE]     (defaults: 60, 0 "Windows MM")
//   bench-timers bare [SECONDS]
//
// A tick is due one interval after its countdown started, and every
// interval after that (ticks of a timer that fell behind by a whole
// interval merge into one, counted as skipped). "bare" is the yardstick: a
// Qt program doing nothing but one precise 100 ms timer, which shows how
// punctual the platform itself is. Run it on the platform to measure, e.g.
// under Xvfb through bench/timers.sh.

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/application.h"

namespace {

using Clock = std::chrono::steady_clock;
using vq::TimerId;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct TimerRecord {
    bool running = false;
    int interval = 0;
    Clock::time_point due;
    std::vector<double> late;  // ms, one per tick
    std::set<int> intervals;
    int skipped = 0;
};

class Recorder {
public:
    Recorder() = default;
    explicit Recorder(std::string name) : name_(std::move(name)) {}  // one timer of the bench's own

    // `startedAt`: the instant a countdown starts from, by default now.
    void event(TimerId id, vq::QtTimers::Event what, int ms, std::optional<Clock::time_point> startedAt = {}) {
        const auto now = Clock::now();
        TimerRecord& r = records_[static_cast<int>(id)];
        switch (what) {
            case vq::QtTimers::Event::Started:
                r.running = true;
                r.interval = ms;
                r.due = startedAt.value_or(now) + std::chrono::milliseconds(ms);
                break;
            case vq::QtTimers::Event::Stopped: r.running = false; break;
            case vq::QtTimers::Event::Ticked: {
                if (!recording_ || !r.running) break;
                r.late.push_back(msBetween(r.due, now));
                r.intervals.insert(r.interval);
                const auto period = std::chrono::milliseconds(r.interval);
                r.due += period;
                while (r.due <= now) {
                    r.due += period;
                    ++r.skipped;
                }
                break;
            }
        }
    }
    void record(bool on) { recording_ = on; }

    // Prints the table; returns whether every timer met the targets.
    bool print(const char* what, double seconds) const {
        std::printf("Tick lateness over %.1f s of %s (late = handler called - tick due), ms:\n", seconds, what);
        std::printf("  %-16s %7s  %-10s %8s %8s %8s %8s\n", "timer", "ticks", "intervals", "median", "p99", "max",
                    "skipped");
        bool met = true;
        std::string missed;
        std::vector<double> all;
        for (int i = 0; i < vq::kTimerCount; ++i) {
            const TimerRecord& r = records_[i];
            if (r.late.empty()) continue;
            all.insert(all.end(), r.late.begin(), r.late.end());
            const Stats s = stats(r.late);
            std::string intervals;
            for (int v : r.intervals) intervals += (intervals.empty() ? "" : ",") + std::to_string(v);
            if (intervals.size() > 10) intervals = std::to_string(*r.intervals.begin()) + "-" + std::to_string(*r.intervals.rbegin());
            std::printf("  %-16s %7zu  %-10s %8.3f %8.3f %8.3f %8d\n", nameOf(i).c_str(),
                        r.late.size(), intervals.c_str(), s.median, s.p99, s.max, r.skipped);
            if (s.median >= 1.0 || s.p99 >= 3.0) {
                met = false;
                missed += " " + nameOf(i);
            }
        }
        if (all.empty()) return false;
        const Stats s = stats(all);
        std::printf("  %-16s %7zu  %-10s %8.3f %8.3f %8.3f\n", "all", all.size(), "", s.median, s.p99, s.max);
        const bool allMet = s.median < 1.0 && s.p99 < 3.0;
        // With few ticks a timer's 99th percentile is its slowest tick.
        std::printf("Targets (median < 1 ms, p99 < 3 ms): all ticks %s; every timer %s%s\n", allMet ? "met" : "NOT met",
                    met ? "met" : "NOT met:", missed.c_str());
        return met && allMet;
    }

private:
    struct Stats {
        double median, p99, max;
    };
    static Stats stats(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const auto rank = [&](double q) { return v[std::min(v.size() - 1, static_cast<std::size_t>(q * v.size()))]; };
        return {rank(0.5), rank(0.99), v.back()};
    }

    std::string nameOf(int i) const { return name_.empty() ? std::string(vq::timerName(TimerId(i))) : name_; }

    std::array<TimerRecord, vq::kTimerCount> records_{};
    bool recording_ = false;
    std::string name_;
};

QPoint centreOf(vq::El e) {
    const vq::Rect r = vq::element(e).rect;
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

// The yardstick: one precise 100 ms timer and nothing else.
int bare(QApplication& app, double seconds) {
    Recorder recorder("bare timer");
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] { recorder.event(TimerId::Ship, vq::QtTimers::Event::Ticked, 100); });
    recorder.record(true);
    recorder.event(TimerId::Ship, vq::QtTimers::Event::Started, 100);
    timer.start(100);
    QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QCoreApplication::quit);
    app.exec();
    std::printf("One precise 100 ms Qt timer and nothing else, platform %s\n",
                qPrintable(QGuiApplication::platformName()));
    return recorder.print("a bare timer", seconds) ? 0 : 1;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "bare") return bare(app, argc > 2 ? std::atof(argv[2]) : 60);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const int soundMode = argc > 2 ? std::atoi(argv[2]) : 0;

    QTemporaryDir home;
    const QString settingsPath = home.path() + "/VurtleQuimp.conf";
    QSettings(settingsPath, QSettings::IniFormat).setValue("SoundMode", soundMode);
    vq::Application program(settingsPath, VQ_RUNTIME_DIR);
    const vq::Console& console = program.console();

    Recorder recorder;
    program.show();
    if (!QTest::qWaitForWindowExposed(&program.splashWindow())) return 2;
    program.splashWindow().playButton()->click();
    QWidget& window = program.consoleWindow();
    if (!QTest::qWaitForWindowExposed(&window)) return 2;

    // The player: after every enemy step, stands at the end of the ramp
    // whose quimp is nearest to rolling off, as a quick human would.
    const auto look = [&] {
        std::optional<vq::Position> best;
        int bestStep = 0;
        for (vq::Position ramp : vq::kPositions)
            for (int step = 5; step > bestStep; --step)
                if (console.panel().visible(vq::ImEnemy(ramp, step))) {
                    best = ramp;
                    bestStep = step;
                }
        if (!best || best == console.state().CharPos) return;
        const auto key = static_cast<Qt::Key>(console.keyOf(*best).keyCode());
        QTest::keyPress(&window, key);
        QTest::keyRelease(&window, key);
    };
    // A countdown starts at the session time of the event that starts it,
    // which lies up to a millisecond before the moment the event is handled
    // (an input counts from the millisecond it came in). Due times follow
    // from that instant, the game's own, so any lateness the truncation
    // adds is counted, none is hidden.
    vq::QtTimers& timers = program.timers();
    if (!timers.realClock().isMachineMonotonic()) return 2;
    const auto sessionInstant = [&timers] {
        const std::int64_t originMs = timers.realClock().monotonicMs() - timers.realNow();
        // steady_clock is CLOCK_MONOTONIC, the machine clock's own scale.
        return Clock::time_point(std::chrono::milliseconds(originMs + timers.now()));
    };
    timers.observe([&](TimerId id, vq::QtTimers::Event what, int ms) {
        recorder.event(id, what, ms, what == vq::QtTimers::Event::Started ? std::optional(sessionInstant()) : std::nullopt);
        if (id == TimerId::Enemy && what == vq::QtTimers::Event::Ticked) QTimer::singleShot(0, &window, look);
    });
    const auto pressGameB = [&] {
        QTest::mousePress(&window, Qt::LeftButton, {}, centreOf(vq::El::Puls_GameB));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, centreOf(vq::El::Puls_GameB));
    };

    // A new game whenever one is over, until enough time has been played.
    int games = 0;
    double played = 0;
    auto since = Clock::now();
    QTimer referee;
    QObject::connect(&referee, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (console.state().Playing) played += msBetween(since, now) / 1000;
        since = now;
        if (played >= seconds) {
            recorder.record(false);
            QCoreApplication::quit();
        } else if (!console.state().Playing) {
            ++games;
            pressGameB();
        }
    });
    recorder.record(true);
    pressGameB();
    ++games;
    referee.start(250);
    app.exec();

    std::printf("%d game(s) of Game B, sound mode %d, platform %s\n", games, soundMode,
                qPrintable(QGuiApplication::platformName()));
    return recorder.print("Game B", played) ? 0 : 1;
}
