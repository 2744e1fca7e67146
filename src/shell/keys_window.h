#pragma once
// The keys dialog: four letter lists laid out like the four positions, their
// labels, and ACCEPT. What it decides lives in the core's KeyChoice; this
// window only shows that state and passes the player's picks to the session.

#include <QWidget>

#include "session/session.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vq {

class ConsoleWindow;

class KeysWindow : public QWidget {
public:
    // Shows the letters in use, as the console read them at its creation.
    KeysWindow(Session& session, ConsoleWindow& console);

    // Centred on the screen, shown; the console waits until ACCEPT.
    void open();

    QComboBox* list(Position position) const { return lists_[position]; }
    QLabel* label(Position position) const { return labels_[position]; }
    QPushButton* acceptButton() const { return accept_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void accept();
    void giveBackConsole();

    Session& session_;
    const KeyChoice& logic_;
    ConsoleWindow& console_;
    ByPosition<QComboBox*> lists_;
    ByPosition<QLabel*> labels_;
    QPushButton* accept_;
};

}  // namespace vq
