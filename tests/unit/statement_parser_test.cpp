// Statement parser: statement records built from small sources, labels and line numbers, the call-or-assignment
// rules, error messages with their counts, and robustness against deep nesting and arbitrary bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "parse_fixture.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

// Renders an expression through printTree on the raw pointer, so expectations compare short
// prefix-form strings such as "(+ x 1)" instead of walking nodes; the ExprPtr keeps ownership.
std::string tree(const ExprPtr& node) { return printTree(node.get()); }

TEST(StatementParser, StatementsNeedNoSeparator) {
    // The colon and a plain blank give the same two assignments: the first assignment's expression
    // ends at "1", so "y" starts the next statement without any separator.
    for (const char* source : {"x = 1: y = 2", "x = 1 y = 2"}) {
        ParsedSource parsed(source);
        EXPECT_EQ(parsed.interp.syntaxErrorCount, 0) << source;
        ASSERT_EQ(parsed.kinds(), (std::vector<StmtKind>{StmtKind::Assign, StmtKind::Assign})) << source;
        EXPECT_EQ(parsed.at<AssignStmt>(0).name, "x");
        EXPECT_EQ(parsed.at<AssignStmt>(1).name, "y");
        EXPECT_EQ(tree(parsed.at<AssignStmt>(1).expr), "2");
    }
}

// Label values are statement indexes kept as decimal strings. Tracing the source: PRINT "a" is 0,
// PRINT 1 is 1, PRINT 2 is 2, x = 1 is 3 and PRINT 3 is 4, so "10", "20" and "Start" map to 0, 2
// and 3.
TEST(StatementParser, LineNumbersAndLabelsNameTheNextStatement) {
    ParsedSource parsed("10 PRINT \"a\"\nPRINT 1: 20 PRINT 2\n  Start: x = 1\nPRINT 3 30\n");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.program.size(), 5u);
    EXPECT_EQ(parsed.interp.labelTable.get("10"), "0");
    EXPECT_EQ(parsed.interp.labelTable.get("20"), "2");
    EXPECT_EQ(parsed.interp.labelTable.get("Start"), "3");
    // Lookups in labelTable keep the spelling, so "start" misses while "Start" hits; only the DATA
    // label table below is keyed in lower case.
    EXPECT_FALSE(parsed.interp.labelTable.has("start"));
    // A stray number after a statement is a label too; at the end it denotes the list's length.
    EXPECT_EQ(parsed.interp.labelTable.get("30"), "5");
    // RESTORE labels are lower-cased and count DATA items.
    EXPECT_EQ(parsed.interp.dataLabelTable.get("start"), "0");
}

// Each form must yield exactly one Call record, with the name lower-cased ("Foo" becomes "foo")
// whether it comes bare, after CALL, with empty parentheses or after LET.
TEST(StatementParser, CallForms) {
    struct Case {
        const char* source;
        const char* name;
        std::size_t args;
    };
    for (const Case& c : std::vector<Case>{{"foo", "foo", 0},
                                           {"Foo 1, 2", "foo", 2},
                                           {"CALL foo(1, 2)", "foo", 2},
                                           {"call Foo", "foo", 0},
                                           {"foo()", "foo", 0},
                                           {"LET bar()", "bar", 0}}) {
        ParsedSource parsed(c.source);
        EXPECT_EQ(parsed.interp.syntaxErrorCount, 0) << c.source;
        ASSERT_EQ(parsed.kinds(), std::vector<StmtKind>{StmtKind::Call}) << c.source;
        EXPECT_EQ(parsed.at<CallStmt>(0).name, c.name) << c.source;
        EXPECT_EQ(parsed.at<CallStmt>(0).args.size(), c.args) << c.source;
    }
    // Eighteen arguments are written but the record holds 16, and no syntax error is counted for
    // the rest.
    ParsedSource many("CALL f(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18)");
    EXPECT_EQ(many.interp.syntaxErrorCount, 0);
    EXPECT_EQ(many.at<CallStmt>(0).args.size(), 16u);
}

// With arguments inside the parentheses and no "=", the name is taken as an array element being
// assigned, so the missing "=" fails. Its two messages count as one error, and the whole first
// line is dropped, leaving only the PRINT of the second line.
TEST(StatementParser, ParenthesisedCallOfUnknownProcedureIsAnAssignmentTarget) {
    ParsedSource parsed("foo(1, 2)\nPRINT 1");
    EXPECT_EQ(parsed.lines(), (Lines{"Expected = in assignment", "Syntax error near: 'foo'"}));
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 1);
    EXPECT_EQ(parsed.kinds(), std::vector<StmtKind>{StmtKind::Print});
}

