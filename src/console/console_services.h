// What every part of the interpreter uses to talk to the user: recorded colours, message lines,
// and the way a message writes an integer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/interpreter.h"

namespace tarnwick {

// Records `colour` as the normal text colour and sets the console foreground to it; the background stays.
void setForeground(Interpreter& interp, int colour);

// The text and a line end in the current console colours: how every diagnostic reaches the user.
void printLine(Interpreter& interp, std::string_view text);

// An integer as messages insert it: a blank in place of the sign when not negative (" 3", "-5").
std::string integerPrintForm(int64_t value);

}  // namespace tarnwick
