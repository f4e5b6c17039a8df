// Labels and block matching: recording labels and line numbers while a statement list is parsed, and, once the
// list is complete, checking its jump targets and tying every block statement to its partners by index.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lexer/token.h"
#include "parser/statement.h"
#include "runtime/var_table.h"

namespace tarnwick {

struct Interpreter;

// The name a Label token (without its colon) or a line-number token defines, trimmed of blanks.
std::string labelName(const Token& token);

// The label denotes the statement appended next, so its value is the current length of the list. A label
// defined again replaces the earlier entry without a message.
void defineLabel(VarTable& labels, std::string_view name, std::size_t statementCount);

// Main-program labels also mark the DATA position: the lower-cased name maps to the number of DATA items
// collected so far, so RESTORE to it continues with the first item after the label.
void defineDataLabel(Interpreter& interp, std::string_view name);

// Runs once per statement list after it is complete: reports undefined GOTO / GOSUB / IF targets (looked up in
// the list's own label table) and unbalanced WHILE/DO, IF, FOR and SELECT blocks, and fills the partner index
// fields. Each kind of block is matched on its own, so blocks of different kinds may overlap. Every problem
// prints one line and adds one syntax error, beyond the parsers' 65535 cap.
void matchBlocks(Interpreter& interp, Program& program, const VarTable& labels);

}  // namespace tarnwick