// Ten statements are expected, in source order, so the indexes below match the lines: 0 is "x +=
// 2" and 9 is "r &= \"b\"".
TEST(StatementParser, AssignmentForms) {
    ParsedSource parsed(
        "x += 2\na(1, 2) = 3\np.x = 1\npts(i).y -= 4\nLET s$ = \"a\"\nn++\nm--\nINC c(1), 5\nDEC d\n"
        "r &= \"b\"");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.program.size(), 10u);

    // A compound operator is kept as its text, the expression holds only the right side, and a
    // non-negative variableId shows that the name was given a slot.
    const auto& compound = parsed.at<AssignStmt>(0);
    EXPECT_EQ(compound.op, "+=");
    EXPECT_EQ(tree(compound.expr), "2");
    EXPECT_GE(compound.variableId, 0);

    // The two subscripts of "a(1, 2)" go to index1 and index2; a plain "=" leaves op empty.
    const auto& element = parsed.at<AssignStmt>(1);
    EXPECT_EQ(element.name, "a");
    EXPECT_EQ(tree(element.index1), "1");
    EXPECT_EQ(tree(element.index2), "2");
    EXPECT_EQ(element.op, "");

    // Field access joins the names with a dot; with an element, as in "pts(i).y", the subscript
    // moves out of the name into index1, giving "pts.y".
    EXPECT_EQ(parsed.at<AssignStmt>(2).name, "p.x");
    const auto& field = parsed.at<AssignStmt>(3);
    EXPECT_EQ(field.name, "pts.y");
    EXPECT_EQ(tree(field.index1), "i");
    EXPECT_EQ(field.op, "-=");
    EXPECT_EQ(parsed.at<AssignStmt>(4).name, "s$");

    // "++", "--", INC and DEC all give IncrementStmt records rather than assignments; INC with a
    // comma keeps its step in amount, here 5.
    const auto& inc = parsed.at<IncrementStmt>(5);
    EXPECT_EQ(inc.name, "n");
    EXPECT_FALSE(inc.isDecrement);
    EXPECT_TRUE(parsed.at<IncrementStmt>(6).isDecrement);
    const auto& incBy = parsed.at<IncrementStmt>(7);
    EXPECT_EQ(incBy.name, "c");
    EXPECT_EQ(tree(incBy.index1), "1");
    EXPECT_EQ(tree(incBy.amount), "5");
    EXPECT_TRUE(parsed.at<IncrementStmt>(8).isDecrement);
    EXPECT_EQ(parsed.at<AssignStmt>(9).op, "&=");
}

// SWAP accepts an element, empty parentheses and string names; MID$, LEFT$ and RIGHT$ on the left
// of "=" give SubstringAssignStmt records, statements 2 to 4.
TEST(StatementParser, SwapAndSubstringAssignments) {
    ParsedSource parsed("SWAP a(1), b()\nSWAP x$, y$\nMID$(s$, 2, 3) = \"XYZ\"\nLEFT$(t, 2) = \"ab\"\nRIGHT$(u$, 1) = v$");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.program.size(), 5u);
    const auto& swap = parsed.at<SwapStmt>(0);
    EXPECT_EQ(swap.firstName, "a");
    EXPECT_EQ(tree(swap.firstIndex), "1");
    EXPECT_EQ(swap.secondName, "b");
    // "b()" with nothing inside leaves the second index null.
    EXPECT_EQ(swap.secondIndex, nullptr);
    EXPECT_NE(swap.firstId, swap.secondId);

    const auto& mid = parsed.at<SubstringAssignStmt>(2);
    EXPECT_EQ(mid.which, SubstringWhich::Mid);
    EXPECT_EQ(mid.name, "s$");
    EXPECT_EQ(tree(mid.position), "2");
    EXPECT_EQ(tree(mid.length), "3");
    EXPECT_EQ(tree(mid.value), "\"XYZ\"");
    EXPECT_EQ(parsed.at<SubstringAssignStmt>(3).which, SubstringWhich::Left);
    // LEFT$ takes no separate length, so that field stays null even though a second argument was
    // given.
    EXPECT_EQ(parsed.at<SubstringAssignStmt>(3).length, nullptr);
    EXPECT_EQ(parsed.at<SubstringAssignStmt>(4).which, SubstringWhich::Right);
}

