// The driver: what one start of the interpreter does, from the command line to the final key wait.
#pragma once

#include <string>
#include <vector>

#include "runtime/interpreter.h"

namespace tarnwick {

// Scans the arguments after the program name, prints the usage text or the banner, loads and expands
// the script, runs it, prints the completion line and, for an interactive run, waits for a key.
void runDriver(Interpreter& interp, const std::vector<std::string>& arguments);

}  // namespace tarnwick
