// The statement-parsing frame: the top-level loop over lines and labels, error recovery, and the dispatch on the
// first word of a statement to the rules of its family.
#include "parser/statement_parser.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "exec/interpreter.h"
#include "parser/block_matching.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"
#include "runtime/reporter.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

using StatementRule = StmtPtr (*)(StatementParser&);

// These adapters give the shared helpers the one-argument StatementRule signature, each fixing the
// statement kind it builds.
StmtPtr parseStop(StatementParser& sp) { return parsePlain(sp, StmtKind::Stop); }
StmtPtr parseNop(StatementParser& sp) { return parsePlain(sp, StmtKind::Nop); }
StmtPtr parseClear(StatementParser& sp) { return parsePlain(sp, StmtKind::Clear); }
StmtPtr parseCls(StatementParser& sp) { return parsePlain(sp, StmtKind::Cls); }
StmtPtr parseInverse(StatementParser& sp) { return parsePlain(sp, StmtKind::Inverse); }
StmtPtr parseNormal(StatementParser& sp) { return parsePlain(sp, StmtKind::Normal); }
StmtPtr parseEndIf(StatementParser& sp) { return parsePlain(sp, StmtKind::EndIf); }
StmtPtr parseEndSelect(StatementParser& sp) { return parsePlain(sp, StmtKind::EndSelect); }
StmtPtr parseDo(StatementParser& sp) { return parseDoOrLoop(sp, StmtKind::Do); }
StmtPtr parseLoop(StatementParser& sp) { return parseDoOrLoop(sp, StmtKind::Loop); }
StmtPtr parseBreak(StatementParser& sp) { return parseLevel(sp, StmtKind::Break); }
StmtPtr parseContinue(StatementParser& sp) { return parseLevel(sp, StmtKind::Continue); }
StmtPtr parseBeep(StatementParser& sp) { return parsePlain(sp, StmtKind::Beep); }
StmtPtr parseSleep(StatementParser& sp) { return parseSleepOrAlert(sp, StmtKind::Sleep); }
StmtPtr parseAlert(StatementParser& sp) { return parseSleepOrAlert(sp, StmtKind::Alert); }

// WEND and ELSE consume only their keyword; their index fields keep their defaults until block
// matching fills them.
StmtPtr parseWend(StatementParser& sp) {
    advance(sp.cursor);
    return std::make_unique<WendStmt>();
}

StmtPtr parseElse(StatementParser& sp) {
    advance(sp.cursor);
    return std::make_unique<ElseStmt>();
}

// Two-word statements: without the second word the first is an ordinary name (a call or an assignment target).
StmtPtr parseSelect(StatementParser& sp) {
    // "select" without a following CASE falls back to being an ordinary name, so it can still be a
    // procedure or variable.
    return isKeyword(peekToken(sp.cursor, 1), "case") ? parseSelectCase(sp) : parseCallOrAssignment(sp);
}

StmtPtr parseMat(StatementParser& sp) {
    return isKeyword(peekToken(sp.cursor, 1), "print") ? parseMatPrint(sp) : parseCallOrAssignment(sp);
}

// LEFT$(...) at the start of a statement is a substring assignment; the word without "(" is taken
// as a name.
StmtPtr parseSubstringOrName(StatementParser& sp) {
    return peekToken(sp.cursor, 1).kind == TokenKind::LParen ? parseSubstringAssign(sp)
                                                            : parseCallOrAssignment(sp);
}