// END followed by IF or SELECT, and the fused spellings ENDIF, ENDSELECT and ENDSEL, close blocks;
// END followed by anything else is a statement of its own, so "END PRINT 1" gives End then Print.
TEST(StatementParser, EndFormsAndTwoWordKeywords) {
    ParsedSource parsed(
        "IF a THEN\nEND IF\nIF b THEN\nENDIF\nSELECT CASE c\nEND SELECT\nSELECT CASE d\nENDSELECT\n"
        "SELECT CASE e\nENDSEL\nEND PRINT 1\nEXIT DO");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    EXPECT_EQ(parsed.kinds(),
              (std::vector<StmtKind>{StmtKind::If, StmtKind::EndIf, StmtKind::If, StmtKind::EndIf,
                                     StmtKind::SelectCase, StmtKind::EndSelect, StmtKind::SelectCase,
                                     StmtKind::EndSelect, StmtKind::SelectCase, StmtKind::EndSelect, StmtKind::End,
                                     StmtKind::Print, StmtKind::Break}));
    // EXIT DO becomes a Break with no level expression.
    EXPECT_EQ(parsed.at<LevelStmt>(12).level, nullptr);
}

// Most failures print a specific message and then "Syntax error near:" with the statement's first
// token, yet each failed statement adds one to the count. "(x)", "TO", "EXIT x" and "x = )" print
// a single line; the ELSEIF case counts two because the unmatched END IF fails separately.
TEST(StatementParser, ErrorMessagesAndCounts) {
    struct Case {
        const char* source;
        Lines lines;
        int64_t count;
    };
    const std::vector<Case> cases = {
        {"(x)", {"Syntax error: unexpected token '('"}, 1},
        {"LET TO = 1", {"Cannot use reserved word as variable: TO", "Syntax error near: 'LET'"}, 1},
        {"TO", {"Syntax error near: 'TO'"}, 1},
        {"PI(1) = 2", {"Cannot use reserved word as variable: PI", "Syntax error near: 'PI'"}, 1},
        {"LET 5 = 1", {"Expected variable after LET", "Syntax error near: 'LET'"}, 1},
        {"LET x 5", {"Expected = in assignment", "Syntax error near: 'LET'"}, 1},
        {"p. = 1", {"Expected field name after 'p.'", "Syntax error near: 'p'"}, 1},
        {"a(1). = 2", {"Expected field name after array element", "Syntax error near: 'a'"}, 1},
        {"CALL 5", {"Expected SUB name", "Syntax error near: 'CALL'"}, 1},
        {"GOTO", {"Expected label or line number after GOTO", "Syntax error near: 'GOTO'"}, 1},
        {"GOSUB \"x\"", {"Expected label or line number after GOSUB", "Syntax error near: 'GOSUB'"}, 1},
        {"IF x PRINT 1", {"Expected THEN after IF", "Syntax error near: 'IF'"}, 1},
        {"ELSEIF x\nEND IF", {"Expected THEN after ELSEIF", "Syntax error near: 'ELSEIF'", "END IF without IF"}, 2},
        {"FOR 1", {"Expected variable after FOR", "Syntax error near: 'FOR'"}, 1},
        {"FOR v IN 3", {"Expected array name after IN", "Syntax error near: 'FOR'"}, 1},
        {"FOR i = 1 10", {"Expected TO", "Syntax error near: 'FOR'"}, 1},
        {"SELECT CASE x\nCASE IS 3\nEND SELECT",
         {"Expected relational operator after CASE IS", "Syntax error near: 'CASE'"}, 1},
        {"LINE x$", {"Expected INPUT after LINE", "Syntax error near: 'LINE'"}, 1},
        {"INPUT \"p\" x", {"Expected ; or , after INPUT prompt", "Syntax error near: 'INPUT'"}, 1},
        {"INPUT #1, 5", {"Expected variable in INPUT #", "Syntax error near: 'INPUT'"}, 1},
        {"LINE INPUT 5", {"Expected string variable in LINE INPUT", "Syntax error near: 'LINE'"}, 1},
        {"INPUT a, 5", {"Expected variable in INPUT", "Syntax error near: 'INPUT'"}, 1},
        {"INC 5", {"Expected variable after INC/DEC", "Syntax error near: 'INC'"}, 1},
        {"SWAP 1, b", {"Expected first variable/array in SWAP", "Syntax error near: 'SWAP'"}, 1},
        {"SWAP a b", {"Expected comma in SWAP", "Syntax error near: 'SWAP'"}, 1},
        {"SWAP a, 2", {"Expected second variable/array in SWAP", "Syntax error near: 'SWAP'"}, 1},
        {"MID$(5, 1) = \"a\"", {"Expected string variable in MID$ assignment", "Syntax error near: 'MID$'"}, 1},
        {"LEFT$(s$, 1) 2", {"Expected '=' after LEFT$(...)", "Syntax error near: 'LEFT$'"}, 1},
        {"EXIT x", {"Syntax error near: 'EXIT'"}, 1},
        {"x = )", {"Unexpected token in expression: ')'"}, 1},
        // The rest of a failed line is lost, statements after ":" included.
        {"SWAP a b: PRINT 1\nPRINT 2", {"Expected comma in SWAP", "Syntax error near: 'SWAP'"}, 1},
    };
    for (const Case& c : cases) {
        ParsedSource parsed(c.source);
        EXPECT_EQ(parsed.lines(), c.lines) << c.source;
        EXPECT_EQ(parsed.interp.syntaxErrorCount, c.count) << c.source;
    }
    // On the same source as the last case only the second line survives: the Print holding 2, and
    // not PRINT 1.
    ParsedSource recovered("SWAP a b: PRINT 1\nPRINT 2");
    ASSERT_EQ(recovered.kinds(), std::vector<StmtKind>{StmtKind::Print});
    EXPECT_EQ(tree(recovered.at<PrintStmt>(0).items.at(0).value), "2");
}

