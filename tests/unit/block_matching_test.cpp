// Block matching and labels: partner indices of IF, loop and SELECT blocks, jump-target checks, and the
// messages and counts for unbalanced blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse_fixture.h"

namespace tarnwick {
namespace {

using Lines = std::vector<std::string>;

// Labels are compared as written, so "010" does not find 10 and "Start" does not find "start". The
// table maps a label to its statement index as text.
TEST(BlockMatching, LineNumbersAndLabelsAreCheckedAsWritten) {
    ParsedSource parsed("10 PRINT 1\nGOTO 10\nGOTO 010\nstart: GOSUB start\nGOSUB Start\nIF x THEN nowhere");
    EXPECT_EQ(parsed.lines(), (Lines{"Undefined label in GOTO: 010", "Undefined label in GOSUB: Start",
                                     "Undefined label in IF...GOTO: nowhere"}));
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 3);
    EXPECT_EQ(parsed.interp.labelTable.get("10"), "0");
}

// The second definition, at statement 1, replaces the first without any message.
TEST(BlockMatching, LaterLabelDefinitionWinsSilently) {
    ParsedSource parsed("a: PRINT 1\na: PRINT 2\nGOTO a");
    EXPECT_EQ(parsed.lines(), Lines{});
    EXPECT_EQ(parsed.interp.labelTable.get("a"), "1");
}

// The GOTO inside the THEN part of the third line is not checked either. Only a bare label right
// after THEN is.
TEST(BlockMatching, LabelOfAnElsePartIsNotChecked) {
    ParsedSource parsed("IF c THEN 10 ELSE nowhere\n10 PRINT 1\nIF c THEN GOTO elsewhere");
    EXPECT_EQ(parsed.lines(), Lines{});
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 0);
}

// nextBranch points at the next ELSEIF or ELSE, or at END IF when none follows. Every branch of a
// block shares one endIfIndex.
TEST(BlockMatching, IfBlockBranchesChain) {
    ParsedSource parsed(
        "IF a THEN\n"      // 0
        "  PRINT 1\n"      // 1
        "ELSEIF b THEN\n"  // 2
        "  IF c THEN\n"    // 3
        "  END IF\n"       // 4
        "ELSEIF d THEN\n"  // 5
        "ELSE\n"           // 6
        "  PRINT 2\n"      // 7
        "END IF\n"         // 8
        "IF e THEN PRINT 3");
    EXPECT_EQ(parsed.lines(), Lines{});
    const auto& first = parsed.at<IfStmt>(0);
    EXPECT_EQ(first.nextBranch, 2);
    EXPECT_EQ(first.endIfIndex, 8);
    EXPECT_EQ(parsed.at<ElseIfStmt>(2).nextBranch, 5);
    EXPECT_EQ(parsed.at<ElseIfStmt>(2).endIfIndex, 8);
    EXPECT_EQ(parsed.at<ElseIfStmt>(5).nextBranch, 6);
    EXPECT_EQ(parsed.at<ElseIfStmt>(5).endIfIndex, 8);
    EXPECT_EQ(parsed.at<ElseStmt>(6).endIfIndex, 8);
    // The inner block, with no ELSE, falls through to its own END IF.
    EXPECT_EQ(parsed.at<IfStmt>(3).nextBranch, 4);
    EXPECT_EQ(parsed.at<IfStmt>(3).endIfIndex, 4);
    // A single-line IF is not matched.
    EXPECT_EQ(parsed.at<IfStmt>(9).nextBranch, -1);
    EXPECT_EQ(parsed.at<IfStmt>(9).endIfIndex, -1);
}

