/*
 * Sets the console up, draws its screen and hands each timer tick to its handler. Game values live
 * in s_ and what is lit lives in panel_; the drawing methods touch only the panel, except that
 * TrasformaScore() may also lower the number passed to it. FormCreate() fills s_ from the
 * settings, while play(), assignKeys() and resetHiscores() later change both s_ and the settings.
 */
#include "console/console.h"

#include <string>
#include <vector>

#include "console/settings.h"

namespace vq {

namespace {

// The letter of each position when the settings hold none.
constexpr ByPosition<KeyLetter> kDefaultKey = {KeyLetter::fromCharacter('Q'), KeyLetter::fromCharacter('P'),
                                               KeyLetter::fromCharacter('A'), KeyLetter::fromCharacter('L')};

}  // namespace

// The clock, sound, settings and desktop are kept as references, so those objects must outlive the
// console; the folder path is its own copy.
Console::Console(const Ports& ports)
    : timers_(ports.timers),
      clock_(ports.clock),
      sound_(ports.sound),
      settings_(ports.settings),
      desktop_(ports.desktop),
      programDir_(ports.programDir) {}

void Console::FormCreate() {
    // The four write-backs reach the store as one change, not one each.
    std::vector<SettingText> writeBack;
    // Writing each number back puts the default letters into a store that had none. A number
    // outside 1..26 is kept and written back unchanged.
    for (Position p : kPositions) {
        s_.KeyIndex[p] = KeyLetter::fromNumber(readInteger(settings_, setting::kKey[p], kDefaultKey[p].number()));
        writeBack.push_back(integerText(setting::kKey[p], s_.KeyIndex[p].number()));
        AssegnaWord(p, s_.KeyIndex[p]);
        setPadHint(p);
    }
    settings_.writeTexts(writeBack);
    panel_.setPicture(El::Im_Miss3, El::Im_Miss2);
    // The value already in s_ is the fallback, so a record that cannot be read leaves it as it
    // was.
    s_.HiscoreA = readInteger(settings_, setting::kHiscoreA, s_.HiscoreA);
    s_.HiscoreB = readInteger(settings_, setting::kHiscoreB, s_.HiscoreB);
    s_.GameMode = ConsoleMode::AllLit;
    RiempiSchermo();
}

// An absent entry is read as kNoSoundMode, the same number forgetSoundMode() writes, so both cases
// give the same answer.
std::optional<SoundMode> Console::storedSoundMode() const {
    return soundModeNumbered(readInteger(settings_, setting::kSoundMode, kNoSoundMode));
}

bool Console::play(std::optional<SoundMode> mode) {
    if (mode) {
        s_.SoundOn = playsSound(*mode);
        writeInteger(settings_, setting::kSoundMode, number(*mode));
        // The mode is already stored at this point, so after a failed start it stays stored until
        // forgetSoundMode() is called, and RampSample keeps its former handles.
        if (s_.SoundOn && !startSound(*mode)) return false;
    }
    s_.RampSample = {s_.SampleNW, s_.SampleNE, s_.SampleSW, s_.SampleSE};
    return true;
}

void Console::forgetSoundMode() { writeInteger(settings_, setting::kSoundMode, kNoSoundMode); }

void Console::assignKeys(const ByPosition<KeyLetter>& letters) {
    std::vector<SettingText> keys;
    for (Position p : kPositions) {
        s_.KeyIndex[p] = letters[p];
        keys.push_back(integerText(setting::kKey[p], s_.KeyIndex[p].number()));
        AssegnaWord(p, s_.KeyIndex[p]);
    }
    // All four letters go out as one change, so the store never holds a mix of old and new keys.
    settings_.writeTexts(keys);
    for (Position p : kPositions) setPadHint(p);
}

void Console::resetHiscores() {
    s_.HiscoreA = 0;
    s_.HiscoreB = 0;
    settings_.writeTexts(std::array{integerText(setting::kHiscoreA, 0), integerText(setting::kHiscoreB, 0)});
    desktop_.beep();
}

void Console::setPadHint(Position position) {
    // Whatever number the settings hold, its character is shown.
    panel_.setHint(Pad(position), std::string("Use key ") + s_.KeyIndex[position].character());
}

void Console::showDigit(int place, int digit) { panel_.setPicture(ImNumPos(place), ImNum(digit)); }
void Console::clearDigit(int place) { panel_.setPicture(ImNumPos(place), std::nullopt); }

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

// An empty n equals no position, so all of them go dark; the test of n before sideOf() keeps an
// empty value from being dereferenced.
void Console::MostraChar(std::optional<Position> n) {
    for (Position p : kPositions) panel_.setVisible(ImPos(p), p == n);
    panel_.setVisible(El::Im_VurtleW, n && sideOf(*n) == Side::W);
    panel_.setVisible(El::Im_VurtleE, n && sideOf(*n) == Side::E);
}

Position Console::randomPosition() { return kPositions[static_cast<std::size_t>(RandomInt(4))]; }

// The clock timer is left running, which is why the button handlers that take over the screen
// disable it themselves.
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

// There is no default case, so a compiler can warn when a new TimerId has no handler here.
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

// N is a reference so that the cap at 999 lands in the caller's own score or record; a negative
// number is only drawn as 0 and stays as it was.
void Console::TrasformaScore(int& N) {
    if (N > 999) {
        N = 999;
        return;
    }
    // Only an edited settings file can hand in a negative high score; the
    // readout has no minus sign, so it reads as no points at all.
    const int value = N < 0 ? 0 : N;
    // Leading places are cleared, not drawn as zeros: 47 leaves places 1 to 3 as blank, blank, 4
    // and puts 7 in place 4, while 305 shows 3, 0, 5 in places 2 to 4.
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
