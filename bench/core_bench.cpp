// The cost of the console's own work per event: a minute of Game B with a
// player who catches everything, on virtual time.

#include <benchmark/benchmark.h>

#include <sstream>

#include "core/console_probe.h"
#include "program.h"

namespace {

// Each iteration plays a fresh program, so its construction and start-up are timed along with the
// minute of play.
void GameMinute(benchmark::State& state) {
    std::int64_t ticks = 0;
    for (auto _ : state) {
        std::ostringstream out;
        vq::sim::Program program(out);
        vq::Session& session = program.session();
        session.create();
        session.chooseSound(vq::SoundMode::Silent);
        session.play();
        session.pressButton(vq::El::Puls_GameB, vq::MouseButton::Left);
        session.releaseButton(vq::El::Puls_GameB, vq::MouseButton::Left);
        // Attached only after the game has started, so ticks from the set-up are not counted.
        program.setAfterTick([&](vq::TimerId) { ++ticks; });
        const vq::Console& c = session.console();
        // 6000 steps of 10 ms make the 60 seconds.
        for (int step = 0; step < 6000; ++step) {
            program.wait(10);
            // A player who steps to every ramp end an enemy reaches.
            for (vq::Position r : vq::kPositions)
                if (c.panel().visible(vq::ImEnemy(r, 5)) && c.state().CharPos != r) {
                    // The key is looked up for the ramp and released at once; the position check
                    // above avoids pressing it again while the player already stands there.
                    const vq::KeyLetter key = c.keyOf(r);
                    session.keyDown(key);
                    session.keyUp(key);
                }
        }
        benchmark::DoNotOptimize(c.state().Score);
    }
    // `ticks` adds up over all iterations, and kIsRate divides it by the measured time.
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(GameMinute)->Unit(benchmark::kMillisecond);

// Times a single enemy timer event by calling its handler directly, with no clock running. One
// program serves every iteration.
void EnemyEvent(benchmark::State& state) {
    std::ostringstream out;
    vq::sim::Program program(out);
    program.session().create();
    vq::Console& c = vq::ConsoleProbe::console(program.session());
    vq::ConsoleProbe probe(c);
    vq::Panel& panel = vq::ConsoleProbe::panel(c);
    vq::ConsoleProbe::state(c).GameMode = vq::ConsoleMode::GameB;
    probe.SvuotaSchermo();
    for (auto _ : state) {
        panel.show(vq::ImEnemy(vq::Position::NW, 1));
        vq::ConsoleProbe::state(c).EnemyRamp = vq::Position::NW;
        probe.TimerEnemyTimer();
        // Hiding all five steps on each ramp lets the next iteration start without leftover
        // enemies; this clearing is part of the measured time.
        for (vq::Position r : vq::kPositions)
            for (int s = 1; s <= 5; ++s) panel.hide(vq::ImEnemy(r, s));
    }
}
BENCHMARK(EnemyEvent);

}  // namespace
