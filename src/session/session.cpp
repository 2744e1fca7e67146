#include "session/session.h"

#include <array>

#include "console/games.h"

namespace vq {

Session::Session(const Ports& ports)
    : timeline_(ports.timers),
      sound_(ports.sound),
      settings_(ports.settings),
      desktop_(ports.desktop),
      console_(ports),
      startChoice_(console_, ports.desktop),
      keyChoice_(console_) {
    ports.clock.onSet([this](std::int64_t at, TimeOfDay time) {
        if (observer_) observer_->clockSet(at, time);
    });
}

std::int64_t Session::begin() { return timeline_.beginInput(); }

void Session::followStore(std::int64_t at, El button) {
    if (button != kGameA.button && button != kGameB.button) return;
    const std::array games = {&kGameA, &kGameB};
    const ConsoleState& s = console_.state();
    std::array<int, games.size()> before{};
    for (std::size_t i = 0; i < games.size(); ++i) before[i] = s.*games[i]->hiscore;
    console_.followStoredRecords();
    for (std::size_t i = 0; i < games.size(); ++i)
        if (observer_ && s.*games[i]->hiscore != before[i])
            observer_->settingStored(at, games[i]->hiscoreName, std::to_string(s.*games[i]->hiscore));
}

void Session::changed() {
    sound_.eventEnded();
    const Changes changes = console_.takeChanges();
    if (repaint_ && changes.any()) repaint_(changes);
}

void Session::create() {
    console_.FormCreate();
    startChoice_.FormCreate();
    keyChoice_.FormCreate();
    changed();
}

void Session::pressButton(El button, MouseButton b) {
    const std::int64_t at = begin();
    followStore(at, button);
    if (observer_) observer_->pressButton(at, button, b);
    console_.pressButton(button, b);
    changed();
}

void Session::releaseButton(El button, MouseButton b) {
    const std::int64_t at = begin();
    followStore(at, button);
    if (observer_) observer_->releaseButton(at, button, b);
    console_.releaseButton(button, b);
    changed();
}

void Session::keyDown(KeyLetter key) {
    const std::int64_t at = begin();
    if (observer_) observer_->keyDown(at, key);
    console_.FormKeyDown(key);
    changed();
}

void Session::keyUp(KeyLetter key) {
    const std::int64_t at = begin();
    if (observer_) observer_->keyUp(at, key);
    console_.FormKeyUp(key);
    changed();
}

void Session::grabPicture(MouseButton b, int x, int y) {
    const std::int64_t at = begin();
    if (observer_ && b == MouseButton::Left) observer_->note(at, "the picture pressed: a window drag");
    console_.Im_BaseMouseDown(b, x, y);
    changed();
}

void Session::chooseSound(std::optional<SoundMode> mode) { startChoice_.CB_SoundChange(mode); }

// The samples that did not load at PLAY.
std::vector<Sample> Session::samplesMissing() const {
    std::vector<Sample> missing;
    const ConsoleState& s = console_.state();
    if (!s.SoundOn) return missing;
    for (Sample sample : kSamples)
        if (s.sample(sample) == 0) missing.push_back(sample);
    return missing;
}

bool Session::play() {
    const std::int64_t at = begin();
    const bool started = startChoice_.Puls_PlayClick() == SoundChoice::PlayResult::Started;
    // After PLAY: only then is it known which samples failed to load.
    if (observer_) observer_->played(at, startChoice_.selected(), started, samplesMissing());
    changed();
    return started;
}

void Session::pickKey(Position position, KeyLetter letter) { keyChoice_.CB_Change(position, letter); }

void Session::acceptKeys() {
    const std::int64_t at = begin();
    if (observer_) observer_->keysAccepted(at, keyChoice_.selected());
    keyChoice_.Puls_AcceptClick();
    changed();
}

void Session::cancelKeys() {
    note("the keys dialog closed without ACCEPT");
    keyChoice_.FormCreate();
}

bool Session::chooseKeys(const ByPosition<KeyLetter>& letters) {
    for (Position p : kPositions) pickKey(p, letters[p]);
    if (!keyChoice_.acceptEnabled()) {
        cancelKeys();
        return false;
    }
    acceptKeys();
    return true;
}

void Session::resetHiscores() {
    const std::int64_t at = begin();
    if (observer_) observer_->resetHiscores(at);
    console_.resetHiscores();
    changed();
}

void Session::note(std::string_view what) {
    const std::int64_t at = begin();
    if (observer_) observer_->note(at, what);
}

void Session::end(InputListener::Ending how) {
    const std::int64_t at = begin();
    if (observer_) observer_->ending(at, how);
    if (how == InputListener::Ending::Close) console_.FormClose();
    settings_.retryUnsaved();
    if (how != InputListener::Ending::Other) desktop_.endProgram();
}

void Session::tick(TimerId id) {
    console_.tick(id);
    changed();
}

}  // namespace vq
