// Running the interpreter on a thread whose stack holds the deepest programs: 255 nested procedure calls,
// each of which may nest expressions and single-line IFs to the parser's limits.
#pragma once

#include <signal.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace tarnwick {

// Address space only: pages are touched as the stack grows, so a shallow program costs no more memory than
// on the main thread. A build with AddressSanitizer gives every frame red zones, several times the size, so it
// gets a stack large enough for the same depth.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kInterpreterStackBytes = std::size_t{2048} << 20;
#else
inline constexpr std::size_t kInterpreterStackBytes = std::size_t{512} << 20;
#endif

// An alternate signal stack for the calling thread while the scope lasts: a handler for a stack overflow cannot
// run on the stack that overflowed, and the console's handler must still restore the terminal then. At the end
// the thread gets back the alternate stack it had before, not merely none: a runtime that gives every thread one
// of its own (a sanitizer does) releases it when the thread ends, and would otherwise lose it, one stack per
// script for a host that runs many (the fuzz target), until the process runs out of mappings.
class SignalStackScope {
public:
    SignalStackScope();
    ~SignalStackScope();
    SignalStackScope(const SignalStackScope&) = delete;
    SignalStackScope& operator=(const SignalStackScope&) = delete;

private:
    std::vector<char> stack_;
    stack_t previous_{};
    bool installed_ = false;
};

// Runs `body` to completion on a thread with a stack of `stackBytes` and waits for it; runs it on the calling
// thread when no such thread can be created.
void runOnLargeStack(const std::function<void()>& body, std::size_t stackBytes = kInterpreterStackBytes);

}  // namespace tarnwick
