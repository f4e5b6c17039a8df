// Compiling a whole parsed program: every expression of the main program, of each procedure body and of the
// DATA items gets its code once parsing has ended, and the listing of that code for --dump.
#pragma once

#include <string>

#include "parser/statement.h"

namespace tarnwick {

struct Interpreter;

// The code of one tree, compiled and attached to it on the first call.
const ExprCode& attachCode(Interpreter& interp, ExprNode& tree);

// Compiles an assignment as soon as it is parsed, when its trees call nothing (so no FUNCTION declared further
// on can change what they mean), and puts its compiled form (a CompiledAssignStmt) in its place, so that a long
// script never holds the trees of all its statements at once. Other statements wait for compileProgram.
void compileParsedStatement(Interpreter& interp, StmtPtr& stmt);

// Attaches compiled code to every expression tree of `program`, of the procedures and of the DATA items. Each
// assignment of those lists is then replaced by its compiled form, and its trees go.
void compileProgram(Interpreter& interp, Program& program);

// The code of every expression, statement by statement ("3 (line 5):" then one instruction a line), the main
// program first, then each procedure body under its name. compileProgram must have run.
std::string listProgramCode(Interpreter& interp, Program& program);

}  // namespace tarnwick