// Each index is the position of the partner statement in the program. FOR ... IN is closed by NEXT
// like FOR.
TEST(BlockMatching, LoopsAndSelectsPointAtTheirPartners) {
    ParsedSource parsed(
        "FOR i = 1 TO 2\n"  // 0
        "WHILE c\n"         // 1
        "NEXT i\n"          // 2  (FOR and WHILE overlap: each kind balances on its own)
        "WEND\n"            // 3
        "DO\n"              // 4
        "FOR v IN a\n"      // 5
        "NEXT\n"            // 6
        "LOOP\n"            // 7
        "SELECT CASE x\n"   // 8
        "CASE 1\n"          // 9
        "CASE 2\n"          // 10
        "END SELECT\n"      // 11
        "SELECT CASE y\n"   // 12
        "END SELECT");      // 13
    EXPECT_EQ(parsed.lines(), Lines{});
    EXPECT_EQ(parsed.at<ForStmt>(0).loopEndIndex, 2);
    EXPECT_EQ(parsed.at<WhileStmt>(1).loopEndIndex, 3);
    EXPECT_EQ(parsed.at<WendStmt>(3).loopStartIndex, 1);
    EXPECT_EQ(parsed.at<DoStmt>(4).loopEndIndex, 7);
    EXPECT_EQ(parsed.at<LoopStmt>(7).loopStartIndex, 4);
    EXPECT_EQ(parsed.at<ForInStmt>(5).loopEndIndex, 6);

    EXPECT_EQ(parsed.at<SelectCaseStmt>(8).firstCaseIndex, 9);
    EXPECT_EQ(parsed.at<SelectCaseStmt>(8).endSelectIndex, 11);
    EXPECT_EQ(parsed.at<CaseStmt>(9).nextCaseIndex, 10);
    EXPECT_EQ(parsed.at<CaseStmt>(10).nextCaseIndex, 11);
    EXPECT_EQ(parsed.at<CaseStmt>(9).endSelectIndex, 11);
    EXPECT_EQ(parsed.at<CaseStmt>(10).endSelectIndex, 11);
    // Without a CASE both fields name the END SELECT.
    EXPECT_EQ(parsed.at<SelectCaseStmt>(12).firstCaseIndex, 13);
    EXPECT_EQ(parsed.at<SelectCaseStmt>(12).endSelectIndex, 13);
}

// Every message counts as one syntax error. Three unclosed WHILE and DO blocks still give a single
// message, and the same holds for IF and SELECT CASE.
TEST(BlockMatching, UnbalancedBlockMessages) {
    struct Case {
        const char* source;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"WEND", {"WEND without WHILE"}},
        {"LOOP", {"LOOP without DO"}},
        {"DO\nWEND", {"WEND does not match DO"}},
        {"WHILE c\nLOOP", {"LOOP does not match WHILE"}},
        {"WHILE a\nWHILE b\nDO", {"Unclosed WHILE or DO loop"}},
        {"ELSE", {"ELSEIF/ELSE without IF"}},
        {"ELSEIF c THEN", {"ELSEIF/ELSE without IF"}},
        {"END IF", {"END IF without IF"}},
        {"IF a THEN\nIF b THEN\nEND IF", {"IF without END IF"}},
        {"NEXT", {"NEXT without FOR"}},
        {"FOR i = 1 TO 2\nFOR j = 1 TO 2", {"FOR without NEXT"}},
        {"CASE 1", {"CASE without SELECT CASE"}},
        {"END SELECT", {"END SELECT without SELECT CASE"}},
        {"SELECT CASE x\nSELECT CASE y\nEND SELECT", {"SELECT CASE without END SELECT"}},
        // One list, the passes in order: jump targets, WHILE/DO, IF, FOR, SELECT.
        {"END SELECT\nNEXT\nEND IF\nWEND\nGOTO nowhere",
         {"Undefined label in GOTO: nowhere", "WEND without WHILE", "END IF without IF", "NEXT without FOR",
          "END SELECT without SELECT CASE"}},
    };
    for (const Case& c : cases) {
        ParsedSource parsed(c.source);
        EXPECT_EQ(parsed.lines(), c.lines) << c.source;
        EXPECT_EQ(parsed.interp.syntaxErrorCount, static_cast<int64_t>(c.lines.size())) << c.source;
    }
}