// The statement keywords. The first word decides alone except for END, SELECT, MAT and LEFT$/MID$/RIGHT$, whose
// rules look at the next token; every other word is a procedure call or an assignment.
const std::unordered_map<std::string_view, StatementRule>& statementRules() {
    // Built once on first use; the keys are views of string literals, and lookups use the trimmed
    // lower-case word. Several words share a rule (LINE goes to the INPUT rule, AT to LOCATE,
    // CYCLE to CONTINUE).
    static const std::unordered_map<std::string_view, StatementRule> rules = {
        {"print", parsePrint},
        {"input", parseInput},
        {"line", parseInput},
        {"goto", parseGoto},
        {"gosub", parseGosub},
        {"return", parseReturn},
        {"exit", parseExit},
        {"if", parseIf},
        {"elseif", parseElseIf},
        {"else", parseElse},
        {"endif", parseEndIf},
        {"end", parseEnd},
        {"select", parseSelect},
        {"case", parseCase},
        {"endselect", parseEndSelect},
        {"endsel", parseEndSelect},
        {"for", parseFor},
        {"next", parseNext},
        {"while", parseWhile},
        {"wend", parseWend},
        {"do", parseDo},
        {"loop", parseLoop},
        {"break", parseBreak},
        {"continue", parseContinue},
        {"cycle", parseContinue},
        {"swap", parseSwap},
        {"inc", parseIncDec},
        {"dec", parseIncDec},
        {"mat", parseMat},
        {"cls", parseCls},
        {"clear", parseClear},
        {"inverse", parseInverse},
        {"normal", parseNormal},
        {"stop", parseStop},
        {"nop", parseNop},
        {"system", parseSystem},
        {"locate", parseLocate},
        {"at", parseLocate},
        {"color", parseColor},
        {"colour", parseColor},
        {"left$", parseSubstringOrName},
        {"mid$", parseSubstringOrName},
        {"right$", parseSubstringOrName},
        {"type", parseType},
        {"sub", parseProcedureDefinition},
        {"function", parseProcedureDefinition},
        {"local", parseLocal},
        {"data", parseData},
        {"read", parseRead},
        {"restore", parseRestore},
        {"open", parseOpen},
        {"close", parseClose},
        {"seek", parseSeekKillName},
        {"kill", parseSeekKillName},
        {"name", parseSeekKillName},
        {"dim", parseDim},
        {"redim", parseRedim},
        {"erase", parseErase},
        {"push", parseArrayOperation},
        {"append", parseArrayOperation},
        {"pop", parseArrayOperation},
        {"insert", parseArrayOperation},
        {"delete", parseArrayOperation},
        {"sort", parseArrayOperation},
        {"reverse", parseArrayOperation},
        {"split", parseSplit},
        {"dict", parseDictStatement},
        {"dset", parseDictStatement},
        {"ddel", parseDictStatement},
        {"keyremove", parseDictStatement},
        {"dclear", parseDictStatement},
        {"dkeys", parseDictStatement},
        {"mxprint", parseMatPrint},
        {"beep", parseBeep},
        {"bell", parseBeep},
        {"sleep", parseSleep},
        {"wait", parseSleep},
        {"pause", parseSleep},
        {"alert", parseAlert},
        {"sound", parseSound},
        {"playsound", parsePlaySound},
    };
    return rules;
}

void parseTopLevelStatement(StatementParser& sp, Program& program) {
    Parser& parser = sp.cursor;
    // Start position, first word and line are taken before parsing, since a failing rule may
    // already have moved the cursor onto a later line.
    const int64_t start = parser.position;
    const std::string_view firstWord = currentToken(parser).text;
    const int64_t line = currentToken(parser).line;
    if (StmtPtr stmt = parseStatementAt(sp)) {
        program.push_back(std::move(stmt));
        return;
    }
    // Placed where the statement began: a failed statement may have read on into the next line.
    printSyntaxMessage(parser.interp, line, "Syntax error near: '" + std::string(firstWord) + "'");
    countSyntaxError(parser.interp);
    // A rule that failed without consuming anything still has its first token passed here, so the
    // outer loop cannot stay on it.
    if (parser.position == start) advance(parser);
    skipRestOfLine(parser);
}

}  // namespace

// Consumes up to and including the next Newline but stops before EndOfInput. A ":" does not stop
// it, so statements later on the same line are dropped as well.
void skipRestOfLine(Parser& parser) {
    for (;;) {
        const TokenKind kind = currentToken(parser).kind;
        if (kind == TokenKind::EndOfInput) return;
        advance(parser);
        if (kind == TokenKind::Newline) return;
    }
}

bool atStatementEnd(const Parser& parser) {
    const TokenKind kind = currentToken(parser).kind;
    return kind == TokenKind::Colon || kind == TokenKind::Newline || kind == TokenKind::EndOfInput;
}

std::string trimmedText(const Token& token) { return std::string(trimBlanks(token.text)); }

std::string lowerText(const Token& token) { return lowerAscii(trimBlanks(token.text)); }

bool isDot(const Token& token) { return token.kind == TokenKind::Operator && token.text == "."; }

// Only prints; counting the error is left to the caller, such as parseTopLevelStatement or a
// procedure body.
StmtPtr failWith(Parser& parser, std::string_view message) {
    printSyntaxMessage(parser, message);
    return nullptr;
}