// The count is capped at 65535 instead of wrapping, while printing goes on for every failure.
TEST(StatementParser, SyntaxErrorCountStopsAt65535ButEveryMessageIsPrinted) {
    std::string source;
    // Each "=" line fails on its own with a single message line, which is why the number of lines
    // printed equals 70000.
    for (int i = 0; i < 70000; ++i) source += "=\n";
    ParsedSource parsed(source);
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 65535);
    EXPECT_EQ(parsed.lines().size(), 70000u);
}

// Seven statements: three single-line IFs, the block IF and its END IF, the NOP named by both 100
// and 200, and the NOP named by done, which lets every jump target resolve without messages.
TEST(StatementParser, SingleLineIfParts) {
    ParsedSource parsed(
        "IF a THEN x = 1: y = 2 ELSE PRINT 3: PRINT 4\n"
        "IF a THEN 100 ELSE 200\n"
        "IF a THEN foo 1 ELSE done\n"
        "IF a THEN\n"
        "END IF\n100 200 NOP\ndone: NOP");
    EXPECT_EQ(parsed.lines(), Lines{});
    ASSERT_EQ(parsed.program.size(), 7u);

    // In the first IF the then part holds two statements, and the else part, with two statements
    // as well, is a Block.
    const auto& both = parsed.at<IfStmt>(0);
    ASSERT_NE(both.thenPart, nullptr);
    EXPECT_EQ(both.thenPart->statements.size(), 2u);
    ASSERT_NE(both.elsePart, nullptr);
    ASSERT_EQ(both.elsePart->kind, StmtKind::Block);
    EXPECT_EQ(static_cast<const BlockStmt&>(*both.elsePart).statements.size(), 2u);
    EXPECT_FALSE(both.isBlockForm());

    // A bare number after THEN is stored as the IF's own label with no then part, while one after
    // ELSE becomes a separate Goto record.
    const auto& jumps = parsed.at<IfStmt>(1);
    EXPECT_EQ(jumps.label, "100");
    EXPECT_EQ(jumps.thenPart, nullptr);
    ASSERT_NE(jumps.elsePart, nullptr);
    ASSERT_EQ(jumps.elsePart->kind, StmtKind::Goto);
    EXPECT_EQ(static_cast<const JumpStmt&>(*jumps.elsePart).label, "200");

    // "foo 1" is a call with one argument, but "done" alone before the line end is read as a jump
    // target.
    const auto& call = parsed.at<IfStmt>(2);
    ASSERT_NE(call.thenPart, nullptr);
    ASSERT_EQ(call.thenPart->statements.size(), 1u);
    EXPECT_EQ(call.thenPart->statements[0]->kind, StmtKind::Call);
    ASSERT_EQ(call.elsePart->kind, StmtKind::Goto);

    EXPECT_TRUE(parsed.at<IfStmt>(3).isBlockForm());
}

