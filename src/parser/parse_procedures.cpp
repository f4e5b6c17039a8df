// Parse rules of the procedure statements: SUB and FUNCTION definitions with their bodies (each a statement list
// with its own label table and block matching), LOCAL and EXIT SUB / EXIT FUNCTION.
#include <string>

#include "exec/interpreter.h"
#include "parser/block_matching.h"
#include "parser/procedure_statements.h"
#include "parser/statement_rules.h"
#include "runtime/reporter.h"

namespace tarnwick {

namespace {

std::string upperKeyword(bool isFunction) { return isFunction ? "FUNCTION" : "SUB"; }

// END SUB / ENDSUB closes a SUB, END FUNCTION / ENDFUNCTION a FUNCTION; the other pair does not. Gives the
// number of words the terminator takes (0 when the cursor is not on one).
int terminatorLength(const Parser& parser, bool isFunction) {
    const Token& token = currentToken(parser);
    if (isKeyword(token, isFunction ? "endfunction" : "endsub")) return 1;
    if (isKeyword(token, "end") && isKeyword(peekToken(parser, 1), isFunction ? "function" : "sub")) return 2;
    return 0;
}

// After a definition header met inside a body: drops the nested definition up to and including its own
// terminator, or up to (not including) the enclosing one, whichever comes first, so that the enclosing body
// still ends where its author meant it to.
void skipNestedDefinition(Parser& parser, bool nestedIsFunction, bool enclosingIsFunction) {
    while (currentToken(parser).kind != TokenKind::EndOfInput) {
        if (const int words = terminatorLength(parser, nestedIsFunction)) {
            parser.position += words;
            return;
        }
        if (terminatorLength(parser, enclosingIsFunction)) return;
        advance(parser);
    }
}

// ( [BYREF | BYVAL] name [AS type] {, ...} ): false after a missing parameter name (message printed).
bool parseParameters(Parser& parser, Procedure& proc) {
    advance(parser);
    if (currentToken(parser).kind == TokenKind::RParen) {
        advance(parser);
        return true;
    }
    for (;;) {
        bool byRef = false;
        if (acceptKeyword(parser, "byref")) {
            byRef = true;
        } else {
            acceptKeyword(parser, "byval");
        }
        if (currentToken(parser).kind != TokenKind::Word) {
            printSyntaxMessage(parser, "Expected parameter name in " + proc.name);
            return false;
        }
        const std::string name = trimmedText(currentToken(parser));
        advance(parser);
        if (acceptKeyword(parser, "as")) advance(parser);  // the type is not recorded
        if (proc.params.size() < kMaxParameters) {
            proc.params.push_back(Param{name, variableId(parser.interp.variables, name), byRef});
        }
        if (currentToken(parser).kind != TokenKind::Comma) break;
        advance(parser);
    }
    expectToken(parser, TokenKind::RParen);
    return true;
}

// The body up to its terminator (consumed). False at the end of input, after the "Unterminated" line.
bool parseBody(StatementParser& sp, Procedure& proc) {
    Parser& parser = sp.cursor;
    for (;;) {
        const Token& token = currentToken(parser);
        switch (token.kind) {
            case TokenKind::Newline:
            case TokenKind::Colon:
                advance(parser);
                continue;
            case TokenKind::EndOfInput:
                printSyntaxMessage(parser, "Unterminated " + upperKeyword(proc.isFunction) + ": " + proc.name);
                return false;
            // Only named labels: a number where a body statement starts is an error, not a line number.
            case TokenKind::Label:
                defineLabel(proc.labels, labelName(token), proc.body.size());
                advance(parser);
                continue;
            default:
                break;
        }
        if (const int words = terminatorLength(parser, proc.isFunction)) {
            parser.position += words;
            return true;
        }
        if (const int words = terminatorLength(parser, !proc.isFunction)) {
            // END SUB in a FUNCTION (or END FUNCTION in a SUB) closes nothing.
            printSyntaxMessage(parser, "END " + upperKeyword(!proc.isFunction) + " does not close " +
                                         upperKeyword(proc.isFunction) + ": " + proc.name);
            countSyntaxError(parser.interp);
            parser.position += words;
            continue;
        }
        if (StmtPtr stmt = parseStatementAt(sp)) {
            proc.body.push_back(std::move(stmt));
        } else {
            // A failed body statement counts without a "Syntax error near" line.
            countSyntaxError(parser.interp);
            skipRestOfLine(parser);
        }
    }
}

}  // namespace

bool isKnownProcedure(const Interpreter& interp, std::string_view name) { return findProcedure(interp, name) >= 0; }

StmtPtr parseProcedureDefinition(StatementParser& sp) {
    Parser& parser = sp.cursor;
    const bool isFunction = isKeyword(currentToken(parser), "function");
    advance(parser);
    if (sp.enclosingProcedure) {
        // The enclosing procedure is not in the table yet; a definition inside it has no sound meaning. The
        // error is counted here and the nested definition dropped whole, so that the enclosing body goes on
        // after it (a failed statement would drop the rest of the line, which may hold the enclosing END).
        printSyntaxMessage(parser, "Nested " + upperKeyword(isFunction) + " not allowed in " +
                                     upperKeyword(sp.enclosingProcedure->isFunction) + ": " +
                                     sp.enclosingProcedure->name);
        countSyntaxError(parser.interp);
        skipNestedDefinition(parser, isFunction, sp.enclosingProcedure->isFunction);
        return std::make_unique<PlainStmt>(StmtKind::Nop);
    }
    if (currentToken(parser).kind != TokenKind::Word) {
        return failWith(parser, "Expected procedure name after " + upperKeyword(isFunction));
    }

    Procedure proc;
    proc.name = trimmedText(currentToken(parser));
    proc.lowerName = lowerText(currentToken(parser));
    proc.isFunction = isFunction;
    if (isFunction) proc.resultId = variableId(parser.interp.variables, proc.name);
    advance(parser);
    if (currentToken(parser).kind == TokenKind::LParen && !parseParameters(parser, proc)) return nullptr;
    if (isFunction && acceptKeyword(parser, "as")) advance(parser);  // the result type is not recorded

    sp.enclosingProcedure = &proc;
    const bool closed = parseBody(sp, proc);
    sp.enclosingProcedure = nullptr;
    if (!closed) return nullptr;

    matchBlocks(parser.interp, proc.body, proc.labels);
    // Known only from here on: inside its own body and above its definition, name(args) is no call.
    parser.interp.procedures.push_back(std::move(proc));
    return std::make_unique<PlainStmt>(StmtKind::Nop);
}

StmtPtr parseLocal(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<LocalStmt>();
    for (;;) {
        if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected variable name after LOCAL");
        const std::string name = trimmedText(currentToken(parser));
        advance(parser);
        if (acceptKeyword(parser, "as")) advance(parser);  // the type is not recorded
        if (stmt->names.size() < kMaxLocalNames) {
            stmt->variableIds.push_back(variableId(parser.interp.variables, name));
            stmt->names.push_back(name);
        }
        if (currentToken(parser).kind != TokenKind::Comma) return stmt;
        advance(parser);
    }
}

StmtPtr parseExitProcedure(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<ExitProcedureStmt>();
    stmt->isFunction = isKeyword(currentToken(parser), "function");
    advance(parser);
    return stmt;
}

}  // namespace tarnwick