// A mismatched statement keeps loopEndIndex 0 rather than pointing at the wrong partner.
TEST(BlockMatching, PoppedMismatchStaysPopped) {
    // The DO popped by WEND is gone, so the LOOP finds the WHILE below it.
    ParsedSource parsed("WHILE a\nDO\nWEND\nLOOP");
    EXPECT_EQ(parsed.lines(), (Lines{"WEND does not match DO", "LOOP does not match WHILE"}));
    EXPECT_EQ(parsed.at<DoStmt>(1).loopEndIndex, 0);
    EXPECT_EQ(parsed.at<WhileStmt>(0).loopEndIndex, 0);
}

// The FOR and NEXT within the single-line part are not paired and raise no message, so
// loopEndIndex stays 0.
TEST(BlockMatching, BlocksInsideSingleLinePartsAreNotMatched) {
    ParsedSource parsed("IF c THEN FOR i = 1 TO 2: NEXT");
    EXPECT_EQ(parsed.lines(), Lines{});
    const auto& block = *parsed.at<IfStmt>(0).thenPart;
    ASSERT_EQ(block.statements.size(), 2u);
    EXPECT_EQ(static_cast<const ForStmt&>(*block.statements[0]).loopEndIndex, 0);
}

// There are 65600 bad lines, yet the count is 65537. That is 65535 from the parser plus the two
// block messages, which are still counted.
TEST(BlockMatching, ErrorsCountBeyondTheParserCap) {
    std::string source;
    for (int i = 0; i < 65600; ++i) source += "=\n";
    source += "NEXT\nWEND";
    ParsedSource parsed(source);
    EXPECT_EQ(parsed.interp.syntaxErrorCount, 65537);
}

// Each level opens five statements and closes four, giving 5000 * 9 = 45000 statements. The
// outermost WHILE pairs with the very last WEND, and each inner block with the close just before
// it.
TEST(BlockMatching, DeepNestingGrowsTheStacks) {
    constexpr int depth = 5000;
    std::string source;
    for (int i = 0; i < depth; ++i) source += "WHILE a\nFOR i = 1 TO 2\nIF b THEN\nSELECT CASE c\nCASE 1\n";
    for (int i = 0; i < depth; ++i) source += "END SELECT\nEND IF\nNEXT\nWEND\n";
    ParsedSource parsed(source);
    EXPECT_EQ(parsed.lines(), Lines{});
    const auto last = static_cast<int64_t>(parsed.program.size()) - 1;
    EXPECT_EQ(parsed.at<WhileStmt>(0).loopEndIndex, last);
    EXPECT_EQ(parsed.at<ForStmt>(1).loopEndIndex, last - 1);
    EXPECT_EQ(parsed.at<IfStmt>(2).endIfIndex, last - 2);
    EXPECT_EQ(parsed.at<SelectCaseStmt>(3).endSelectIndex, last - 3);
}

// The IF is statement 0, the ELSEIFs are 1..100 and END IF is 101. SELECT CASE is 102, the CASEs
// are 103..202 and END SELECT is 203.
TEST(BlockMatching, ManyBranchesAndCases) {
    std::string source = "IF a THEN\n";
    for (int i = 0; i < 100; ++i) source += "ELSEIF b THEN\n";
    source += "END IF\nSELECT CASE x\n";
    for (int i = 0; i < 100; ++i) source += "CASE 1\n";
    source += "END SELECT";
    ParsedSource parsed(source);
    EXPECT_EQ(parsed.lines(), Lines{});
    EXPECT_EQ(parsed.at<ElseIfStmt>(100).nextBranch, 101);
    EXPECT_EQ(parsed.at<ElseIfStmt>(1).endIfIndex, 101);
    EXPECT_EQ(parsed.at<CaseStmt>(202).nextCaseIndex, 203);
}

}  // namespace
}  // namespace tarnwick
