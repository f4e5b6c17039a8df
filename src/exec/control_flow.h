// Structured control flow: IF / ELSEIF, FOR / NEXT, FOR ... IN, WHILE / WEND, DO / LOOP, SELECT CASE / CASE /
// END SELECT, BREAK and CONTINUE. Each returns true when it placed the program counter itself.
#pragma once

#include "exec/interpreter.h"
#include "parser/statement.h"

namespace tarnwick {

bool executeIf(Interpreter& interp, IfStmt& stmt);
// A single-line IF once its condition is known: the label jumped to or the THEN part run when it holds, the
// ELSE part (if any) when it does not. The result is executeStatement's.
bool takeLineIf(Interpreter& interp, IfStmt& stmt, bool condition);
bool executeElseIf(Interpreter& interp, ElseIfStmt& stmt);
bool executeFor(Interpreter& interp, ForStmt& stmt);
// A FOR loop once its start, limit and step are known.
bool enterFor(Interpreter& interp, ForStmt& stmt, double start, double limit, double step);
bool executeForIn(Interpreter& interp, ForInStmt& stmt);
bool executeNext(Interpreter& interp);
bool executeWhile(Interpreter& interp, WhileStmt& stmt);
// WHILE once its condition is known.
bool takeWhile(Interpreter& interp, WhileStmt& stmt, bool holds);
bool executeWend(Interpreter& interp, WendStmt& stmt);
bool executeDo(Interpreter& interp, DoStmt& stmt);
// DO once it is known whether the body runs (always for a DO without a test).
bool takeDo(Interpreter& interp, DoStmt& stmt, bool run);
bool executeLoop(Interpreter& interp, LoopStmt& stmt);
bool executeSelectCase(Interpreter& interp, SelectCaseStmt& stmt);
bool executeCase(Interpreter& interp, CaseStmt& stmt);
bool executeEndSelect(Interpreter& interp);
bool executeBreak(Interpreter& interp, LevelStmt& stmt);
bool executeContinue(Interpreter& interp, LevelStmt& stmt);

}  // namespace tarnwick
