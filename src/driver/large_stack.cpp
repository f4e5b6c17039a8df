// The interpreter thread: a plain pthread with a large stack, joined before the process goes on.
#include "driver/large_stack.h"

#include <pthread.h>
#include <signal.h>

#include <vector>

#include "console/signal_block.h"

namespace tarnwick {

namespace {

// Signal handlers of the thread run here: a handler for a stack overflow cannot run on the stack that
// overflowed, and the console's handler must still restore the terminal then.
constexpr std::size_t kSignalStackBytes = std::size_t{256} << 10;

void* runBody(void* body) {
    unblockTerminatingSignals();
    std::vector<char> signalStack(kSignalStackBytes);
    stack_t alternate{};
    alternate.ss_sp = signalStack.data();
    alternate.ss_size = signalStack.size();
    const bool haveAlternate = sigaltstack(&alternate, nullptr) == 0;
    (*static_cast<const std::function<void()>*>(body))();
    if (haveAlternate) {
        alternate.ss_flags = SS_DISABLE;
        sigaltstack(&alternate, nullptr);
    }
    return nullptr;
}

}  // namespace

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
