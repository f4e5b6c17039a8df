// Measuring the running thread's stack for the procedure-call guard.
#include "exec/stack_guard.h"

#include <pthread.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "exec/interpreter.h"

namespace tarnwick {

namespace {

// One call level at its worst (an expression nested to the parser's limit inside single-line IFs nested to
// theirs) takes a few megabytes in a sanitizer build; the reserve is kept well above that, but never more
// than a quarter of a small stack.
constexpr std::size_t kMaxReserveBytes = std::size_t{64} << 20;

}  // namespace

// The lowest address a call may start at: the stack's low end plus the reserve. When the bounds cannot be
// read, the guard stays open and the depth limit alone applies.
uintptr_t measureStackFloor() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 1;
    void* low = nullptr;
    std::size_t size = 0;
    const int status = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (status != 0 || !low) return 1;
    return reinterpret_cast<uintptr_t>(low) + std::min(kMaxReserveBytes, size / 4);
}

}  // namespace tarnwick
