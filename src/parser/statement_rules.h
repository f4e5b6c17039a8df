// What the statement family parsers share: the statement-parsing context, the small token tests every family
// uses, and the entry point of each family's rules (one file per family).
#pragma once

#include <string>
#include <string_view>

#include "parser/parser.h"
#include "parser/statement.h"

namespace tarnwick {

// Single-line IF parts nest by recursion (a THEN part may hold another IF); past this depth the line is
// rejected, so that no source can exhaust the stack.
inline constexpr int kMaxInlineNesting = 64;
// A THEN or ELSE part keeps this many statements; further ones are parsed and dropped.
inline constexpr std::size_t kMaxBlockStatements = 32;

struct Procedure;

struct StatementParser {
    Parser& cursor;
    // Single-line IF parts being parsed around the current statement.
    int inlineDepth = 0;
    // The SUB or FUNCTION whose body is being parsed, if any.
    const Procedure* enclosingProcedure = nullptr;
};

// One statement at the cursor, which stands on its first token; none after a problem (its own message, if
// it has one, is already printed). Statements only begin with a Word.
StmtPtr parseStatementAt(StatementParser& sp);

// ---- Token tests and small helpers ----

// Recovery after a failed statement drops the rest of the line, statements after a ":" included: the tokens up
// to and including the next line end, or up to the end of input.
void skipRestOfLine(Parser& parser);
// The optional empty pair after an array name: PUSH a(), 1 and MAT PRINT a().
void skipEmptyParentheses(Parser& parser);
// ":", a line end or the end of input: where optional trailing operands are absent.
bool atStatementEnd(const Parser& parser);
// The token text trimmed of blanks.
std::string trimmedText(const Token& token);
// The token text trimmed of blanks and lower-cased.
std::string lowerText(const Token& token);
// The operator "." that joins a field name.
bool isDot(const Token& token);
// Prints the message as one console line and gives none: the failure of a statement with a message.
StmtPtr failWith(Parser& parser, std::string_view message);
ExprPtr numberLiteral(double value);
// A trailing operand (RETURN, SYSTEM, BREAK level, ...) is present unless the statement ends at once; any other
// token, the word ELSE included, starts it.
ExprPtr optionalOperand(Parser& parser);

// Whether a SUB or FUNCTION of this name (any letter case) has been defined completely above the current
// statement: only then is `name(args)` a call and IF ... THEN name no label jump.
bool isKnownProcedure(const Interpreter& interp, std::string_view name);

// ---- Family rules; each is called with the cursor on the statement's first word ----

// Jumps and run control (parse_jumps.cpp).
StmtPtr parseGoto(StatementParser& sp);
StmtPtr parseGosub(StatementParser& sp);
StmtPtr parseReturn(StatementParser& sp);
StmtPtr parseSystem(StatementParser& sp);
// END alone, END IF, END SELECT (the word after END decides).
StmtPtr parseEnd(StatementParser& sp);
// A keyword standing alone that makes a statement without fields (STOP, NOP, CLEAR, CLS, ...).
StmtPtr parsePlain(StatementParser& sp, StmtKind kind);

// Structured control flow (parse_control_flow.cpp).
StmtPtr parseIf(StatementParser& sp);
StmtPtr parseElseIf(StatementParser& sp);
StmtPtr parseFor(StatementParser& sp);
StmtPtr parseNext(StatementParser& sp);
StmtPtr parseWhile(StatementParser& sp);
StmtPtr parseDoOrLoop(StatementParser& sp, StmtKind kind);
StmtPtr parseSelectCase(StatementParser& sp);
StmtPtr parseCase(StatementParser& sp);
// BREAK, CONTINUE, CYCLE with an optional level.
StmtPtr parseLevel(StatementParser& sp, StmtKind kind);
// EXIT FOR / WHILE / DO; EXIT SUB / FUNCTION belongs to the procedures.
StmtPtr parseExit(StatementParser& sp);

// Assignments and calls (parse_assignment.cpp).
StmtPtr parseCallOrAssignment(StatementParser& sp);
StmtPtr parseIncDec(StatementParser& sp);
StmtPtr parseSwap(StatementParser& sp);
StmtPtr parseSubstringAssign(StatementParser& sp);

// Console statements (parse_console.cpp).
StmtPtr parsePrint(StatementParser& sp);
StmtPtr parseInput(StatementParser& sp);
StmtPtr parseLocate(StatementParser& sp);
StmtPtr parseColor(StatementParser& sp);

// Array statements (parse_arrays.cpp). DIM with AS hands over to the record declarations.
StmtPtr parseDim(StatementParser& sp);
StmtPtr parseRedim(StatementParser& sp);
StmtPtr parseErase(StatementParser& sp);
// PUSH, APPEND, POP, INSERT, DELETE, SORT, REVERSE (the keyword decides the operation).
StmtPtr parseArrayOperation(StatementParser& sp);
StmtPtr parseSplit(StatementParser& sp);

// Record declarations (parse_records.cpp): TYPE ... END TYPE leaves a NOP; DIM ... AS is reached from DIM
// with the cursor on AS and the name and bounds already read.
StmtPtr parseType(StatementParser& sp);
StmtPtr parseDimAs(Parser& parser, std::string name, ExprPtr lowerBound, ExprPtr upperBound, bool isArray);
// DIM ... AS in a list of names (before or after other items): one name per statement.
StmtPtr failDimAsInList(Parser& parser, const std::string& name);

// DATA, READ and RESTORE (parse_data.cpp). DATA leaves a NOP and appends its items to the run's DATA list.
StmtPtr parseData(StatementParser& sp);
StmtPtr parseRead(StatementParser& sp);
StmtPtr parseRestore(StatementParser& sp);

// MAT PRINT and MXPRINT as a statement (parse_matrix.cpp).
StmtPtr parseMatPrint(StatementParser& sp);

// Procedures (parse_procedures.cpp). SUB and FUNCTION definitions leave a NOP in the enclosing list.
StmtPtr parseProcedureDefinition(StatementParser& sp);
StmtPtr parseLocal(StatementParser& sp);
// EXIT SUB, EXIT FUNCTION.
StmtPtr parseExitProcedure(StatementParser& sp);

// Dictionary statements (parse_dictionaries.cpp): DICT, DSET, DDEL / KEYREMOVE, DCLEAR, DKEYS.
StmtPtr parseDictStatement(StatementParser& sp);

// File channel statements (parse_files.cpp); the file forms of PRINT and INPUT are console rules.
StmtPtr parseOpen(StatementParser& sp);
StmtPtr parseClose(StatementParser& sp);
// SEEK, KILL and NAME (the keyword decides the operation).
StmtPtr parseSeekKillName(StatementParser& sp);

// Sound and timing (parse_sound.cpp). BEEP and BELL have no fields (parsePlain).
StmtPtr parseSound(StatementParser& sp);
StmtPtr parsePlaySound(StatementParser& sp);
// SLEEP, WAIT and PAUSE (kind Sleep, optional duration) and ALERT (kind Alert, message).
StmtPtr parseSleepOrAlert(StatementParser& sp, StmtKind kind);

}  // namespace tarnwick
