// The command line: the switches and the script path.
#include "driver/command_line.h"
#include "runtime/text_folding.h"

#include <string_view>

namespace tarnwick {

// Scans the arguments in order, so a switch counts before or after the script, and giving it twice
// changes nothing.
CommandLine scanCommandLine(const std::vector<std::string>& arguments) {
    CommandLine commandLine;
    commandLine.firstArgumentGiven = !arguments.empty() && !arguments.front().empty();
    for (const std::string& argument : arguments) {
        // An empty argument stops the scan, so nothing after it is read, not even a script path.
        if (argument.empty()) break;
        // Only blanks are trimmed; a tab belongs to the argument.
        const std::string trimmed(trimBlanks(argument));
        // Lowered only for matching switches, so "-V" matches as "-v"; the script path keeps its
        // letter case.
        std::string lower = lowerAscii(trimmed);
        if (lower == "--batch" || lower == "-b") {
            commandLine.batchMode = true;
        } else if (lower == "--help" || lower == "-h") {
            commandLine.showHelp = true;
        } else if (lower == "--version" || lower == "-v") {
            commandLine.showVersion = true;
        } else if (lower == "--check") {
            commandLine.checkOnly = true;
        } else if (lower == "--dump") {
            commandLine.dumpCode = true;
        } else if (lower == "--dump-steps") {
            commandLine.dumpSteps = true;
        } else if (commandLine.scriptPath.empty() && (trimmed.empty() || trimmed[0] != '-')) {
            commandLine.scriptPath = trimmed;
        }
    }
    return commandLine;
}

}  // namespace tarnwick
