// The procedure-call stack guard: a recursion that would outgrow a small thread stack ends with the
// stack-overflow message instead of crashing, and the deepest ordinary recursion, with an expression nested to the
// parser's limit at every call level, fits the interpreter's own thread.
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
    // Expressions take no thread stack of their own, however deeply they nest, so the stack is made small enough
    // for the calls alone to reach the guard. How deep they got depends on the build's frame sizes; nothing runs
    // after the message.
    const std::string output = runOnStack(nestedRecursion(0, 255), std::size_t{128} << 10);
    EXPECT_EQ(output.rfind("Runtime error: Stack overflow (max recursion depth 255)\n", 0), 0u) << output;
    EXPECT_EQ(output.find("after"), std::string::npos) << output;
}

TEST(ProcedureStack, InterpreterThreadHoldsTheDeepestRecursion) {
    EXPECT_EQ(runOnStack(nestedRecursion(990, 255), kInterpreterStackBytes), "251460\nafter\n");
}

}  // namespace
}  // namespace tarnwick
