// Message lines, runtime errors, the integer form of messages and the recorded foreground colour, through the
// recording console.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "console/recording_console.h"
#include "exec/console_statements.h"
#include "runtime/reporter.h"

namespace tarnwick {
namespace {

// The background of 4 is set only on the console, so the interpreter's recorded background keeps
// its default of 0.
TEST(Reporter, SetForegroundRecordsTheColourAndKeepsTheBackground) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    console.setColours(kKeepColour, 4);
    setForeground(interp, 12);
    EXPECT_EQ(interp.currentForeground, 12);
    EXPECT_EQ(interp.currentBackground, 0);  // the recorded background is not touched
    EXPECT_EQ(console.foreground(), 12);
    EXPECT_EQ(console.background(), 4);
}

TEST(Reporter, PrintLineWritesInTheCurrentColoursAndLetsTheRunGoOn) {
    RecordingConsole console;
    Reporter report{&console};
    console.setColours(14, 1);
    printLine(report, "Division by zero");
    // The three events are the colour change made by setColours, then the text, then the line end.
    ASSERT_EQ(console.events.size(), 3u);
    const ConsoleEvent& text = console.events[1];
    EXPECT_EQ(text.kind, ConsoleEventKind::Text);
    EXPECT_EQ(text.text, "Division by zero");
    EXPECT_EQ(text.foreground, 14);
    EXPECT_EQ(text.background, 1);
    EXPECT_EQ(console.events[2].kind, ConsoleEventKind::LineEnd);
    EXPECT_EQ(console.column(), 1);
    // A plain message line leaves both halt flags clear.
    EXPECT_FALSE(report.runHalted);
    EXPECT_FALSE(report.stoppedByError);
}

TEST(Reporter, ReportErrorPrintsTheLineAndStopsTheRunAsFailed) {
    RecordingConsole console;
    Reporter report{&console};
    // With no colour change before it, only the text and the line end are logged.
    reportError(report, "Out of memory in DIM");
    ASSERT_EQ(console.events.size(), 2u);
    EXPECT_EQ(console.events[0].text, "Out of memory in DIM");
    EXPECT_EQ(console.events[1].kind, ConsoleEventKind::LineEnd);
    // An error both halts the run and marks it as failed.
    EXPECT_TRUE(report.runHalted);
    EXPECT_TRUE(report.stoppedByError);
}

// Non-negative values get a leading blank, and INT64_MIN is printed in full.
TEST(Reporter, IntegerPrintFormPutsABlankInPlaceOfThePlusSign) {
    struct Case { int64_t value; const char* expected; };
    const Case cases[] = {
        {0, " 0"},
        {3, " 3"},
        {-5, "-5"},
        {65535, " 65535"},
        {std::numeric_limits<int64_t>::max(), " 9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(integerPrintForm(c.value), c.expected);
}

}  // namespace
}  // namespace tarnwick
