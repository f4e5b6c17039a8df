// The coloured lines of a run: the syntax-error summary and the STOP line, through the recording console.
#include <gtest/gtest.h>

#include "console/recording_console.h"
#include "driver/run_script.h"

namespace tarnwick {
namespace {

// Each written text as "foreground/background:text"; line ends as "|".
std::string colouredOutput(const RecordingConsole& console) {
    std::string shown;
    for (const ConsoleEvent& event : console.events) {
        if (event.kind == ConsoleEventKind::Text)
            shown += std::to_string(event.foreground) + "/" + std::to_string(event.background) + ":" + event.text;
        if (event.kind == ConsoleEventKind::LineEnd) shown += "|";
    }
    return shown;
}

TEST(RunScript, SyntaxErrorSummaryIsRecordedInColour12ThenColour7) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    runScript(interp, "PRINT \"not run\"\nGOTO a\nGOTO b\nGOTO c\n");
    EXPECT_EQ(colouredOutput(console),
              "7/0:Undefined label in GOTO: a|7/0:Undefined label in GOTO: b|7/0:Undefined label in GOTO: c|"
              "12/0:Execution aborted due to  3 syntax error(s).|");
    EXPECT_EQ(interp.syntaxErrorCount, 3);
    EXPECT_EQ(interp.currentForeground, 7);
    EXPECT_EQ(console.foreground(), 7);
}

TEST(RunScript, StopLineIsColouredOnTheConsoleOnly) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    runScript(interp, "COLOR 3, 1\nSTOP\nPRINT \"not reached\"\n");
    EXPECT_EQ(colouredOutput(console), "12/1:Break (STOP) at statement  1|");
    // The background stays, the foreground goes to 7, and the recorded colours are those COLOR set.
    EXPECT_EQ(console.foreground(), 7);
    EXPECT_EQ(console.background(), 1);
    EXPECT_EQ(interp.currentForeground, 3);
    EXPECT_EQ(interp.currentBackground, 1);
}

TEST(RunScript, RunStartsInColour7On0) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    interp.currentForeground = 12;
    interp.currentBackground = 4;
    runScript(interp, "PRINT \"x\"\n");
    EXPECT_EQ(colouredOutput(console), "7/0:x|");
}

// The statement limit counts the statements taken as steps (a store, a test, NEXT, WEND) like any other: with
// 20 statements allowed, 19 run (the 20th ends the run), two before the loop and then three a round, so the
// sixth round ends after its PRINT, whether the loop is a WHILE or a FOR. The run ends quietly, not as failed.
TEST(RunScript, StatementLimitEndsLoopsOfSteps) {
    for (const char* script : {"i = 0\nWHILE i >= 0\ni = i + 1\nPRINT i\nWEND\n",
                               "i = 0\nFOR n = 1 TO 100\ni = i + 1\nPRINT i\nNEXT n\n"}) {
        RecordingConsole console;
        Interpreter interp;
        interp.report.console = &console;
        interp.statementsLeft = 20;
        runScript(interp, script);
        int lines = 0;
        for (const ConsoleEvent& event : console.events) lines += event.kind == ConsoleEventKind::LineEnd ? 1 : 0;
        EXPECT_EQ(lines, 6) << script;
        EXPECT_FALSE(interp.report.stoppedByError) << script;
    }
}

// The same with the loop entered and the counter updated as steps: a DO WHILE that goes round through its own
// test (four statements a round after the two before the loop, so the fifth round ends before its PRINT), and
// a FOR whose body updates with +=.
TEST(RunScript, StatementLimitEndsLoopsEnteredAsSteps) {
    const struct {
        const char* script;
        int lines;
    } cases[] = {
        {"i = 0\nDO WHILE i >= 0\ni += 1\nPRINT i\nLOOP\n", 4},
        {"i = 0\nFOR n = 1 TO 100 STEP 1\ni += 1\nPRINT i\nNEXT n\n", 6},
    };
    for (const auto& c : cases) {
        RecordingConsole console;
        Interpreter interp;
        interp.report.console = &console;
        interp.statementsLeft = 20;
        runScript(interp, c.script);
        int lines = 0;
        for (const ConsoleEvent& event : console.events) lines += event.kind == ConsoleEventKind::LineEnd ? 1 : 0;
        EXPECT_EQ(lines, c.lines) << c.script;
        EXPECT_FALSE(interp.report.stoppedByError) << c.script;
    }
}

}  // namespace
}  // namespace tarnwick