TEST(StatementParser, IfThenNameIsAJumpOnlyWhenThePartEndsThere) {
    // "done" is last in its part here, so it is a label; STOP is a keyword, so it becomes a
    // statement and the label stays empty.
    ParsedSource jump("IF c THEN done\ndone:");
    EXPECT_EQ(jump.lines(), Lines{});
    EXPECT_EQ(jump.at<IfStmt>(0).label, "done");
    ParsedSource keyword("IF c THEN STOP");
    EXPECT_EQ(keyword.at<IfStmt>(0).label, "");
    ASSERT_EQ(keyword.at<IfStmt>(0).thenPart->statements.size(), 1u);
    EXPECT_EQ(keyword.at<IfStmt>(0).thenPart->statements[0]->kind, StmtKind::Stop);
}

TEST(StatementParser, ThenPartKeepsAtMost32Statements) {
    // The then part gets 41 statements, one plus 39 plus "y = 2", of which 32 are kept. No error
    // is counted, and the others appear nowhere, since the program holds only the IF and the next
    // line's Print.
    std::string source = "IF a THEN x = 1";
    for (int i = 0; i < 39; ++i) source += ": x = 1";
    source += ": y = 2\nPRINT 1";
    ParsedSource parsed(source);
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.kinds(), (std::vector<StmtKind>{StmtKind::If, StmtKind::Print}));
    EXPECT_EQ(parsed.at<IfStmt>(0).thenPart->statements.size(), 32u);
}

TEST(StatementParser, FailuresInsideAThenPartPrintButAreNotCounted) {
    // Inside a then part only the specific message is printed, without the "Syntax error near:"
    // line and without adding to the count.
    ParsedSource parsed("IF c THEN SWAP a b: PRINT 2");
    EXPECT_EQ(parsed.lines(), Lines{"Expected comma in SWAP"});
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    // The failed statement ends the part; what follows on the line is parsed as top-level statements.
    EXPECT_EQ(parsed.kinds(), (std::vector<StmtKind>{StmtKind::If, StmtKind::Call, StmtKind::Print}));
    EXPECT_TRUE(parsed.at<IfStmt>(0).thenPart->statements.empty());
}

TEST(StatementParser, DeeplyNestedSingleLineIfIsRejectedNotOverflowed) {
    std::string nested;
    // Ten nested IFs are within the limit; the 100000 below are far beyond it. A single message
    // and a count of one show that the failure does not repeat at each outer level, and the second
    // line still parses as a Print.
    for (int i = 0; i < 10; ++i) nested += "IF a THEN ";
    ParsedSource shallow(nested + "PRINT 1");
    EXPECT_EQ(shallow.interp.syntaxErrorCount, 0);

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "IF a THEN ";
    ParsedSource parsed(deep + "PRINT 1\nPRINT 2");
    // The innermost IF that would nest too deeply fails; the IFs around it keep what they parsed.
    EXPECT_EQ(parsed.lines(), Lines{"Syntax error: single-line IF nested too deeply"});
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 1);
    EXPECT_EQ(parsed.kinds(), (std::vector<StmtKind>{StmtKind::If, StmtKind::Print}));
}

