// Record declarations and DATA as the parser leaves them (the type table, DIM ... AS records, READ targets
// resolved while parsing, DATA items and labels), and a DATA statement far larger than any script test holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/run_script.h"
#include "parse_fixture.h"
#include "parser/data_statements.h"
#include "parser/record_statements.h"
#include "runtime/record_types.h"

namespace tarnwick {
namespace {

// "early" is declared before TYPE Pt, so it is expected to take the primitive form; the later DIMs
// name the type in other cases, and String is not a declared type.
TEST(RecordParsing, TypeTableAndDimForms) {
    ParsedSource parsed(
        "DIM early AS Pt\n"
        "TYPE Pt\n  x AS DOUBLE\n  Name AS STRING\n  tag$ AS STRING\n  n\nEND TYPE\n"
        "DIM p AS PT\nDIM pts(2 TO 4, 9) AS pt\nDIM s AS String\n");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.interp.recordTypes.types.size(), 1u);
    const RecordType& type = parsed.interp.recordTypes.types[0];
    // Type names are stored lowered; a field declared AS STRING without a $ gains one ("Name$"),
    // and a field without AS is numeric.
    EXPECT_EQ(type.name, "pt");
    std::vector<std::string> names;
    std::vector<bool> strings;
    for (const RecordField& field : type.fields) {
        names.push_back(field.name);
        strings.push_back(field.isString);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"x", "Name$", "tag$", "n"}));
    EXPECT_EQ(strings, (std::vector<bool>{false, true, true, false}));
    // The type lookup trims blanks and ignores case.
    EXPECT_EQ(findType(parsed.interp.recordTypes, " PT "), 0);
    EXPECT_EQ(findType(parsed.interp.recordTypes, "other"), -1);

    struct Expected {
        std::size_t index;
        const char* name;
        const char* typeName;
        bool isArray;
    };
    // TYPE leaves a NOP; a type word not (yet) declared is a primitive one.
    for (const Expected& e : std::vector<Expected>{{0, "early", "__prim_pt", false},
                                                   {2, "p", "pt", false},
                                                   {3, "pts", "pt", true},
                                                   {4, "s", "__prim_string", false}}) {
        const auto& stmt = parsed.at<DimRecordStmt>(e.index);
        EXPECT_EQ(stmt.kind, StmtKind::DimRecord) << e.name;
        EXPECT_EQ(stmt.name, e.name);
        EXPECT_EQ(stmt.typeName, e.typeName) << e.name;
        EXPECT_EQ(stmt.isArray, e.isArray) << e.name;
    }
    EXPECT_EQ(parsed.at<PlainStmt>(1).kind, StmtKind::Nop);
    // "2 TO 4" gives the first dimension both bounds.
    EXPECT_EQ(printTree(parsed.at<DimRecordStmt>(3).lowerBound.get()), "2");
    EXPECT_EQ(printTree(parsed.at<DimRecordStmt>(3).upperBound.get()), "4");
}

// The DATA inside IF 0 THEN is still collected, which gives three items in all; RESTORE stores its
// label lowered, and stores an empty label when none is given.
TEST(DataParsing, ItemsLabelsAndResolvedTargets) {
    ParsedSource parsed(
        "DATA 1, \"a\" + \"b\"\nhere: READ x, a(i + 1).f, m(1, 2), p.Field\n"
        "IF 0 THEN DATA 3\nRESTORE Here\nRESTORE\n");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.interp.dataItems.size(), 3u);
    EXPECT_EQ(printTree(parsed.interp.dataItems[1].get()), "(+ \"a\" \"b\")");
    // The data label records the item index, not the statement index: "here" follows the two items
    // of the first DATA.
    EXPECT_EQ(parsed.interp.dataLabelTable.get("here"), "2");

    const auto& read = parsed.at<ReadStmt>(1);
    ASSERT_EQ(read.targets.size(), 4u);
    EXPECT_EQ(read.targets[0].name, "x");
    // An element with a field is named array.field, and its subscript is kept as an expression to
    // evaluate at run time.
    EXPECT_EQ(read.targets[1].name, "a.f");
    EXPECT_EQ(printTree(read.targets[1].index1.get()), "(+ i 1)");
    EXPECT_EQ(read.targets[2].name, "m");
    EXPECT_NE(read.targets[2].index2, nullptr);
    // A dotted plain name keeps its case and is one variable.
    EXPECT_EQ(read.targets[3].name, "p.Field");
    // Variables are resolved while parsing; elements find their array when they run.
    EXPECT_EQ(variableName(parsed.interp.variables, read.targets[0].variableId), "x");
    EXPECT_EQ(variableName(parsed.interp.variables, read.targets[3].variableId), "p.Field");
    EXPECT_EQ(read.targets[1].variableId, -1);

    EXPECT_EQ(parsed.at<RestoreStmt>(3).label, "here");
    EXPECT_EQ(parsed.at<RestoreStmt>(4).label, "");
}

// The READ targets are array elements, one for each item; the sum of 0 to 99999 is 99999 * 100000
// / 2 = 4999950000.
TEST(DataRun, OneHundredThousandItemsInOneStatement) {
    constexpr int kItems = 100000;
    std::string source = "DATA 0";
    for (int i = 1; i < kItems; ++i) source += ", " + std::to_string(i);
    source += "\nDIM a(99999)\nFOR i = 0 TO 99999 : READ a(i) : NEXT\n"
              "PRINT a(0); \" \"; a(54321); \" \"; SUM(\"a\")\n";
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    runScript(interp, source);
    EXPECT_EQ(console.output(), "0 54321 4999950000\n");
    // Each DATA item becomes one stored value.
    EXPECT_EQ(interp.dataValues.size(), static_cast<std::size_t>(kItems));
}

}  // namespace
}  // namespace tarnwick
