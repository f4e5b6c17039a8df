// The size limit on built texts and its message.
#include "eval/text_limit.h"

#include <string>

#include "runtime/reporter.h"

namespace tarnwick {

bool textFits(Interpreter& interp, uint64_t size, std::string_view operation) {
    // A size equal to the limit still fits; only larger sizes print the message and stop the run,
    // and callers must then skip building the text.
    if (size <= interp.maxTextBytes) return true;
    printLine(interp.report, "Out of memory in " + std::string(operation));
    haltRun(interp);
    return false;
}

bool grownTextFits(Interpreter& interp, size_t size, size_t added, std::string_view operation) {
    // An `added` above the limit alone becomes UINT64_MAX so the check fails; otherwise `size +
    // added` is summed in 64 bits.
    return textFits(interp, added > interp.maxTextBytes ? UINT64_MAX : uint64_t{size} + added, operation);
}

}  // namespace tarnwick
