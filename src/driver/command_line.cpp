// The command line: batch switch and script path.
#include "driver/command_line.h"

#include <string_view>

namespace tarnwick {

namespace {

// Only blanks are trimmed; a tab belongs to the argument.
std::string trimBlanks(std::string_view argument) {
    size_t first = argument.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    size_t last = argument.find_last_not_of(' ');
    return std::string(argument.substr(first, last - first + 1));
}

std::string toLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

CommandLine scanCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    commandLine.firstArgumentGiven = !arguments.empty() && !arguments.front().empty();
    for (const std::string& argument : arguments) {
        if (argument.empty()) break;
        std::string trimmed = trimBlanks(argument);
        std::string lower = toLower(trimmed);
        if (lower == "--batch" || lower == "-b") {
            commandLine.batchMode = true;
        } else if (commandLine.scriptPath.empty() && (trimmed.empty() || trimmed[0] != '-')) {
            commandLine.scriptPath = trimmed;
        }
    }
    return commandLine;
}

}  // namespace tarnwick