TEST(StatementParser, PrintItemList) {
    // Each item records the separator that follows it: 1 is followed by commas and "a" by a
    // semicolon. The leading ";" and the second comma add no item, so six items come from six
    // expressions.
    ParsedSource parsed(
        "PRINT ; 1,, \"a\"; TAB(5); SPACE(2); COLOUR(12, 1); tab;\n"
        "PRINT\n"
        "PRINT ;\n"
        "PRINT #1, USING \"##.#\"; x\n"
        "PRINT 1 2\n"
        "IF a THEN PRINT 1; ELSE PRINT SPC(3)");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.program.size(), 6u);

    const auto& items = parsed.at<PrintStmt>(0).items;
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].separator, PrintSeparator::Comma);
    EXPECT_EQ(items[1].separator, PrintSeparator::Semicolon);
    EXPECT_TRUE(items[2].isTab);
    EXPECT_EQ(tree(items[2].value), "5");
    // SPACE(2) is stored like SPC, with the isSpc flag.
    EXPECT_TRUE(items[3].isSpc);
    EXPECT_TRUE(items[4].isColour);
    EXPECT_EQ(tree(items[4].value), "12");
    EXPECT_EQ(tree(items[4].secondValue), "1");
    // Without "(" the word is an ordinary name.
    EXPECT_FALSE(items[5].isTab);
    EXPECT_EQ(tree(items[5].value), "tab");
    EXPECT_TRUE(parsed.at<PrintStmt>(0).trailingSeparator);

    // A bare PRINT has neither items nor a trailing separator; "PRINT ;" has no items but counts
    // as ending in a separator.
    EXPECT_TRUE(parsed.at<PrintStmt>(1).items.empty());
    EXPECT_FALSE(parsed.at<PrintStmt>(1).trailingSeparator);
    EXPECT_TRUE(parsed.at<PrintStmt>(2).items.empty());
    EXPECT_TRUE(parsed.at<PrintStmt>(2).trailingSeparator);

    // "#1," sets the channel and USING sets the format string, neither counted as an item, so only
    // x is an item.
    const auto& file = parsed.at<PrintStmt>(3);
    EXPECT_EQ(tree(file.channel), "1");
    EXPECT_EQ(tree(file.format), "\"##.#\"");
    ASSERT_EQ(file.items.size(), 1u);

    // A second item without a separator ends the statement; the number becomes a line-number label.
    EXPECT_EQ(parsed.at<PrintStmt>(4).items.size(), 1u);
    // "2" names statement 5, the IF on the next line, because the labelled statement is whatever
    // comes after it.
    EXPECT_EQ(parsed.interp.labelTable.get("2"), "5");

    // "PRINT 1;" keeps its trailing semicolon even though ELSE follows, and a one-statement else
    // part is still a Block; only a bare number after ELSE gives a Goto.
    const auto& inIf = parsed.at<IfStmt>(5);
    EXPECT_TRUE(static_cast<const PrintStmt&>(*inIf.thenPart->statements.at(0)).trailingSeparator);
    ASSERT_NE(inIf.elsePart, nullptr);
    EXPECT_EQ(inIf.elsePart->kind, StmtKind::Block);
}

TEST(StatementParser, PrintTakesAtMost64Items) {
    // Seventy expressions are written and 64 are kept. The 64th is followed by ";", so the
    // statement ends in a separator, and the next "x" starts a new statement, a bare name and so a
    // Call.
    std::string source = "PRINT x";
    for (int i = 0; i < 69; ++i) source += "; x";
    ParsedSource parsed(source);
    ASSERT_GE(parsed.program.size(), 2u);
    EXPECT_EQ(parsed.at<PrintStmt>(0).items.size(), 64u);
    EXPECT_TRUE(parsed.at<PrintStmt>(0).trailingSeparator);
    EXPECT_EQ(parsed.program[1]->kind, StmtKind::Call);
}

TEST(StatementParser, InputForms) {
    // A prompt followed by ";" asks with a question mark and one followed by "," does not; "INPUT
    // ;" keeps the line open and still asks. Reads from a channel never ask.
    ParsedSource parsed(
        "INPUT \"Name\"; n$\nINPUT \"A, B\", a, b\nINPUT ; x\nINPUT #2, a$, b\nLINE INPUT \"p\"; l$\n"
        "LINE INPUT #1, r$");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.program.size(), 6u);

    const auto& named = parsed.at<InputStmt>(0);
    EXPECT_EQ(named.prompt, "Name");
    EXPECT_TRUE(named.question);
    EXPECT_EQ(named.names, std::vector<std::string>{"n$"});
    // One variable id is resolved for each name, so names and variableIds stay the same length.
    EXPECT_EQ(named.variableIds.size(), 1u);

    const auto& two = parsed.at<InputStmt>(1);
    EXPECT_FALSE(two.question);
    EXPECT_EQ(two.names, (std::vector<std::string>{"a", "b"}));

    const auto& bare = parsed.at<InputStmt>(2);
    EXPECT_TRUE(bare.noLineEnd);
    EXPECT_TRUE(bare.question);
    EXPECT_EQ(bare.prompt, "");

    const auto& file = parsed.at<InputStmt>(3);
    EXPECT_EQ(tree(file.channel), "2");
    EXPECT_FALSE(file.question);
    EXPECT_EQ(file.names.size(), 2u);

    EXPECT_TRUE(parsed.at<InputStmt>(4).isLine);
    EXPECT_TRUE(parsed.at<InputStmt>(5).isLine);
    EXPECT_EQ(tree(parsed.at<InputStmt>(5).channel), "1");
}

TEST(StatementParser, InputTakesPlainNamesOnly) {
    // Only the plain name "a" is taken; "(" then fails as a new statement with one message, and
    // the INPUT record stays at index 0.
    ParsedSource parsed("INPUT a(1)");
    EXPECT_EQ(parsed.lines(), Lines{"Syntax error: unexpected token '('"});
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 1);
    EXPECT_EQ(parsed.at<InputStmt>(0).names, std::vector<std::string>{"a"});
}

