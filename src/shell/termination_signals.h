#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, a terminal that closes, Ctrl+C) as
// events of the event loop, so that they end the program the way the
// player's Exit does: the handler only writes the signal's number to a
// pipe, which a socket notifier reads on the user-interface thread.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace vq {

class TerminationSignals : public QObject {
public:
    // `ended` runs once, for the first of the signals; later ones change
    // nothing (a logout sends SIGTERM and SIGHUP together).
    explicit TerminationSignals(std::function<void(int signal)> ended);
    // The signals end the program at once again.
    ~TerminationSignals() override;

    static const char* nameOf(int signal);
    // For once the program has ended as asked: dies of `signal`, so that
    // its parent (a shell, the session) learns why it ended.
    [[noreturn]] static void dieOf(int signal);

private:
    std::function<void(int)> ended_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int readEnd_ = -1;
};

}  // namespace vq
