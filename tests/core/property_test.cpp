// Many whole games with an automatic player, checking the rules' invariants
// after every tick, and how long their sound pauses.

#include <functional>
#include <sstream>

#include "fixture.h"
#include "sound/sdl/sdl_sound_library.h"

namespace vq::test {
namespace {

struct RandomGames : ConsoleTest {
    int count() const { return static_cast<int>(litEnemies().size()); }
    bool occupied(Position ramp) const {
        for (int s = 1; s <= 5; ++s)
            if (lit(ImEnemy(ramp, s))) return true;
        return false;
    }
    std::optional<Position> rampOf(El e) const {
        for (Position r : kPositions)
            for (int s = 1; s <= 5; ++s)
                if (ImEnemy(r, s) == e) return r;
        return std::nullopt;
    }

    std::uint32_t choice = 12345;
    int roll(int n) {
        choice = choice * 1103515245u + 12345u;
        return static_cast<int>((choice >> 16) % n);
    }

    // Plays the game just started to its end, taking `skill` percent of the
    // chances to catch; `afterStep` runs after each few ms of it.
    void playOut(int skill, const std::function<void()>& afterStep = {}) {
        const std::int64_t startedAt = program.now();
        std::optional<Position> lastTarget;
        bool ignoring = false;
        while (state.Playing) {
            wait(10 + roll(40));
            if (afterStep) afterStep();
            if (state.Playing && !c.timers().over.enabled()) {
                // Stand where the next enemy to be settled will arrive, most
                // of the time: the first ramp in turn order with an enemy.
                std::optional<Position> target;
                Position r = *state.EnemyRamp;
                for (int i = 0; i < 4; ++i, r = nextRamp(r)) {
                    if (r == state.DisabledRamp || !occupied(r)) continue;
                    if (lit(ImEnemy(r, 5))) target = r;
                    break;
                }
                // One decision per arriving enemy: a player who lets it go
                // does not change their mind.
                if (target != lastTarget) {
                    lastTarget = target;
                    ignoring = target && roll(100) >= skill;
                }
                if (target && !ignoring && state.CharPos != target) {
                    const KeyLetter key = c.keyOf(*target);
                    session.keyDown(key);
                    session.keyUp(key);
                }
            }
            ASSERT_LT(program.now() - startedAt, 10LL * 60 * 60 * 1000) << "a game that never ends";
        }
    }
};

TEST_F(RandomGames, InvariantsHoldThroughWholeGames) {
    program.setClock(9, 0, 0);
    start();
    int before = 0;
    int limitBefore = 0;
    int bonuses = 0;
    int bestScore = 0;
    program.setAfterTick([&](TimerId id) {
        for (Position r : kPositions)
            for (int s = 1; s < 5; ++s)
                ASSERT_FALSE(lit(ImEnemy(r, s)) && lit(ImEnemy(r, s + 1))) << "adjacent on ramp " << number(r);
        if (state.GameMode == ConsoleMode::GameA && state.Playing) {
            for (El e : litEnemies()) ASSERT_NE(rampOf(e), state.DisabledRamp);
        }
        const int now = count();
        if (id == TimerId::Enemy && now > before) {
            ASSERT_TRUE(now <= limitBefore || before == 0) << now;
        }
        ASSERT_GE(state.MissCount, 0);
        ASSERT_LE(state.MissCount, 7);
        ASSERT_GE(state.Score, 0);
        ASSERT_LE(state.Score, 999);
        if (id == TimerId::Chance && state.ChanceStep == 2) ++bonuses;
        before = now;
        limitBefore = state.EnemyLimit;
    });

    for (int game = 0; game < 24; ++game) {
        const bool gameA = game % 2 == 0;
        const int skill = game % 3 == 0 ? 97 : 60 + roll(35);
        click(gameA ? El::Puls_GameA : El::Puls_GameB);
        before = count();
        limitBefore = state.EnemyLimit;
        playOut(skill);
        if (HasFatalFailure()) return;
        bestScore = std::max(bestScore, state.Score);
        EXPECT_GE(state.MissCount, 6);
        wait(roll(2) ? 300000 : 5000);
    }
    // The player was good enough to reach the bonus scores.
    EXPECT_GE(bestScore, 200);
    EXPECT_GE(bonuses, 1);
}

// The sound library closes a silent device on SDL's PipeWire driver, and the
// next play waits for it to open again, tens of ms at best: within a game
// the sound must never pause for that long, a tick that comes late on a busy
// machine included. The longest pauses follow a miss: a whole miss is
// silent 2.7 s and a step of a ramp more.
TEST_F(RandomGames, NoGamePausesItsSoundLongEnoughForTheDeviceToClose) {
    program.setClock(9, 0, 0);
    start(SoundMode::WindowsMM);
    constexpr std::int64_t kLateTick = 1000;
    std::int64_t longest = 0;
    std::string longestAfter;
    int plays = 0;
    for (int game = 0; game < 24; ++game) {
        const int skill = game % 3 == 0 ? 97 : 60 + roll(35);
        click(game % 2 == 0 ? El::Puls_GameA : El::Puls_GameB);
        out.str("");
        std::optional<std::int64_t> lastPlay;
        std::string lastSample;
        const auto notePlays = [&] {
            std::istringstream lines(out.str());
            out.str("");
            for (std::string line; std::getline(lines, line);) {
                std::istringstream fields(line);
                std::string at, kind, what, sample;
                if (!(fields >> at >> kind >> what >> sample) || kind != "sound" || what != "Play") continue;
                const std::int64_t ms = std::stoll(at.substr(1));
                if (lastPlay && ms - *lastPlay > longest) {
                    longest = ms - *lastPlay;
                    longestAfter = lastSample;
                }
                lastPlay = ms;
                lastSample = sample;
                ++plays;
            }
        };
        playOut(skill, notePlays);
        if (HasFatalFailure()) return;
        wait(5000);
    }
    ASSERT_GT(plays, 1000) << "the games made too few sounds to tell";
    EXPECT_LT(longest + kLateTick, std::chrono::milliseconds(vq::SdlSoundLibrary::kCloseAfter).count())
        << "a game fell silent " << longest << " ms after a play of " << longestAfter;
}

}  // namespace
}  // namespace vq::test
