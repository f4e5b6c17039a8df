// The interpreter thread: a plain pthread with a large stack, joined before the process goes on.
#include "driver/large_stack.h"

#include <pthread.h>
#include <signal.h>

#include "console/signal_block.h"

namespace tarnwick {

namespace {

// Room for the console's handler (it writes out file buffers and restores the terminal) and what it calls.
constexpr std::size_t kSignalStackBytes = std::size_t{256} << 10;

void* runBody(void* body) {
    unblockTerminatingSignals();
    SignalStackScope signalStack;
    (*static_cast<const std::function<void()>*>(body))();
    return nullptr;
}

}  // namespace

SignalStackScope::SignalStackScope() : stack_(kSignalStackBytes) {
    stack_t alternate{};
    alternate.ss_sp = stack_.data();
    alternate.ss_size = stack_.size();
    installed_ = sigaltstack(&alternate, &previous_) == 0;
}

SignalStackScope::~SignalStackScope() {
    if (installed_) sigaltstack(&previous_, nullptr);
}

// The waiting thread takes no terminating signal, so their handler always runs on the interpreter thread, where
// the code it must not interrupt (writing out file buffers) can hold the signals back.
void runOnLargeStack(const std::function<void()>& body, std::size_t stackBytes) {
    TerminatingSignalsBlocked waiting;
    pthread_attr_t attr;
    pthread_t thread;
    bool started = false;
    if (pthread_attr_init(&attr) == 0) {
        started = pthread_attr_setstacksize(&attr, stackBytes) == 0 &&
                  pthread_create(&thread, &attr, runBody, const_cast<std::function<void()>*>(&body)) == 0;
        pthread_attr_destroy(&attr);
    }
    if (started) {
        pthread_join(thread, nullptr);
    } else {
        unblockTerminatingSignals();
        body();
    }
}

}  // namespace tarnwick
