// The one size limit on texts that the interpreter builds, shared by the string functions, concatenation,
// JOIN$ and PRINT's SPC, so that no script can exhaust memory by growing a single text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exec/interpreter.h"

namespace tarnwick {

// The limit is `Interpreter::maxTextBytes`, 256 MB: far above any text a script works with, far below what
// would take the machine's memory. Past it the operation prints "Out of memory in <operation>" and stops the
// run, instead of the process aborting.

// False (after the message and stopping the run) when a text of `size` bytes would be too long.
bool textFits(Interpreter& interp, uint64_t size, std::string_view operation);

// The same for a text of `size` bytes growing by `added` bytes; the sum cannot wrap around.
bool grownTextFits(Interpreter& interp, size_t size, size_t added, std::string_view operation);

}  // namespace tarnwick