ExprPtr numberLiteral(double value) {
    auto node = std::make_unique<ExprNode>(ExprKind::NumberLiteral);
    node->number = value;
    return node;
}

// Gives no expression when the statement ends at once, as in a bare SLEEP.
ExprPtr optionalOperand(Parser& parser) { return atStatementEnd(parser) ? nullptr : parseExpression(parser); }

StmtPtr parsePlain(StatementParser& sp, StmtKind kind) {
    advance(sp.cursor);
    return std::make_unique<PlainStmt>(kind);
}

StmtPtr parseStatementAt(StatementParser& sp) {
    const Token& first = currentToken(sp.cursor);
    // A non-Word start yields null with no message; the top-level loop reports such tokens itself.
    if (first.kind != TokenKind::Word) return nullptr;
    const int32_t line = first.line;
    const auto& rules = statementRules();
    const auto rule = rules.find(lowerText(first));
    // Any word not in the table goes to the call-or-assignment rule. For example, "Print x" looks
    // up "print", while "total = 1" falls through.
    StmtPtr stmt = rule != rules.end() ? rule->second(sp) : parseCallOrAssignment(sp);
    // The line is stamped after the rule runs, so it is the line of the first word even when the
    // rule read on into later lines.
    if (stmt) stmt->line = line;
    return stmt;
}

StmtPtr parseStatement(Parser& parser) {
    StatementParser sp{parser};
    return parseStatementAt(sp);
}

std::vector<std::string_view> statementWords() {
    std::vector<std::string_view> words;
    // The words come out in the map's unspecified iteration order.
    for (const auto& [word, rule] : statementRules()) words.push_back(word);
    return words;
}

Program parseProgram(Interpreter& interp, const TokenList& tokens, const std::function<void(StmtPtr&)>& parsed) {
    // The state that parsing fills (labels, DATA items, TYPEs, procedures) is cleared, so a second
    // parse does not see the first one's definitions.
    interp.syntaxErrorCount = 0;
    interp.labelTable = VarTable{};
    interp.dataLabelTable = VarTable{};
    interp.dataItems.clear();
    interp.dataPointer = 0;
    interp.recordTypes = RecordTypes{};
    interp.procedures.clear();
    interp.callDepth = 0;

    Program program;
    // Room for a statement a line is taken at once, so that a long program is not copied as its list grows; the
    // room a shorter program leaves unused is never touched.
    program.reserve(tokens.lineCount());
    Parser parser(tokens, interp);
    StatementParser sp{parser};
    for (;;) {
        const Token& token = currentToken(parser);
        switch (token.kind) {
            // Between top-level statements nothing refers to the tokens already passed (a SUB or FUNCTION body
            // is parsed whole inside its definition), so a list scanned on demand may let go of them.
            case TokenKind::Newline:
            case TokenKind::Colon:
                advance(parser);
                // Each separator lets the token list drop everything before the cursor, which is
                // safe only because no top-level rule looks back past it.
                tokens.releaseBefore(parser.position);
                break;
            case TokenKind::Word: {
                const std::size_t first = program.size();
                parseTopLevelStatement(sp, program);
                // The callback receives each statement added by this step, by reference, before
                // the next one is parsed.
                for (std::size_t i = first; parsed && i < program.size(); ++i) parsed(program[i]);
                break;
            }
            // A number where a statement starts is a line number, also after a ":" or after a statement that
            // ended without a separator.
            case TokenKind::Number:
            case TokenKind::Label: {
                // A label maps to the index the next statement will take; for example, a label
                // after three statements maps to 3, and it is also registered as a DATA label.
                const std::string name = labelName(token);
                defineLabel(interp.labelTable, name, program.size());
                defineDataLabel(interp, name);
                advance(parser);
                break;
            }
            case TokenKind::EndOfInput:
                // Block matching runs only once the whole program is read, because END IF, NEXT
                // and similar closers may lie anywhere below their openers.
                matchBlocks(interp, program, interp.labelTable);
                return program;
            default:
                // Any other token where a statement should start, such as an operator, is reported
                // and counted, and the rest of its line is dropped.
                printSyntaxMessage(parser, "Syntax error: unexpected token '" + std::string(token.text) + "'");
                countSyntaxError(interp);
                skipRestOfLine(parser);
                break;
        }
    }
}

}  // namespace tarnwick
