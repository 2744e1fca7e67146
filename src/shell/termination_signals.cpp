#include "shell/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace vq {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int writeEnd = -1;
volatile std::sig_atomic_t caught = 0;

// Only what is safe in a signal handler.
void onSignal(int signal) {
    if (caught != 0) return;
    caught = signal;
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    if (::write(writeEnd, &number, 1) < 0) {
        // A full pipe already holds a signal: nothing is lost.
    }
    errno = saved;
}

// A signal ignored when the program started (nohup's SIGHUP, SIGINT of a
// shell's background job) stays ignored.
void handleWith(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> ended) : ended_(std::move(ended)) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their default: the program ends at once
    readEnd_ = ends[0];
    writeEnd = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (::read(readEnd_, &number, 1) != 1) return;
        notifier_->setEnabled(false);
        ended_(number);
    });
    caught = 0;
    handleWith(onSignal);
}

TerminationSignals::~TerminationSignals() {
    if (readEnd_ < 0) return;
    handleWith(SIG_DFL);
    notifier_.reset();
    ::close(readEnd_);
    ::close(writeEnd);
    writeEnd = -1;
}

const char* TerminationSignals::nameOf(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        case SIGINT: return "SIGINT";
        default: return "a signal";
    }
}

void TerminationSignals::dieOf(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

}  // namespace vq
