// The driver: what one start of the interpreter does, from the command line to the final key wait.
#pragma once

#include <string>
#include <vector>

#include "exec/interpreter.h"

namespace tarnwick {

// The exit statuses of the process (a SYSTEM statement ends it with its own code instead).
inline constexpr int kExitSuccess = 0;  // the script ran to its end, END or STOP; a clean check; help, version
inline constexpr int kExitFailure = 1;  // unreadable script, syntax errors, or a runtime error stopped the run
inline constexpr int kExitUsage = 2;    // no script was named

// Scans the arguments after the program name, prints the usage text or the banner, loads and expands
// the script, runs it (or only checks it), prints the completion line and, for an interactive run, waits
// for a key. Gives the exit status.
int runDriver(Interpreter& interp, const std::vector<std::string>& arguments);

}  // namespace tarnwick
