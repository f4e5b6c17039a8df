// Turning the whole token list into the flat statement list the executor walks by index: statements, labels
// and line numbers, error recovery and the syntax-error count.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "lexer/token.h"
#include "parser/parser.h"
#include "parser/statement.h"

namespace tarnwick {

struct Interpreter;

// Parses the main program. Resets syntaxErrorCount, the main label table, the DATA-label table and the DATA
// items; records labels and line numbers wherever a statement starts; matches the blocks of the finished list.
// Every problem prints one line and counts as a syntax error; parsing always runs to the end of the input.
// `parsed`, when given, sees each statement of the main program as soon as it is parsed, and may replace it.
Program parseProgram(Interpreter& interp, const TokenList& tokens, const std::function<void(StmtPtr&)>& parsed = {});

// One statement at the cursor, which stands on the statement's first Word; none after a problem (the
// statement's own message, if it has one, is already printed, and the caller reports and recovers). On success
// the cursor stands on the first token after the statement.
StmtPtr parseStatement(Parser& parser);

// The words that begin a statement of their own, lower case, in no particular order.
std::vector<std::string_view> statementWords();

}  // namespace tarnwick
