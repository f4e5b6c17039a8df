// Recorded colours, message lines and the integer form of messages, through the recording console.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "console/console_services.h"
#include "console/recording_console.h"

namespace tarnwick {
namespace {

TEST(ConsoleServices, SetForegroundRecordsTheColourAndKeepsTheBackground) {
    RecordingConsole console;
    Interpreter interp;
    interp.console = &console;
    // kKeepColour leaves the console's foreground as it is and sets only its background to 4; the
    // interpreter's own record is not involved.
    console.setColours(kKeepColour, 4);
    setForeground(interp, 12);
    EXPECT_EQ(interp.currentForeground, 12);
    EXPECT_EQ(interp.currentBackground, 0);  // the recorded background is not touched
    EXPECT_EQ(console.foreground(), 12);
    EXPECT_EQ(console.background(), 4);
}

TEST(ConsoleServices, PrintLineWritesInTheCurrentColours) {
    RecordingConsole console;
    Interpreter interp;
    interp.console = &console;
    console.setColours(14, 1);
    printLine(interp, "Division by zero");
    // Three events are expected: the text in the middle carries the colours set just before, 14 on
    // 1, and the line end comes last and puts the column back to 1.
    ASSERT_EQ(console.events.size(), 3u);
    const ConsoleEvent& text = console.events[1];
    EXPECT_EQ(text.kind, ConsoleEventKind::Text);
    EXPECT_EQ(text.text, "Division by zero");
    EXPECT_EQ(text.foreground, 14);
    EXPECT_EQ(text.background, 1);
    EXPECT_EQ(console.events[2].kind, ConsoleEventKind::LineEnd);
    EXPECT_EQ(console.column(), 1);
}

TEST(ConsoleServices, IntegerPrintFormPutsABlankInPlaceOfThePlusSign) {
    struct Case { int64_t value; const char* expected; };
    const Case cases[] = {
        {0, " 0"},
        {3, " 3"},
        {-5, "-5"},
        {65535, " 65535"},
        {std::numeric_limits<int64_t>::max(), " 9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
    };
    // Non-negative values gain a leading blank where a minus would stand; the int64 minimum, whose
    // magnitude no positive int64 can hold, still prints in full.
    for (const Case& c : cases) EXPECT_EQ(integerPrintForm(c.value), c.expected);
}

}  // namespace
}  // namespace tarnwick
