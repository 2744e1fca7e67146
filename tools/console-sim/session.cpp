#include "session.h"

#include "dialogs/menu.h"

namespace vq::sim {

Session::Session(std::ostream& out)
    : out_(out),
      clock_(timers_),
      settings_([this](const std::string& s) { line(s); }),
      sound_([this](const std::string& s) { line(s); }),
      desktop_([this](const std::string& s) { line(s); }),
      console_(Ports{timers_, clock_, sound_, settings_, "."}),
      startWindow_(console_, desktop_),
      keysDialog_(console_) {}

void Session::line(const std::string& text) { out_ << '@' << timers_.now() << ' ' << text << '\n'; }

void Session::start() {
    console_.FormCreate();
    startWindow_.FormCreate();
    keysDialog_.FormCreate();
}

void Session::play(const std::string& mode) {
    for (int i = 0; i < static_cast<int>(StartWindow::kSoundModes.size()); ++i)
        if (StartWindow::kSoundModes[i] == mode) startWindow_.CB_SoundChange(i);
    if (startWindow_.Puls_PlayClick() == StartWindow::PlayResult::Failed) line("end");
}

void Session::wait(std::int64_t ms) {
    timers_.advance(ms, [this](TimerId id) {
        console_.tick(id);
        if (afterTick_) afterTick_(id);
    });
}

void Session::resetHiscores() { vq::resetHiscores(console_, desktop_); }

void Session::keys(const std::string& letters) {
    for (int p = 1; p <= 4; ++p) keysDialog_.CB_Change(p, letters[p - 1] - 'A');
    if (keysDialog_.acceptEnabled())
        keysDialog_.Puls_AcceptClick();
    else
        keysDialog_.FormCreate();
}

void Session::close() {
    console_.FormClose();
    line("end");
    desktop_.ended = true;
}

void Session::exit() {
    line("end");
    desktop_.ended = true;
}

void Session::dump() {
    const Console& c = console_;
    auto flag = [](bool b) { return b ? "1" : "0"; };
    std::string s = "state mode=" + std::to_string(c.GameMode) + " playing=" + flag(c.Playing) +
                    " live=" + flag(c.ControlsLive) + " held=" + flag(c.KeyHeld) + " pos=" + std::to_string(c.CharPos) +
                    " score=" + std::to_string(c.Score) + " hiA=" + std::to_string(c.HiscoreA) +
                    " hiB=" + std::to_string(c.HiscoreB) + " miss=" + std::to_string(c.MissCount) +
                    " ramp=" + std::to_string(c.EnemyRamp) + " disabled=" + std::to_string(c.DisabledRamp) +
                    " limit=" + std::to_string(c.EnemyLimit) + " missstep=" + std::to_string(c.MissStep) +
                    " side=" + std::to_string(c.MissSide) + " chancestep=" + std::to_string(c.ChanceStep) +
                    " seed=" + std::to_string(c.RandomSeed);
    line(s);

    std::string digits = "digits=";
    for (int place = 1; place <= 4; ++place) {
        auto d = c.digitShown(place);
        digits += d ? static_cast<char>('0' + *d) : '_';
    }
    line(digits);

    std::string lit = "lit=";
    bool first = true;
    for (int i = index(El::Im_Alarm1); i <= index(El::Im_Alarm2B); ++i) {
        const El e = static_cast<El>(i);
        if (isDigitPicture(e) || isDigitPlace(e) || !c.panel.visible(e)) continue;
        if (!first) lit += ' ';
        lit += layout()[i].name;
        first = false;
    }
    line(lit);

    std::string pressed = "pressed=";
    first = true;
    for (int i = index(El::Puls_NW); i <= index(El::Puls_ACL); ++i) {
        if (c.panel.visible(static_cast<El>(i))) continue;
        if (!first) pressed += ' ';
        pressed += layout()[i].name;
        first = false;
    }
    line(pressed);

    std::string timers = "timers=";
    for (int i = 0; i < kTimerCount; ++i) {
        const auto id = static_cast<TimerId>(i);
        const Timer& t = c.timers[id];
        if (i) timers += ' ';
        timers += std::string(timerName(id)) + (t.enabled() ? ":on:" : ":off:") + std::to_string(t.interval());
    }
    line(timers);
}

}  // namespace vq::sim
