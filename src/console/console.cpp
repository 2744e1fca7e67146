#include "console/console.h"

#include <string>

namespace vq {

namespace {

constexpr El kEnemy[4][5] = {
    {El::Im_EnemyNW1, El::Im_EnemyNW2, El::Im_EnemyNW3, El::Im_EnemyNW4, El::Im_EnemyNW5},
    {El::Im_EnemyNE1, El::Im_EnemyNE2, El::Im_EnemyNE3, El::Im_EnemyNE4, El::Im_EnemyNE5},
    {El::Im_EnemySW1, El::Im_EnemySW2, El::Im_EnemySW3, El::Im_EnemySW4, El::Im_EnemySW5},
    {El::Im_EnemySE1, El::Im_EnemySE2, El::Im_EnemySE3, El::Im_EnemySE4, El::Im_EnemySE5},
};
constexpr El kPos[4] = {El::Im_PosNW, El::Im_PosNE, El::Im_PosSW, El::Im_PosSE};
constexpr El kHit[2][6] = {
    {El::Im_HitW1, El::Im_HitW2, El::Im_HitW3, El::Im_HitW4, El::Im_HitW5, El::Im_HitW6},
    {El::Im_HitE1, El::Im_HitE2, El::Im_HitE3, El::Im_HitE4, El::Im_HitE5, El::Im_HitE6},
};
constexpr El kMiss[3] = {El::Im_Miss1, El::Im_Miss2, El::Im_Miss3};
constexpr El kAlarm[4] = {El::Im_Alarm1, El::Im_Alarm2A, El::Im_Alarm2B, El::Im_Alarm3};
constexpr El kNumPos[4] = {El::Im_NumPos1, El::Im_NumPos2, El::Im_NumPos3, El::Im_NumPos4};
constexpr El kPad[4] = {El::Puls_NW, El::Puls_NE, El::Puls_SW, El::Puls_SE};

// Letter index of each position when the settings hold none: Q, P, A, L.
constexpr int kDefaultKey[5] = {0, 17, 16, 1, 12};

}  // namespace

El Console::ImEnemy(int ramp, int step) { return kEnemy[ramp - 1][step - 1]; }
El Console::ImPos(int position) { return kPos[position - 1]; }
El Console::ImHit(int side, int frame) { return kHit[side - 1][frame - 1]; }
El Console::ImMiss(int n) { return kMiss[n - 1]; }
El Console::ImAlarm(int n) { return kAlarm[n - 1]; }
El Console::ImNumPos(int place) { return kNumPos[place - 1]; }
El Console::ImNum(int digit) { return static_cast<El>(index(El::Im_Num0) + digit); }
El Console::Pad(int position) { return kPad[position - 1]; }

Console::Console(const Ports& ports)
    : timers(ports.timers),
      clock_(ports.clock),
      sound_(ports.sound),
      settings_(ports.settings),
      programDir_(ports.programDir) {}

void Console::FormCreate() {
    for (int p = 1; p <= 4; ++p) {
        const std::string name = "Key" + std::to_string(p);
        KeyIndex[p] = readInteger(settings_, name, kDefaultKey[p]);
        writeInteger(settings_, name, KeyIndex[p]);
        AssegnaWord(p, KeyIndex[p]);
        setPadHint(p);
    }
    panel.setPicture(El::Im_Miss3, El::Im_Miss2);
    HiscoreA = readInteger(settings_, "HiscoreA", HiscoreA);
    HiscoreB = readInteger(settings_, "HiscoreB", HiscoreB);
    GameMode = 3;
    RiempiSchermo();
}

void Console::setPadHint(int position) {
    // The letter is the 8-bit character 64 + index, whatever the index holds.
    const char letter = static_cast<char>(static_cast<unsigned char>(64 + KeyIndex[position]));
    panel.setHint(Pad(position), std::string("Use key ") + letter);
}

void Console::showDigit(int place, int digit) { panel.setPicture(ImNumPos(place), ImNum(digit)); }
void Console::clearDigit(int place) { panel.setPicture(ImNumPos(place), std::nullopt); }

std::optional<int> Console::digitShown(int place) const {
    auto picture = panel.picture(ImNumPos(place));
    if (!picture) return std::nullopt;
    return index(*picture) - index(El::Im_Num0);
}

void Console::RiempiSchermo() {
    panel.show(El::Im_VurtleW);
    panel.show(El::Im_VurtleE);
    for (int i = 1; i <= 4; ++i) panel.show(ImNumPos(i));
    showDigit(1, 1);
    showDigit(2, 2);
    showDigit(3, 0);
    showDigit(4, 0);
    panel.show(El::Im_TimeAM);
    panel.hide(El::Im_TimePM);
    panel.show(El::Im_TimePP);
    for (int i = 1; i <= 3; ++i) panel.show(ImMiss(i));
    for (int r = 1; r <= 4; ++r) {
        panel.show(ImAlarm(r));
        for (int s = 1; s <= 5; ++s) panel.show(ImEnemy(r, s));
        panel.show(ImPos(r));
    }
    for (int side = 1; side <= 2; ++side)
        for (int f = 1; f <= 6; ++f) panel.show(ImHit(side, f));
    panel.show(El::Im_GameA);
    panel.show(El::Im_GameB);
}

void Console::SvuotaSchermo() {
    panel.hide(El::Im_VurtleW);
    panel.hide(El::Im_VurtleE);
    for (int i = 1; i <= 4; ++i) clearDigit(i);
    panel.hide(El::Im_TimeAM);
    panel.hide(El::Im_TimePM);
    panel.hide(El::Im_TimePP);
    for (int i = 1; i <= 3; ++i) panel.hide(ImMiss(i));
    for (int r = 1; r <= 4; ++r) {
        panel.hide(ImAlarm(r));
        for (int s = 1; s <= 5; ++s) panel.hide(ImEnemy(r, s));
        panel.hide(ImPos(r));
    }
    for (int side = 1; side <= 2; ++side)
        for (int f = 1; f <= 6; ++f) panel.hide(ImHit(side, f));
    panel.hide(El::Im_GameA);
    panel.hide(El::Im_GameB);
}

void Console::MostraChar(int n) {
    if (n == 0) {
        for (int i = 1; i <= 4; ++i) panel.hide(ImPos(i));
        panel.hide(El::Im_VurtleW);
        panel.hide(El::Im_VurtleE);
        return;
    }
    for (int i = 1; i <= 4; ++i) panel.setVisible(ImPos(i), i == n);
    const bool west = n % 2 == 1;
    panel.setVisible(El::Im_VurtleW, west);
    panel.setVisible(El::Im_VurtleE, !west);
}

void Console::BloccaTimers() {
    timers.ship.disable();
    timers.enemy.disable();
    timers.point.disable();
    timers.missLong.disable();
    timers.missShort.disable();
    timers.mostraMiss.disable();
    timers.over.disable();
    timers.chance.disable();
}

void Console::tick(TimerId id) {
    switch (id) {
        case TimerId::Clock: TimerClockTimer(); break;
        case TimerId::Ship: TimerShipTimer(); break;
        case TimerId::Enemy: TimerEnemyTimer(); break;
        case TimerId::Point: TimerPointTimer(); break;
        case TimerId::MissLong: TimerMissLongTimer(); break;
        case TimerId::MissShort: TimerMissShortTimer(); break;
        case TimerId::MostraMiss: TimerMostraMissTimer(); break;
        case TimerId::Over: TimerOverTimer(); break;
        case TimerId::Chance: TimerChanceTimer(); break;
    }
}

void Console::TrasformaScore(int& N) {
    if (N > 999) {
        N = 999;
        return;
    }
    // Only an edited settings file can hand in a negative high score; the
    // readout has no minus sign, so it reads as no points at all.
    const int value = N < 0 ? 0 : N;
    if (value < 10) {
        clearDigit(1);
        clearDigit(2);
        clearDigit(3);
        showDigit(4, value);
    } else if (value < 100) {
        clearDigit(1);
        clearDigit(2);
        showDigit(3, value / 10);
        showDigit(4, value % 10);
    } else {
        clearDigit(1);
        showDigit(2, value / 100);
        showDigit(3, (value / 10) % 10);
        showDigit(4, value % 10);
    }
    if (&N == &Score) bonusCheck();
}

}  // namespace vq
