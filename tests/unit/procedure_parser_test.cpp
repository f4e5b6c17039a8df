// Procedure definitions as the parser records them: names, parameters with their limits, the body's own
// statement list and label table, and LOCAL names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse_fixture.h"
#include "parser/procedure_statements.h"

namespace tarnwick {
namespace {

// The source mixes a main assignment, a multi-line FUNCTION, a one-line SUB written with colons
// and ENDSUB, and a trailing label, so both definition forms and the split between main and
// procedure tables are checked at once.
TEST(ProcedureParser, DefinitionKeepsHeaderBodyAndLabelsApart) {
    ParsedSource parsed(
        "x = 1\n"
        "FUNCTION Area$(BYREF w AS DOUBLE, BYVAL h, d$) AS STRING\n"
        "  again: Area$ = \"a\"\n"
        "  GOTO again\n"
        "END FUNCTION\n"
        "SUB noArgs : PRINT 1 : ENDSUB\n"
        "after:\n");
    ASSERT_EQ(parsed.interp.syntaxErrorCount, 0) << parsed.console.output();
    // Each procedure definition leaves exactly one Nop in the main list, so the three main
    // statements are the assignment and two Nops.
    EXPECT_EQ(parsed.kinds(), (std::vector<StmtKind>{StmtKind::Assign, StmtKind::Nop, StmtKind::Nop}));
    // The main label table holds only its own labels, at main-program indices.
    EXPECT_EQ(parsed.interp.labelTable.get("after"), "3");
    // A label inside a procedure body goes only to that procedure's own table.
    EXPECT_FALSE(parsed.interp.labelTable.has("again"));

    ASSERT_EQ(parsed.interp.procedures.size(), 2u);
    const Procedure& area = parsed.interp.procedures[0];
    EXPECT_EQ(area.name, "Area$");
    // The lowered name keeps the $ suffix, which is why the lookup of "area" below finds nothing.
    EXPECT_EQ(area.lowerName, "area$");
    EXPECT_TRUE(area.isFunction);
    ASSERT_EQ(area.params.size(), 3u);
    EXPECT_EQ(area.params[0].name, "w");
    EXPECT_TRUE(area.params[0].byRef);
    EXPECT_EQ(area.params[1].name, "h");
    EXPECT_FALSE(area.params[1].byRef);
    EXPECT_EQ(area.params[2].name, "d$");
    // Body indices start at zero inside the procedure: the labelled assignment is 0 and the GOTO
    // is 1.
    EXPECT_EQ(area.labels.get("again"), "0");
    ASSERT_EQ(area.body.size(), 2u);
    EXPECT_EQ(area.body[1]->kind, StmtKind::Goto);

    const Procedure& noArgs = parsed.interp.procedures[1];
    EXPECT_FALSE(noArgs.isFunction);
    EXPECT_TRUE(noArgs.params.empty());
    EXPECT_EQ(noArgs.body.size(), 1u);
    // The lookup trims blanks and ignores case, so "  NOARGS " finds the second procedure.
    EXPECT_EQ(findProcedure(parsed.interp, "  NOARGS "), 1);
    EXPECT_EQ(findProcedure(parsed.interp, "area"), -1);
}

// Forty parameters and forty LOCAL names are written, every odd local with AS STRING, so both
// lists overrun their limits.
TEST(ProcedureParser, ParameterAndLocalListsStopAtTheirLimits) {
    std::string params;
    std::string locals;
    for (int i = 1; i <= 40; ++i) {
        if (i > 1) {
            params += ", ";
            locals += ", ";
        }
        params += "p" + std::to_string(i);
        locals += "v" + std::to_string(i) + (i % 2 ? " AS STRING" : "");
    }
    ParsedSource parsed("SUB many(" + params + ")\n  LOCAL " + locals + "\nEND SUB\n");
    // Names past a limit are dropped without counting as syntax errors.
    ASSERT_EQ(parsed.interp.syntaxErrorCount, 0) << parsed.console.output();
    const Procedure& many = parsed.interp.procedures.at(0);
    ASSERT_EQ(many.params.size(), kMaxParameters);
    // The parameters kept are the first ones in order, so the last of them is p16.
    EXPECT_EQ(many.params.back().name, "p16");
    const auto& local = static_cast<const LocalStmt&>(*many.body.at(0));
    ASSERT_EQ(local.names.size(), kMaxLocalNames);
    // The same holds for LOCAL: v32 is the last name kept, and there is one variable id for each
    // kept name.
    EXPECT_EQ(local.names.back(), "v32");
    EXPECT_EQ(local.variableIds.size(), kMaxLocalNames);
}

}  // namespace
}  // namespace tarnwick
