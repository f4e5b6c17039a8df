// The command line: `[--batch | -b] <script>`, and the switches that ask for help, the version or a check.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

struct CommandLine {
    bool batchMode = false;
    // --help / -h, --version / -V: print and end at once, without running anything.
    bool showHelp = false;
    bool showVersion = false;
    // --check: parse the script and its imports, report syntax errors with their places, run nothing.
    bool checkOnly = false;
    // --dump: parse and compile the script, print the code of every expression, run nothing.
    bool dumpCode = false;
    // --dump-steps: the same, listing the run loop's step of every statement instead.
    bool dumpSteps = false;
    // Empty when no script was named.
    std::string scriptPath;
    // Whether the first argument was given and not empty: an interactive run then waits for a key at the end.
    bool firstArgumentGiven = false;
};

// Reads the arguments after the program name. Each is trimmed of blanks; "--batch" and "-b" in any
// letter case switch batch mode on, "--help"/"-h", "--version"/"-V", "--check" and "--dump" (also in
// any letter case) set their flags, the first argument not beginning with "-" is the script, and everything else is
// ignored. An empty argument ends the scan.
CommandLine scanCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarnwick
