#include "console/console.h"

#include <string>

#include "console/settings.h"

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

// The letter of each position when the settings hold none.
constexpr ByPosition<KeyLetter> kDefaultKey = {KeyLetter::fromCharacter('Q'), KeyLetter::fromCharacter('P'),
                                               KeyLetter::fromCharacter('A'), KeyLetter::fromCharacter('L')};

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
    : timers_(ports.timers),
      clock_(ports.clock),
      sound_(ports.sound),
      settings_(ports.settings),
      desktop_(ports.desktop),
      programDir_(ports.programDir) {}

void Console::FormCreate() {
    // The four write-backs reach the store as one change, not one each.
    std::array<SettingText, 4> writeBack;
    for (int p = 1; p <= 4; ++p) {
        s_.KeyIndex[p] = KeyLetter::fromNumber(readInteger(settings_, setting::kKey[p], kDefaultKey[p].number()));
        writeBack[p - 1] = integerText(setting::kKey[p], s_.KeyIndex[p].number());
        AssegnaWord(p, s_.KeyIndex[p]);
        setPadHint(p);
    }
    settings_.writeTexts(writeBack);
    panel_.setPicture(El::Im_Miss3, El::Im_Miss2);
    s_.HiscoreA = readInteger(settings_, setting::kHiscoreA, s_.HiscoreA);
    s_.HiscoreB = readInteger(settings_, setting::kHiscoreB, s_.HiscoreB);
    s_.GameMode = ConsoleMode::AllLit;
    RiempiSchermo();
}

int Console::storedSoundMode() const { return readInteger(settings_, setting::kSoundMode, -1); }

bool Console::play(int soundMode) {
    // The list's items and the sound library's output types: "(no sound)"
    // plays nothing; "Windows MM" is output 1, "DirectSound" output 2.
    int outputType = 0;
    if (soundMode >= 0 && soundMode <= 2) {
        s_.SoundOn = soundMode != 2;
        if (s_.SoundOn) outputType = soundMode + 1;
        writeInteger(settings_, setting::kSoundMode, soundMode);
    }
    if (s_.SoundOn && !startSound(outputType)) return false;
    s_.RampSample = {s_.SampleNW, s_.SampleNE, s_.SampleSW, s_.SampleSE};
    return true;
}

void Console::forgetSoundMode() { writeInteger(settings_, setting::kSoundMode, -1); }

void Console::assignKeys(const ByPosition<KeyLetter>& letters) {
    std::array<SettingText, 4> keys;
    for (int p = 1; p <= 4; ++p) {
        s_.KeyIndex[p] = letters[p];
        keys[p - 1] = integerText(setting::kKey[p], s_.KeyIndex[p].number());
        AssegnaWord(p, s_.KeyIndex[p]);
    }
    settings_.writeTexts(keys);
    for (int p = 1; p <= 4; ++p) setPadHint(p);
}

void Console::resetHiscores() {
    s_.HiscoreA = 0;
    s_.HiscoreB = 0;
    settings_.writeTexts(std::array{integerText(setting::kHiscoreA, 0), integerText(setting::kHiscoreB, 0)});
    desktop_.beep();
}

void Console::setPadHint(int position) {
    // Whatever number the settings hold, its character is shown.
    panel_.setHint(Pad(position), std::string("Use key ") + s_.KeyIndex[position].character());
}

void Console::showDigit(int place, int digit) { panel_.setPicture(ImNumPos(place), ImNum(digit)); }
void Console::clearDigit(int place) { panel_.setPicture(ImNumPos(place), std::nullopt); }

std::optional<int> Console::digitShown(int place) const {
    auto picture = panel_.picture(ImNumPos(place));
    if (!picture) return std::nullopt;
    return index(*picture) - index(El::Im_Num0);
}

// Every segment lit but PM, and the readout at 12:00, as after a reset.
void Console::RiempiSchermo() {
    for (int i = 0; i < kElementCount; ++i)
        if (const El e = static_cast<El>(i); isSegment(e)) panel_.setVisible(e, e != El::Im_TimePM);
    for (int place = 1; place <= 4; ++place) panel_.show(ImNumPos(place));
    showDigit(1, 1);
    showDigit(2, 2);
    showDigit(3, 0);
    showDigit(4, 0);
}

void Console::SvuotaSchermo() {
    for (int i = 0; i < kElementCount; ++i)
        if (const El e = static_cast<El>(i); isSegment(e)) panel_.hide(e);
    for (int place = 1; place <= 4; ++place) clearDigit(place);
}

void Console::MostraChar(int n) {
    if (n == 0) {
        for (int i = 1; i <= 4; ++i) panel_.hide(ImPos(i));
        panel_.hide(El::Im_VurtleW);
        panel_.hide(El::Im_VurtleE);
        return;
    }
    for (int i = 1; i <= 4; ++i) panel_.setVisible(ImPos(i), i == n);
    const bool west = n % 2 == 1;
    panel_.setVisible(El::Im_VurtleW, west);
    panel_.setVisible(El::Im_VurtleE, !west);
}

void Console::BloccaTimers() {
    timers_.ship.disable();
    timers_.enemy.disable();
    timers_.point.disable();
    timers_.missLong.disable();
    timers_.missShort.disable();
    timers_.mostraMiss.disable();
    timers_.over.disable();
    timers_.chance.disable();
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
}

}  // namespace vq
