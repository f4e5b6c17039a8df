// PRINT colours, separators, zones, TAB and SPC, the colour statements and INPUT, run through the recording
// console so that the colour of every written text can be checked.
#include <gtest/gtest.h>

#include "console/recording_console.h"
#include "driver/run_script.h"
#include "exec/console_statements.h"

namespace tarnwick {
namespace {

struct ScriptRun {
    RecordingConsole console;
    Interpreter interp;

    explicit ScriptRun(const std::string& source, std::deque<std::string> input = {}, bool batch = false) {
        interp.report.console = &console;
        interp.batchMode = batch;
        console.inputLines = std::move(input);
        runScript(interp, source);
    }

    // Each written text as "foreground/background:text"; line ends as "|".
    std::string colouredOutput() const {
        std::string shown;
        for (const ConsoleEvent& event : console.events) {
            if (event.kind == ConsoleEventKind::Text)
                shown += std::to_string(event.foreground) + "/" + std::to_string(event.background) + ":" + event.text;
            if (event.kind == ConsoleEventKind::LineEnd) shown += "|";
        }
        return shown;
    }
};

TEST(PrintStatement, ValuesAppearInTheColourOfTheirType) {
    ScriptRun run("PRINT 1; \"a\"; TRUE; 1/3r; 2 + 3i; 1 = 2\n");
    EXPECT_EQ(run.colouredOutput(), "14/0:1" "7/0:a" "10/0:true" "13/0:1/3" "11/0:2 + 3i" "12/0:false" "|");
    EXPECT_EQ(run.console.foreground(), 7);
    EXPECT_EQ(run.console.background(), 0);
}

TEST(PrintStatement, TextsFollowTheRecordedColours) {
    // COLOR records the colour: texts use it, typed values still show their own colour on its background.
    EXPECT_EQ(ScriptRun("COLOR \"red\", 1 : PRINT \"x\"; 5\n").colouredOutput(), "4/1:x14/1:5|");
    // A recorded foreground of 0 shows texts in 7, but the console goes back to 0 after the value.
    ScriptRun black("COLOR 0 : PRINT \"x\";\n");
    EXPECT_EQ(black.colouredOutput(), "7/0:x");
    EXPECT_EQ(black.console.foreground(), 0);
    // A colour item lasts only until the next value, which sets the recorded colours again.
    EXPECT_EQ(ScriptRun("PRINT COLOR(12, 2); SPC(2); \"x\"\n").colouredOutput(), "12/2:  7/0:x|");
    // INVERSE and NORMAL change the console but not the recorded colours.
    EXPECT_EQ(ScriptRun("INVERSE : PRINT \"x\"\n").colouredOutput(), "7/0:x|");
}

TEST(PrintStatement, SeparatorsZonesTabAndSpc) {
    struct Case {
        const char* source;
        const char* output;
    };
    const Case cases[] = {
        {"PRINT \"a\", \"b\"", "a             b\n"},
        {"PRINT 1,,2", "1             2\n"},  // two separators in a row count as one
        {"PRINT , 1", "1\n"},                 // a separator directly after PRINT has no effect
        {"PRINT \"a\"; : PRINT \"b\"", "ab\n"},
        {"PRINT ; : PRINT \"x\"", "x\n"},
        {"PRINT : PRINT \"x\"", "\nx\n"},
        {"PRINT TAB(0); \"x\"; TAB(4); \"y\"", "x  y\n"},
        {"PRINT \"abcdef\"; TAB(3); \"y\"", "abcdef\n  y\n"},  // already past the column: a new line first
        {"PRINT \"a\"; SPC(-3); \"b\"; SPC(2.9); \"c\"; SPACE(1); \"d\"", "ab  c d\n"},
        {"PRINT USING \"#.##\"; 3.14159; \" \"; 2", "3.14 2.00\n"},
        {"PRINT USING \"\"; 2.5", "2.5\n"},
    };
    for (const Case& c : cases) {
        ScriptRun run(std::string(c.source) + "\n");
        EXPECT_EQ(run.console.output(), c.output) << c.source;
    }
}

TEST(PrintStatement, ZonePastTheWidthBeginsANewLine) {
    RecordingConsole console(20);
    Interpreter interp;
    interp.report.console = &console;
    runScript(interp, "PRINT \"a\", \"b\", \"c\"\n");
    EXPECT_EQ(console.output(), "a             b\nc\n");
}

TEST(ColourStatements, ColourNamesAndNumbers) {
    struct Case {
        Value value;
        int colour;
    };
    const Case cases[] = {
        {Value::fromText(" Yellow "), 14}, {Value::fromText("YELLOW"), 14}, {Value::fromText("grey"), 7},
        {Value::fromText("pink"), 7},      {Value::fromText(""), 7},        {Value::fromText("lightmagenta"), 13},
        {Value::fromNumber(12.9), 12},     {Value::fromNumber(-1), 15},     {Value::fromNumber(17), 1},
        {Value::fromNumber(1e300), 0},     {Value::fromNumber(-1e300), 0},   {Value::fromBoolean(true), 1},
        {Value::fromNumber(1.0 / 0.0), 7},
    };
    for (const Case& c : cases) EXPECT_EQ(colourIndexOf(&c.value), c.colour) << c.value.text << c.value.number;
    EXPECT_EQ(colourIndexOf(nullptr), 7);
}

TEST(ColourStatements, LocateTakesTheFloorAndAtLeastOne) {
    ScriptRun run("LOCATE 0, 3.7 : AT (5, -2) : CLS\n");
    std::vector<std::pair<int, int>> moves;
    bool cleared = false;
    for (const ConsoleEvent& event : run.console.events) {
        if (event.kind == ConsoleEventKind::MoveCursor) moves.emplace_back(event.row, event.column);
        if (event.kind == ConsoleEventKind::Clear) cleared = true;
    }
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 3}, {5, 1}}));
    EXPECT_TRUE(cleared);
    // CLS does nothing in batch mode.
    ScriptRun batch("CLS\n", {}, true);
    for (const ConsoleEvent& event : batch.console.events) EXPECT_NE(event.kind, ConsoleEventKind::Clear);
}

TEST(InputStatement, FieldsPromptsAndRedo) {
    ScriptRun run("INPUT \"A, B\", a, b$ : PRINT a; \"|\"; b$\n"
                  "INPUT c, d : PRINT c; d\n",
                  {"\"1,5\" , x y ", "1", "1, 2, 3"});
    EXPECT_EQ(run.console.output(), "A, B" "1|x y\n" "? ?Redo from start\n" "? 12\n");
}

TEST(InputStatement, OneStringNameTakesTheWholeLine) {
    ScriptRun run("INPUT \"Name\"; n$ : PRINT n$ : LINE INPUT x : PRINT x\n", {" a, \"b\" ", "7, 8"});
    EXPECT_EQ(run.console.output(), "Name?  a, \"b\" \n? 7\n");
}

TEST(InputStatement, EndOfInputGivesEmptyValuesAndGoesOn) {
    // The line typed before input ended supplies what it has; later names receive 0 or "".
    ScriptRun run("x$ = \"old\" : INPUT a, b, x$ : PRINT a; b; \"[\"; x$; \"]\"\n", {"4"});
    EXPECT_EQ(run.console.output(), "? ?Redo from start\n? \n40[]\n");
}

TEST(InputStatement, BatchModeAnswersWithoutOutput) {
    ScriptRun run("INPUT \"Prompt\"; x, s$ : PRINT x; s$\n", {}, true);
    EXPECT_EQ(run.console.output(), "1test\n");
}

}  // namespace
}  // namespace tarnwick
