// Assignments compiled as they are parsed: their compiled statement, holding the execution record, takes the place
// of the parsed statement at once (so a long script never holds their trees), while an assignment whose value
// calls something waits for the whole program; the steps then point at the records.
#include <gtest/gtest.h>

#include "compiler/program_compiler.h"
#include "console/recording_console.h"
#include "exec/interpreter.h"
#include "lexer/token.h"
#include "parser/statement_parser.h"

namespace tarnwick {
namespace {

const AssignRecord& recordAt(const Program& program, std::size_t index) {
    EXPECT_EQ(program.at(index)->kind, StmtKind::CompiledAssign) << "statement " << index;
    return static_cast<const CompiledAssignStmt&>(*program.at(index)).record;
}

TEST(AssignmentRecords, AnAssignmentThatCallsNothingIsReplacedByItsRecordAsItIsParsed) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    Program program = parseProgram(
        interp, tokenize("x = 1\na(2, x) -= y\ns$ = s$ + t$\nq = y\nz = f(1)\nFUNCTION f(n)\nf = n\nEND FUNCTION\n"),
        [&interp](StmtPtr& stmt) { compileParsedStatement(interp, stmt); });
    ASSERT_EQ(interp.syntaxErrorCount, 0);
    const int y = variableId(interp.variables, "y");

    const AssignRecord& plain = recordAt(program, 0);
    EXPECT_EQ(plain.variableId, variableId(interp.variables, "x"));
    EXPECT_EQ(plain.op, CompoundOp::Assign);
    EXPECT_NE(plain.value, nullptr);
    EXPECT_EQ(plain.index1, nullptr);
    EXPECT_EQ(plain.sourceId, -1);

    const AssignRecord& element = recordAt(program, 1);
    EXPECT_EQ(element.variableId, variableId(interp.variables, "a"));
    EXPECT_EQ(element.op, CompoundOp::Subtract);
    EXPECT_NE(element.index1, nullptr);
    EXPECT_NE(element.index2, nullptr);

    const AssignRecord& append = recordAt(program, 2);
    EXPECT_TRUE(append.textName);
    EXPECT_NE(append.append, nullptr);
    EXPECT_EQ(append.appendOperator, BinaryOperator::Add);

    EXPECT_EQ(recordAt(program, 3).sourceId, y);
    // A call's meaning is known only once every FUNCTION is: the statement waits, then is compiled in its turn.
    EXPECT_EQ(program.at(4)->kind, StmtKind::Assign);
    compileProgram(interp, program);
    EXPECT_EQ(recordAt(program, 4).variableId, variableId(interp.variables, "z"));

    // The fast steps take their target from the record, and fall back to it.
    ASSERT_GE(interp.mainSteps.size(), 2u);
    EXPECT_EQ(interp.mainSteps[0].kind, StepKind::StoreNumber);
    EXPECT_EQ(interp.mainSteps[0].record, &plain);
    EXPECT_EQ(interp.mainSteps[1].kind, StepKind::Record);
    EXPECT_EQ(interp.mainSteps[1].record, &element);
}

}  // namespace
}  // namespace tarnwick
