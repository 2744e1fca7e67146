#pragma once
// The start window: title, picture, links, the sound mode list and PLAY.
// The keyboard reaches the list and PLAY without the Tab key: the list has
// the keyboard from the start, and Return or Space press PLAY.
// What it decides lives in the start window logic of the core.

#include <QWidget>
#include <functional>

#include "session/session.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vq {

class SplashWindow : public QWidget {
public:
    static constexpr const char* kWebAddress = "https://www.example.org/vurtle-quimp/";
    static constexpr const char* kEmailAddress = "vurtle.quimp@example.org";

    // `onStarted` runs after a PLAY that started the console; the window then
    // gives back its native window, as it is never shown again.
    SplashWindow(Session& session, std::function<void()> onStarted);
    // Shows the sound mode the session's creation selected.
    void FormCreate();

    QComboBox* soundList() const { return soundList_; }
    QPushButton* playButton() const { return play_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void play();
    // Return, Enter or Space: PLAY, when it is enabled. True when taken.
    bool playKey(const QKeyEvent* event);

    Session& session_;
    const SoundChoice& logic_;
    std::function<void()> onStarted_;
    QComboBox* soundList_;
    QPushButton* play_;
    bool played_ = false;
    struct {
        int key = 0;
        quint64 at = 0;
    } listKey_;  // the last key the open list had, and its time stamp
};

}  // namespace vq
