// Checking a script without running it: parse the expanded text and report syntax errors at their places.
#pragma once

#include <string_view>

#include "driver/source_map.h"
#include "exec/interpreter.h"

namespace tarnwick {

// Tokenizes and parses the expanded text; every syntax message starts with "FILE:LINE: " taken from `map`.
// Nothing is run and no summary is printed. True when there was no syntax error.
bool checkScript(Interpreter& interp, std::string_view expandedText, const SourceMap& map);

}  // namespace tarnwick
