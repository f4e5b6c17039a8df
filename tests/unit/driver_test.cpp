// The driver's lines and colours, and when it waits for a key, through the recording console.
#include <gtest/gtest.h>

#include "console/recording_console.h"
#include "driver/driver.h"
#include "temp_dir.h"

namespace tarnwick {
namespace {

// Runs the driver once, at construction, with the recording console attached; members are built in
// declaration order, so console and interp exist before the constructor body wires them together.
struct DriverRun {
    RecordingConsole console;
    Interpreter interp;
    int status = -1;

    explicit DriverRun(const std::vector<std::string>& arguments) {
        interp.report.console = &console;
        status = runDriver(interp, arguments);
    }

    // Each written text with the foreground it appeared in, as "colour:text"; line ends as "|".
    std::string colouredOutput() const {
        std::string shown;
        for (const ConsoleEvent& event : console.events) {
            if (event.kind == ConsoleEventKind::Text) shown += std::to_string(event.foreground) + ":" + event.text;
            if (event.kind == ConsoleEventKind::LineEnd) shown += "|";
        }
        return shown;
    }
    // True only if the last two events are a key drain followed by a key wait, so a wait followed
    // by any later output does not count.
    bool waitedForKey() const {
        size_t count = console.events.size();
        return count >= 2 && console.events[count - 2].kind == ConsoleEventKind::DrainKeys &&
               console.events[count - 1].kind == ConsoleEventKind::WaitKey;
    }
};

TEST(Driver, UsageTextIsInColour11WithoutRecordingIt) {
    const std::string usage =
        "11:Usage: Tarnwick [--batch] <script>|11:Where <script> is a relative path to a .trw script to run.|";
    struct Case { std::vector<std::string> arguments; bool waits; };
    // No arguments and "--batch" alone end at once; an unknown switch alone is an interactive start.
    for (const Case& c : {Case{{}, false}, Case{{"--batch"}, false}, Case{{"-x"}, true}, Case{{"", "x"}, false}}) {
        // With {"", "x"} the empty first argument ends the scan, leaving no path and no first
        // argument, so, like {}, the run ends without a wait.
        DriverRun run(c.arguments);
        EXPECT_EQ(run.colouredOutput(), usage);
        // The recorded foreground stays at 7 while the console is left at 11, so the two disagree
        // after a usage message.
        EXPECT_EQ(run.interp.currentForeground, 7);
        EXPECT_EQ(run.console.foreground(), 11);  // not reset afterwards
        EXPECT_EQ(run.waitedForKey(), c.waits);
        EXPECT_EQ(run.status, kExitUsage);
    }
}

TEST(Driver, UnreadableScriptIsReportedInColour12) {
    TempDir dir;
    dir.write("empty.trw", "");
    // A missing file, an empty file and a directory must all give the same unreadable-file
    // message.
    for (const std::string& path : {dir.file("missing.trw"), dir.file("empty.trw"), dir.path}) {
        DriverRun run({path});
        EXPECT_EQ(run.colouredOutput(), "12:Could not read file: " + path + "|");
        EXPECT_EQ(run.interp.currentForeground, 12);
        EXPECT_TRUE(run.waitedForKey());
        // With -b the message is the same, but there is no key wait and the status is
        // kExitFailure.
        DriverRun batch({"-b", path});
        EXPECT_EQ(batch.colouredOutput(), "12:Could not read file: " + path + "|");
        EXPECT_FALSE(batch.waitedForKey());
        EXPECT_EQ(batch.status, kExitFailure);
    }
}

TEST(Driver, InteractiveRunShowsBannerLoadingAndCompletionLines) {
    TempDir dir;
    std::string script = dir.write("main.trw", "' nothing to do\n");
    DriverRun run({script});
    // The banner lines are in 11, the loading line in 3 with its own leading and trailing line
    // ends inside the text, and completion in 10; afterwards both the record and the console are
    // back at 7.
    EXPECT_EQ(run.colouredOutput(), "11:Tarnwick v0.8.4|11:Halvory|3:\nLoading \"" + script + "\"...\n|" +
                                        "10:\nExecution complete.|");
    EXPECT_EQ(run.interp.currentForeground, 7);
    EXPECT_EQ(run.console.foreground(), 7);
    EXPECT_TRUE(run.waitedForKey());
}

TEST(Driver, BatchRunPrintsOnlyWhatTheScriptPrints) {
    TempDir dir;
    std::string script = dir.write("main.trw", "import \"gone.inc\"\n");
    DriverRun run({"--batch", script});
    // The missing import is named by the script's directory joined with the imported path, and the
    // plain output holds no banner or loading line.
    EXPECT_EQ(run.console.output(), "Import error: Could not read file \"" + dir.path + "/gone.inc\"\n");
    EXPECT_FALSE(run.waitedForKey());
    EXPECT_TRUE(run.interp.batchMode);
}

// Help, version and a check answer at once: no banner, no key wait, even without --batch.
TEST(Driver, HelpVersionAndCheckNeverWaitForAKey) {
    TempDir dir;
    const std::string clean = dir.write("clean.trw", "PRINT 1\n");
    const std::string broken = dir.write("broken.trw", "PRINT 1\nPRINT (\n");
    struct Case { std::vector<std::string> arguments; std::string firstLine; int status; };
    const Case cases[] = {
        {{"--help", clean}, "Usage: Tarnwick [--batch] <script>", kExitSuccess},
        {{"-V"}, "Tarnwick v0.8.4", kExitSuccess},
        {{"--check", clean}, "", kExitSuccess},
        {{"--check", broken}, broken + ":2: Unexpected token in expression: '\\n'", kExitFailure},
        {{"--check"}, "Usage: Tarnwick [--batch] <script>", kExitUsage},
    };
    for (const Case& c : cases) {
        DriverRun run(c.arguments);
        const std::string output = run.console.output();
        // find gives npos when there is no line end, and substr then takes the whole output, so an
        // empty firstLine means output that is empty or starts with a line end.
        EXPECT_EQ(output.substr(0, output.find('\n')), c.firstLine) << c.arguments[0];
        EXPECT_EQ(run.status, c.status) << c.arguments[0];
        EXPECT_FALSE(run.waitedForKey()) << c.arguments[0];
    }
}

}  // namespace
}  // namespace tarnwick