TEST(StatementParser, ConsoleStatements) {
    // LOCATE with or without parentheses and AT all give Locate, and COLOR and COLOUR both give
    // Color, each stored as a TwoExprStmt.
    ParsedSource parsed("LOCATE 2, 3\nLOCATE(4, 5)\nAT 1, 1\nCOLOR \"red\"\nCOLOUR 1, 2\nCLS\nINVERSE\nNORMAL");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    EXPECT_EQ(parsed.kinds(),
              (std::vector<StmtKind>{StmtKind::Locate, StmtKind::Locate, StmtKind::Locate, StmtKind::Color,
                                     StmtKind::Color, StmtKind::Cls, StmtKind::Inverse, StmtKind::Normal}));
    EXPECT_EQ(tree(parsed.at<TwoExprStmt>(1).first), "4");
    EXPECT_EQ(tree(parsed.at<TwoExprStmt>(1).second), "5");
    // COLOR with one argument leaves second null.
    EXPECT_EQ(parsed.at<TwoExprStmt>(3).second, nullptr);
    EXPECT_EQ(tree(parsed.at<TwoExprStmt>(4).second), "2");
}

TEST(StatementParser, LoopStatements) {
    // Twenty statements, in source order: FOR and NEXT pairs at 0 to 7, the DO loops at 8 to 11,
    // WHILE and WEND at 12 and 13, and the jump statements at 14 to 19.
    ParsedSource parsed(
        "FOR i = 1 TO 10 STEP 2\nNEXT i\nFOR j = 0 TO n\nNEXT\nFOR v IN arr()\nNEXT\nFOR w IN list\nNEXT\n"
        "DO WHILE x < 3\nLOOP UNTIL y\nDO\nLOOP\nWHILE z\nWEND\n"
        "BREAK\nBREAK 2\nCONTINUE\nCYCLE 1 + 1\nEXIT FOR\nEXIT WHILE");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    ASSERT_EQ(parsed.program.size(), 20u);

    const auto& counted = parsed.at<ForStmt>(0);
    EXPECT_EQ(counted.variable, "i");
    EXPECT_EQ(tree(counted.start), "1");
    EXPECT_EQ(tree(counted.limit), "10");
    EXPECT_EQ(tree(counted.step), "2");
    // Without STEP the step expression is still present and reads as the literal 1, so later code
    // never meets a null step.
    EXPECT_EQ(tree(parsed.at<ForStmt>(2).step), "1");
    // "arr()" and "list" both give the bare array name.
    EXPECT_EQ(parsed.at<ForInStmt>(4).arrayName, "arr");
    EXPECT_EQ(parsed.at<ForInStmt>(6).arrayName, "list");

    EXPECT_EQ(parsed.at<DoStmt>(8).test, LoopTest::While);
    EXPECT_EQ(tree(parsed.at<DoStmt>(8).condition), "(< x 3)");
    EXPECT_EQ(parsed.at<LoopStmt>(9).test, LoopTest::Until);
    EXPECT_EQ(parsed.at<DoStmt>(10).condition, nullptr);
    EXPECT_EQ(parsed.at<LoopStmt>(11).test, LoopTest::None);

    EXPECT_EQ(parsed.at<LevelStmt>(14).level, nullptr);
    EXPECT_EQ(tree(parsed.at<LevelStmt>(15).level), "2");
    // CONTINUE and CYCLE give the same kind, and CYCLE keeps its level as an expression; EXIT FOR
    // and EXIT WHILE both become Break.
    EXPECT_EQ(parsed.program[16]->kind, StmtKind::Continue);
    EXPECT_EQ(parsed.program[17]->kind, StmtKind::Continue);
    EXPECT_EQ(tree(parsed.at<LevelStmt>(17).level), "(+ 1 1)");
    EXPECT_EQ(parsed.program[18]->kind, StmtKind::Break);
    EXPECT_EQ(parsed.program[19]->kind, StmtKind::Break);
}

TEST(StatementParser, CaseItems) {
    // One CASE line holds a value, a range and two IS relations; "==" is stored as "=" in
    // items[3].relation.
    ParsedSource parsed("SELECT CASE x\nCASE 1, 2 TO 5, IS >= 7, IS == 9\nCASE ELSE\nEND SELECT");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    const auto& items = parsed.at<CaseStmt>(1).items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].form, CaseForm::Value);
    EXPECT_EQ(items[1].form, CaseForm::Range);
    EXPECT_EQ(tree(items[1].second), "5");
    EXPECT_EQ(items[2].form, CaseForm::Is);
    EXPECT_EQ(items[2].relation, ">=");
    EXPECT_EQ(items[3].relation, "=");
    EXPECT_EQ(tree(items[3].first), "9");
    EXPECT_TRUE(parsed.at<CaseStmt>(2).isElse);
}

