// Recorded colours, message lines and the integer form used inside messages.
#include "console/console_services.h"

#include <charconv>

namespace tarnwick {

void setForeground(Interpreter& interp, int colour) {
    interp.currentForeground = colour;
    interp.console->setColours(colour, kKeepColour);
}

void printLine(Interpreter& interp, std::string_view text) {
    interp.console->write(text);
    interp.console->lineEnd();
}

std::string integerPrintForm(int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, result.ptr);
    return value < 0 ? text : " " + text;
}

}  // namespace tarnwick
