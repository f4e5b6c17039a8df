// The run set-up and tear-down: from one expanded source text to a finished run.
#pragma once

#include <string>

#include "exec/interpreter.h"

namespace tarnwick {

// Tokenizes, parses and runs the expanded text, then releases the run's tables.
// Afterwards `syntaxErrorCount` tells whether the program ran.
void runScript(Interpreter& interp, std::string expandedText);

}  // namespace tarnwick
