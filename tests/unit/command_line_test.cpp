// The command-line scan: batch switch, script path, and when the final key wait applies.
#include <gtest/gtest.h>

#include "driver/command_line.h"

namespace tarnwick {
namespace {

TEST(CommandLine, ScansSwitchesAndThePath) {
    struct Case {
        std::vector<std::string> arguments;
        bool batch;
        std::string script;
        bool firstGiven;
    };
    const Case cases[] = {
        {{}, false, "", false},
        {{"x.trw"}, false, "x.trw", true},
        {{"--batch", "x.trw"}, true, "x.trw", true},
        {{"x.trw", "-b"}, true, "x.trw", true},
        {{"-B", "x.trw"}, true, "x.trw", true},
        {{"  --BaTcH  ", "x.trw"}, true, "x.trw", true},
        {{"  x y.trw  "}, false, "x y.trw", true},      // blanks trimmed, inner blanks kept
        {{"\tx.trw"}, false, "\tx.trw", true},          // tabs are not trimmed
        {{"\t-b", "x.trw"}, false, "\t-b", true},       // ...so this is no switch but a path
        {{"a.trw", "b.trw"}, false, "a.trw", true},     // only the first path counts
        {{"-x", "a.trw"}, false, "a.trw", true},        // unknown switches are ignored
        {{"--batch"}, true, "", true},
        {{"-x"}, false, "", true},
        {{"", "-b", "x.trw"}, false, "", false},        // an empty argument ends the scan
        {{"x.trw", "", "-b"}, false, "x.trw", true},
        {{"   ", "x.trw"}, false, "x.trw", true},       // blanks only: trimmed to nothing, not a path
    };
    for (const Case& c : cases) {
        CommandLine scanned = scanCommandLine(c.arguments);
        std::string shown;
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        EXPECT_EQ(scanned.batchMode, c.batch) << shown;
        EXPECT_EQ(scanned.scriptPath, c.script) << shown;
        EXPECT_EQ(scanned.firstArgumentGiven, c.firstGiven) << shown;
    }
}

TEST(CommandLine, RecognisesHelpVersionAndCheckInAnyLetterCase) {
    struct Case {
        std::vector<std::string> arguments;
        bool help, version, check;
        std::string script;
    };
    const Case cases[] = {
        {{"--help"}, true, false, false, ""},
        {{"-h", "x.trw"}, true, false, false, "x.trw"},
        {{" -H "}, true, false, false, ""},
        {{"--version"}, false, true, false, ""},
        {{"-V"}, false, true, false, ""},
        {{"--check", "x.trw"}, false, false, true, "x.trw"},
        {{"x.trw", "--CHECK"}, false, false, true, "x.trw"},
        {{"--checks", "x.trw"}, false, false, false, "x.trw"},   // only the exact words count
        {{"", "--help"}, false, false, false, ""},                // not seen after an empty argument
    };
    for (const Case& c : cases) {
        CommandLine scanned = scanCommandLine(c.arguments);
        std::string shown;
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        EXPECT_EQ(scanned.showHelp, c.help) << shown;
        EXPECT_EQ(scanned.showVersion, c.version) << shown;
        EXPECT_EQ(scanned.checkOnly, c.check) << shown;
        EXPECT_EQ(scanned.scriptPath, c.script) << shown;
    }
}

}  // namespace
}  // namespace tarnwick
