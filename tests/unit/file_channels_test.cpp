// File channel errors that stop the run, and what they leave on disk: each case runs a whole script in a
// scratch directory and checks its output and, where it matters, the file it leaves behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/recording_console.h"
#include "driver/run_script.h"
#include "temp_dir.h"

namespace tarnwick {
namespace {

using namespace std::string_literals;

struct StopCase {
    std::string script;
    std::string expected;
    // A file the script leaves and its exact content; no check when empty.
    std::string file = "";
    std::string content = "";
};

// Failures name the script rather than the bytes of the case.
void PrintTo(const StopCase& test, std::ostream* out) { *out << test.script; }

// Every script ends with a PRINT that must not run.
const std::vector<StopCase> kStopCases = {
    {"OPEN \"f\" FOR OUTPUT AS 0", "Invalid file channel (#1..# 32):  0\n"},
    {"OPEN \"f\" FOR OUTPUT AS #33", "Invalid file channel (#1..# 32):  33\n"},
    {"OPEN \"f\" FOR INPUT AS -1", "Invalid file channel (#1..# 32): -1\n"},
    {"OPEN \"f\" FOR INPUT AS NAN", "Invalid file channel (#1..# 32):  0\n"},
    {"OPEN \"f\" FOR INPUT AS 1e300", "Invalid file channel (#1..# 32):  9223372036854775807\n"},
    {"OPEN \"f\" FOR OUTPUT AS 1 : PRINT #1, \"kept\" : OPEN \"g\" FOR OUTPUT AS 1",
     "File channel already open: # 1\n", "f", "kept\r\n"},
    {"OPEN \"missing\" FOR INPUT AS 1", "Cannot open file: missing\n"},
    {"OPEN \".\" FOR INPUT AS 1", "Cannot open file: .\n"},
    {"OPEN \".\" FOR BINARY AS 1", "Cannot open file: .\n"},
    {"OPEN \"a\" + CHR$(0) + \"b\" FOR OUTPUT AS 1", "Cannot open file: a\0b\n"s},
    // A second channel on a file being written would cut it short or read it half written.
    {"OPEN \"f\" FOR OUTPUT AS 1 : PRINT #1, \"kept\" : OPEN \"f\" FOR OUTPUT AS 2",
     "File already open on channel # 1: f\n", "f", "kept\r\n"},
    {"OPEN \"f\" FOR APPEND AS 3 : PRINT #3, \"kept\" : OPEN \"f\" FOR INPUT AS 2",
     "File already open on channel # 3: f\n", "f", "kept\r\n"},
    {"OPEN \"f\" FOR OUTPUT AS 1 : CLOSE : OPEN \"f\" FOR INPUT AS 1 : PRINT #1, 1",
     "Bad file mode for output on channel # 1\n"},
    {"OPEN \"f\" FOR OUTPUT AS 2 : INPUT #2, a", "Bad file mode for input on channel # 2\n"},
    {"OPEN \"f\" FOR APPEND AS 2 : LINE INPUT #2, a$", "Bad file mode for input on channel # 2\n"},
    {"PRINT #3, 1", "File channel not open: # 3\n"},
    {"INPUT #40, a", "Bad file number: # 40\n"},
    {"LINE INPUT #0, a$", "Bad file number: # 0\n"},
    {"OPEN \"f\" FOR OUTPUT AS 1 : SEEK #1, 0", "Illegal file position in SEEK (must be >= 1):  0\n"},
    {"OPEN \"f\" FOR OUTPUT AS 1 : SEEK #1, 0.4", "Illegal file position in SEEK (must be >= 1):  0\n"},
    {"OPEN \"f\" FOR OUTPUT AS 1 : SEEK #1, 1e300",
     "Illegal file position in SEEK (beyond the largest file size):  9223372036854775807\n"},
    {"SEEK #4, 1", "File channel not open: # 4\n"},
    {"SEEK #33, 1", "Bad file number: # 33\n"},
    {"KILL \" missing \"", "Cannot delete file (KILL): missing\n"},
    // Deleting a file still being written would lose everything written after the KILL.
    {"OPEN \"f\" FOR OUTPUT AS 1 : PRINT #1, \"kept\" : KILL \"f\"", "Cannot delete file (KILL): f\n", "f",
     "kept\r\n"},
    {"NAME \"missing\" AS \"other\"", "Cannot rename file (NAME): missing -> other\n"},
    // Renaming onto an existing file would silently destroy it.
    {"OPEN \"f\" FOR OUTPUT AS 1 : PRINT #1, \"kept\" : CLOSE : OPEN \"g\" FOR OUTPUT AS 1 : CLOSE : NAME \"g\" AS \"f\"",
     "Cannot rename file (NAME): g -> f\n", "f", "kept\r\n"},
    // A write that fails is reported when the data is written out, and the run stops.
    {"OPEN \"/dev/full\" FOR OUTPUT AS 1 : PRINT #1, \"x\" : CLOSE #1",
     "File write failed on channel # 1: No space left on device\n"},
    {"OPEN \"/dev/full\" FOR OUTPUT AS 1 : PRINT #1, STRING$(100000, \"x\")",
     "File write failed on channel # 1: No space left on device\n"},
    {"OPEN \"/dev/full\" FOR OUTPUT AS 1 : PRINT #1, \"x\" : CLEAR",
     "File write failed on channel # 1: No space left on device\n"},
};

class FileChannels : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        ASSERT_NE(getcwd(savedDir, sizeof savedDir), nullptr);
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(savedDir), 0); }

    TempDir dir;
    char savedDir[4096] = {};
};

std::string fileContent(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

TEST_P(FileChannels, ErrorStopsTheRunAndKeepsTheData) {
    const StopCase& test = GetParam();
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    runScript(interp, test.script + "\nPRINT \"not reached\"\n");
    EXPECT_EQ(console.output(), test.expected) << test.script;
    if (!test.file.empty()) {
        EXPECT_EQ(fileContent(dir.file(test.file)), test.content) << test.script;
    }
    // The end of the run closes whatever the script left open.
    for (const FileChannel& channel : interp.channels.entries) EXPECT_EQ(channel.mode, ChannelMode::Closed);
}

INSTANTIATE_TEST_SUITE_P(StopCases, FileChannels, ::testing::ValuesIn(kStopCases));

}  // namespace
}  // namespace tarnwick
