// The command line: `[--batch | -b] <script>`.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

struct CommandLine {
    bool batchMode = false;
    // Empty when no script was named.
    std::string scriptPath;
    // Whether the first argument was given and not empty: an interactive run then waits for a key at the end.
    bool firstArgumentGiven = false;
};

// Reads the arguments after the program name. Each is trimmed of blanks; "--batch" and "-b" in any
// letter case switch batch mode on, the first argument not beginning with "-" is the script, and
// everything else is ignored. An empty argument ends the scan.
CommandLine scanCommandLine(const std::vector<std::string>& arguments);

}  // namespace tarnwick
