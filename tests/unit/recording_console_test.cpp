// The recording console: its log of colours, cursor moves and clears, and its scripted input.
#include <gtest/gtest.h>

#include "console/recording_console.h"

namespace tarnwick {
namespace {

TEST(RecordingConsole, LogsColourChangesWithKeptAndWrappedColours) {
    RecordingConsole console;
    console.setColours(14, kKeepColour);
    console.write("3");
    console.setColours(kKeepColour, 17);
    console.setColours(-1 - 16, kKeepColour);  // not kKeepColour: -17 is colour 15
    ASSERT_EQ(console.events.size(), 4u);
    EXPECT_EQ(console.events[0].kind, ConsoleEventKind::Colours);
    EXPECT_EQ(console.events[0].foreground, 14);
    EXPECT_EQ(console.events[0].background, 0);
    EXPECT_EQ(console.events[1].foreground, 14);  // the text carries the colours it was written in
    EXPECT_EQ(console.events[2].foreground, 14);
    EXPECT_EQ(console.events[2].background, 1);
    EXPECT_EQ(console.events[3].foreground, 15);
}

TEST(RecordingConsole, LogsCursorMovesAndClears) {
    RecordingConsole console(40);
    console.write("abc");
    console.moveCursor(5, 10);
    EXPECT_EQ(console.column(), 10);
    console.moveCursor(2, 99);  // the cursor cannot leave the line
    EXPECT_EQ(console.column(), 40);
    console.clear();
    EXPECT_EQ(console.column(), 1);
    ASSERT_EQ(console.events.size(), 4u);
    EXPECT_EQ(console.events[1].kind, ConsoleEventKind::MoveCursor);
    EXPECT_EQ(console.events[1].row, 5);
    EXPECT_EQ(console.events[1].column, 10);
    EXPECT_EQ(console.events[3].kind, ConsoleEventKind::Clear);
}

TEST(RecordingConsole, HandsOutScriptedLinesThenReportsTheEnd) {
    RecordingConsole console;
    console.inputLines = {"1, 2", ""};
    std::string line;
    console.write("? ");
    ASSERT_TRUE(console.readLine(line, false));
    EXPECT_EQ(line, "1, 2");
    EXPECT_EQ(console.column(), 7);  // stayed on the line, after the echoed input
    ASSERT_TRUE(console.readLine(line, true));
    EXPECT_EQ(line, "");
    EXPECT_EQ(console.column(), 1);
    EXPECT_FALSE(console.readLine(line, true));
}

TEST(RecordingConsole, HandsOutKeysAndDrainsThem) {
    RecordingConsole console;
    console.keys = {"a", std::string("\0H", 2), "b"};
    EXPECT_EQ(console.pollKey(), "a");
    EXPECT_EQ(console.pollKey(), std::string("\0H", 2));
    console.drainKeys();
    EXPECT_EQ(console.pollKey(), "");
    console.waitKey();  // returns at once with nothing left
    EXPECT_EQ(console.events.back().kind, ConsoleEventKind::WaitKey);
}

}  // namespace
}  // namespace tarnwick