TEST(StatementParser, JumpsAndRunControl) {
    // "top:" names the GOTO itself, so a jump back to its own statement is accepted. RETURN and
    // SYSTEM each take an optional expression, null when absent.
    ParsedSource parsed("top: GOTO top\nGOSUB 100\n100 RETURN\nRETURN x + 1\nSYSTEM\nSYSTEM 3\nSTOP\nNOP\nCLEAR\nEND");
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
    EXPECT_EQ(parsed.kinds(),
              (std::vector<StmtKind>{StmtKind::Goto, StmtKind::Gosub, StmtKind::Return, StmtKind::Return,
                                     StmtKind::System, StmtKind::System, StmtKind::Stop, StmtKind::Nop,
                                     StmtKind::Clear, StmtKind::End}));
    EXPECT_EQ(parsed.at<JumpStmt>(0).label, "top");
    EXPECT_EQ(parsed.at<JumpStmt>(1).label, "100");
    EXPECT_EQ(parsed.at<ReturnStmt>(2).value, nullptr);
    EXPECT_EQ(tree(parsed.at<ReturnStmt>(3).value), "(+ x 1)");
    EXPECT_EQ(parsed.at<SystemStmt>(4).exitCode, nullptr);
    EXPECT_EQ(tree(parsed.at<SystemStmt>(5).exitCode), "3");
}

// Any byte sequence gives statements and messages, never a crash; every index that block matching wrote
// points into the list.
TEST(StatementParser, ArbitraryBytesNeverBreakTheParser) {
    // Keywords, punctuation and two raw bytes are mixed so that block openers and closers meet in
    // random orders.
    const std::vector<std::string> pieces = {
        "IF ", "THEN ", "ELSE ", "END ", "FOR ", "NEXT ", "WHILE ", "WEND ", "DO ", "LOOP ", "SELECT ", "CASE ",
        "PRINT ", "INPUT ", "LINE ", "LET ", "CALL ", "GOTO ", "x", "=", "(", ")", ",", ";", ":", "\n", "1",
        "\"s\"", ".", "#", "++", "+=", "MID$", "SWAP ", "TO ", "IS ", "<", "lbl:", "\x01", "\xff", "{", "ELSEIF "};
    // A fixed seed makes every run build the same 300 sources, so a failing source can be
    // reproduced from the printed text.
    uint64_t state = 12345;
    auto next = [&state] {
        // A 64-bit linear congruential step; the unsigned product wraps modulo 2^64, which is
        // defined behaviour.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The high bits are returned because the low bits of such a generator repeat with short
        // periods.
        return static_cast<std::size_t>(state >> 33);
    };
    for (int round = 0; round < 300; ++round) {
        std::string source;
        // Up to 199 pieces per source; one piece in four is a single random byte from 0 to 255,
        // NUL included.
        const std::size_t length = next() % 200;
        for (std::size_t i = 0; i < length; ++i) {
            source += (next() % 4 == 0) ? std::string(1, static_cast<char>(next() % 256)) : pieces[next() % pieces.size()];
        }
        ParsedSource parsed(source);
        const auto size = static_cast<int64_t>(parsed.program.size());
        for (const StmtPtr& stmt : parsed.program) {
            ASSERT_NE(stmt, nullptr) << source;
            switch (stmt->kind) {
                case StmtKind::If: {
                    const auto& s = static_cast<const IfStmt&>(*stmt);
                    // -1 means no link, so both IF links must lie in [-1, size); an index at or
                    // past the end would make execution leave the list.
                    EXPECT_TRUE(s.nextBranch >= -1 && s.nextBranch < size) << source;
                    EXPECT_TRUE(s.endIfIndex >= -1 && s.endIfIndex < size) << source;
                    break;
                }
                case StmtKind::While:
                    // For WHILE and CASE links only the upper bound is checked.
                    EXPECT_LT(static_cast<const WhileStmt&>(*stmt).loopEndIndex, size) << source;
                    break;
                case StmtKind::Case:
                    EXPECT_LT(static_cast<const CaseStmt&>(*stmt).nextCaseIndex, size) << source;
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick
