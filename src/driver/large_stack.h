// Running the interpreter on a thread whose stack holds the deepest programs: 255 nested procedure calls,
// each of which may nest expressions and single-line IFs to the parser's limits.
#pragma once

#include <cstddef>
#include <functional>

namespace tarnwick {

// Address space only: pages are touched as the stack grows, so a shallow program costs no more memory than
// on the main thread. A build with AddressSanitizer gives every frame red zones, several times the size, so it
// gets a stack large enough for the same depth.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kInterpreterStackBytes = std::size_t{2048} << 20;
#else
inline constexpr std::size_t kInterpreterStackBytes = std::size_t{512} << 20;
#endif

// Runs `body` to completion on a thread with a stack of `stackBytes` and waits for it; runs it on the calling
// thread when no such thread can be created.
void runOnLargeStack(const std::function<void()>& body, std::size_t stackBytes = kInterpreterStackBytes);

}  // namespace tarnwick
