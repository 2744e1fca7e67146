#pragma once
// The tests' way into the console: its state, screen and timers, to put it
// into a state directly instead of playing there, and its handlers, to step
// them one at a time.

#include "console/console.h"
#include "session/session.h"

namespace vq {

class ConsoleProbe {
public:
    explicit ConsoleProbe(Console& c) : c_(c) {}

    static ConsoleState& state(Console& c) { return c.s_; }
    static Panel& panel(Console& c) { return c.panel_; }
    static ConsoleTimers& timers(Console& c) { return c.timers_; }
    // The console a session holds, for a test that sets it up directly
    // rather than through the session's inputs.
    static Console& console(Session& s) { return s.console_; }

    void RiempiSchermo() { c_.RiempiSchermo(); }
    void SvuotaSchermo() { c_.SvuotaSchermo(); }
    void MostraChar(std::optional<Position> p) { c_.MostraChar(p); }
    void TrasformaScore(int& n) { c_.TrasformaScore(n); }
    void TimerClockTimer() { c_.TimerClockTimer(); }
    int RandomInt(int n) { return c_.RandomInt(n); }
    void CalcolaNemicoDisattivato() { c_.CalcolaNemicoDisattivato(); }
    void CalcolaTimerGioco() { c_.CalcolaTimerGioco(); }
    void TimerEnemyTimer() { c_.TimerEnemyTimer(); }
    void TimerMostraMissTimer() { c_.TimerMostraMissTimer(); }
    void ProcOver() { c_.ProcOver(); }
    void TimerOverTimer() { c_.TimerOverTimer(); }
    void bonusCheck() { c_.bonusCheck(); }
    void AssegnaWord(Position p, KeyLetter letter) { c_.AssegnaWord(p, letter); }
    void Suona(SampleHandle sample) { c_.Suona(sample); }
    void Silenzio() { c_.Silenzio(); }

private:
    Console& c_;
};

}  // namespace vq
