// The one way faults reach the user: a message line on the console in its current colours, and for a runtime
// error the run marked stopped. Runtime code reports through this and nothing wider.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace tarnwick {

struct Reporter {
    // The console of the run; every statement prints through it too.
    Console* console = nullptr;
    // Raised by every stop of the run, so that a stop inside a procedure body can end the whole run and not
    // only the body. The run loop ends at the next statement boundary.
    bool runHalted = false;
    // Raised when a runtime error stopped the run (END and STOP do not raise it): the process then exits with
    // status 1.
    bool stoppedByError = false;
};

// The text and a line end in the current console colours: how every diagnostic reaches the user.
void printLine(Reporter& report, std::string_view text);

// A runtime error: the message line, then the run is marked stopped and failed.
void reportError(Reporter& report, std::string_view text);

// An integer as messages insert it: a blank in place of the sign when not negative (" 3", "-5").
std::string integerPrintForm(int64_t value);

}  // namespace tarnwick
