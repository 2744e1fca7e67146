#pragma once
// Tells the player that a best score could not be stored, once in a run: a
// notice over the band below the console's screen, naming the score, the
// settings file and why, and saying that it is tried again. It covers no
// button, takes neither the keyboard nor any press but its own, and stops
// nothing: the game goes on beside it. A click hides it, and so does the
// score reaching the disk at a later try. While writes succeed it never
// shows.

#include <QWidget>
#include <string>

#include "shell/settings_file.h"

namespace vq {

class ConsoleWindow;

// The game a best score's setting belongs to, "Game A" or "Game B".
QString gameOfRecord(const std::string& name);
// One line for the program's end: the score not stored, where and why.
QString unsavedRecordLine(const SettingsFile::Record& record, const SettingsFile& settings);

class RecordNotice : public QWidget {
public:
    RecordNotice(ConsoleWindow* console, const SettingsFile& settings);

    // After every write of the settings: shows the notice the first time a
    // best score waits, hides it once none does.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Look {
        double zoom;
        int pad;
        QFont title, text;
        QString body;  // where, why, and that it is tried again
    };
    Look look() const;
    void place();

    ConsoleWindow* console_;
    const SettingsFile& settings_;
    QString title_, where_, why_;
    bool told_ = false;
};

}  // namespace vq
