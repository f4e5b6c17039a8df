// Holding back the signals that end the process (Ctrl-C, SIGTERM, hang-up, quit) around work that a signal
// handler must never see half done, and keeping them away from a thread that only waits.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace tarnwick {

inline sigset_t terminatingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&set, signalNumber);
    return set;
}

// Blocks the terminating signals for the calling thread while it lives; a signal that arrives meanwhile is
// delivered as soon as the block ends.
class TerminatingSignalsBlocked {
public:
    TerminatingSignalsBlocked() {
        const sigset_t set = terminatingSignals();
        pthread_sigmask(SIG_BLOCK, &set, &saved_);
    }
    ~TerminatingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
    TerminatingSignalsBlocked(const TerminatingSignalsBlocked&) = delete;
    TerminatingSignalsBlocked& operator=(const TerminatingSignalsBlocked&) = delete;

private:
    sigset_t saved_;
};

// Lets the terminating signals reach the calling thread again (a thread started inside a block inherits it).
inline void unblockTerminatingSignals() {
    const sigset_t set = terminatingSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace tarnwick
