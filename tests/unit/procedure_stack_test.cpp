// The procedure-call stack guard: a program whose every call level nests an expression to the parser's limit
// ends with the stack-overflow message on a small thread stack instead of crashing, and the deepest ordinary
// recursion fits the interpreter's own thread.
#include <gtest/gtest.h>

#include <string>

#include "console/recording_console.h"
#include "driver/large_stack.h"
#include "driver/run_script.h"

namespace tarnwick {
namespace {

// A FUNCTION that recurses to `limit` from inside an expression nested `nesting` levels deep.
std::string nestedRecursion(int nesting, int limit) {
    std::string expr = "d(n + 1)";
    for (int i = 0; i < nesting; ++i) expr = "(1 + " + expr + ")";
    return "FUNCTION d(n)\n  IF n >= " + std::to_string(limit) + " THEN RETURN 0\n  d = " + expr +
           "\nEND FUNCTION\nPRINT d(1)\nPRINT \"after\"\n";
}

std::string runOnStack(const std::string& source, std::size_t stackBytes) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    runOnLargeStack([&] { runScript(interp, source); }, stackBytes);
    return console.output();
}

TEST(ProcedureStack, GuardStopsTheRunBeforeTheStackRunsOut) {
    const std::string output = runOnStack(nestedRecursion(990, 255), std::size_t{16} << 20);
    // How deep the calls got depends on the build's frame sizes; the PRINT in progress still shows the sum of
    // the levels that ran, and nothing runs after it.
    EXPECT_EQ(output.rfind("Runtime error: Stack overflow (max recursion depth 255)\n", 0), 0u) << output;
    EXPECT_EQ(output.find("after"), std::string::npos) << output;
}

TEST(ProcedureStack, InterpreterThreadHoldsTheDeepestRecursion) {
    EXPECT_EQ(runOnStack(nestedRecursion(990, 255), kInterpreterStackBytes), "251460\nafter\n");
}

}  // namespace
}  // namespace tarnwick
