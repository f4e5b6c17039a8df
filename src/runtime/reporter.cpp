// Message lines, runtime errors and the integer form used inside messages.
#include "runtime/reporter.h"

#include <charconv>

namespace tarnwick {

void printLine(Reporter& report, std::string_view text) {
    report.console->write(text);
    report.console->lineEnd();
}

void reportError(Reporter& report, std::string_view text) {
    printLine(report, text);
    report.runHalted = true;
    report.stoppedByError = true;
}

std::string integerPrintForm(int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    return value < 0 ? text : " " + text;
}

}  // namespace tarnwick
