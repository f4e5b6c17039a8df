// Output column, print zones and TAB, checked through the recording console.
#include <gtest/gtest.h>

#include "console/console_layout.h"
#include "console/recording_console.h"

namespace tarnwick {
namespace {

TEST(ConsoleLayout, ColourNumbersAreTakenModulo16) {
    struct Case { int given, expected; };
    for (Case c : {Case{0, 0}, Case{15, 15}, Case{16, 0}, Case{17, 1}, Case{-1, 15}, Case{-16, 0}, Case{-17, 15}})
        EXPECT_EQ(consoleColourNumber(c.given), c.expected) << c.given;
}

TEST(ConsoleLayout, ColumnFollowsTheText) {
    struct Case { int start; const char* text; int width; int expected; };
    const Case cases[] = {
        {1, "abc", 80, 4},
        {5, "x\ny", 80, 2},          // a line end starts over
        {3, "\t", 80, 9},            // tabs stop every 8 columns
        {9, "\t", 80, 17},
        {1, "h\xc3\xa9!", 80, 4},    // UTF-8: one column per character
        {78, "abc", 80, 1},          // the last column filled wraps to the next line
        {79, "abcd", 80, 3},
        {4, "\b\b", 80, 2},
        {1, "\b", 80, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(columnAfter(c.start, c.text, c.width), c.expected) << c.text;
}

TEST(ConsoleLayout, CommaZonesAreFourteenColumnsWide) {
    RecordingConsole console(80);
    console.write("a");
    console.nextZone();
    EXPECT_EQ(console.column(), 15);
    console.write("b");
    console.nextZone();
    EXPECT_EQ(console.column(), 29);
    console.nextZone();  // at a zone start already: on to the next one
    EXPECT_EQ(console.column(), 43);
    EXPECT_EQ(console.output(), "a" + std::string(13, ' ') + "b" + std::string(27, ' '));
}

TEST(ConsoleLayout, ZoneThatWouldStartAtTheWidthBeginsANewLine) {
    RecordingConsole console(30);
    console.write(std::string(20, 'x'));  // next zone would start at offset 28, inside 30 columns
    console.nextZone();
    EXPECT_EQ(console.column(), 29);
    console.write("y");
    console.nextZone();  // offset 42 is past the width
    EXPECT_EQ(console.column(), 1);
    EXPECT_EQ(console.events.back().kind, ConsoleEventKind::LineEnd);
}

TEST(ConsoleLayout, ZoneThatWouldStartOnTheLastColumnBeginsANewLine) {
    RecordingConsole console(29);  // zones begin at columns 1, 15 and 29: the last one is the width itself
    console.write("a");
    console.nextZone();
    EXPECT_EQ(console.column(), 15);
    console.nextZone();
    EXPECT_EQ(console.column(), 1);
    EXPECT_EQ(console.events.back().kind, ConsoleEventKind::LineEnd);
}

TEST(ConsoleLayout, TabMovesToAColumnOrOntoTheNextLine) {
    struct Case { int startColumn; int tab; std::string expectedOutput; int expectedColumn; };
    const Case cases[] = {
        {1, 5, "    ", 5},
        {5, 5, "", 5},                       // already there: nothing
        {8, 5, "\n    ", 5},                 // past it: new line first
        {3, 0, "\n", 1},                     // below 1 counts as 1
        {1, 85, "    ", 5},                  // beyond the width: modulo the width
        {1, 80, std::string(79, ' '), 80},
    };
    for (const Case& c : cases) {
        RecordingConsole console(80);
        if (c.startColumn > 1) console.write(std::string(static_cast<size_t>(c.startColumn - 1), '-'));
        size_t before = console.output().size();
        console.moveToColumn(c.tab);
        EXPECT_EQ(console.output().substr(before), c.expectedOutput) << "TAB(" << c.tab << ") from " << c.startColumn;
        EXPECT_EQ(console.column(), c.expectedColumn) << "TAB(" << c.tab << ") from " << c.startColumn;
    }
}

}  // namespace
}  // namespace tarnwick
