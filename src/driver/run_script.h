// The run set-up and tear-down: from one expanded source text to a finished run.
#pragma once

#include <string>

#include "exec/interpreter.h"

namespace tarnwick {

// Tokenizes, parses and runs the expanded text, then releases the run's tables.
// Afterwards `syntaxErrorCount` tells whether the program ran.
void runScript(Interpreter& interp, std::string expandedText);

// What --dump and --dump-steps list: the code of every expression, or the step of every statement.
enum class DumpListing { Code, Steps };

// Tokenizes, parses and compiles the expanded text and prints the listing, without running anything. False
// when the text has syntax errors (their messages are printed instead).
bool dumpScriptCode(Interpreter& interp, const std::string& expandedText, DumpListing which);

}  // namespace tarnwick
