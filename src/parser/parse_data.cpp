// Parse rules of DATA, READ and RESTORE. DATA items are full expressions, collected in source order over the
// whole program (procedure bodies and single-line IF parts included) and evaluated once before the run.
#include <string>

#include "exec/interpreter.h"
#include "parser/data_statements.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"
#include "runtime/variable_store.h"

namespace tarnwick {

namespace {

// name [( index [, index] )] [. field]. False after a problem: `error` holds the message to print, or is empty
// when the expression parser has printed it already.
bool parseReadTarget(Parser& parser, ReadTarget& target, std::string& error) {
    if (currentToken(parser).kind != TokenKind::Word) {
        error = "Expected variable in READ";
        return false;
    }
    target.name = trimmedText(currentToken(parser));
    advance(parser);
    if (currentToken(parser).kind == TokenKind::LParen) {
        advance(parser);
        target.index1 = parseExpression(parser);
        if (!target.index1) return false;
        if (currentToken(parser).kind == TokenKind::Comma) {
            advance(parser);
            target.index2 = parseExpression(parser);
            if (!target.index2) return false;
        }
        expectToken(parser, TokenKind::RParen);
    }
    if (isDot(currentToken(parser))) {
        advance(parser);
        if (currentToken(parser).kind != TokenKind::Word) {
            error = "Expected field name after '.' in READ";
            return false;
        }
        target.name += "." + trimmedText(currentToken(parser));
        advance(parser);
    }
    // An element target finds its array at run time (arrays come and go); a variable is resolved now.
    if (!target.index1) target.variableId = variableId(parser.interp.variables, target.name);
    return true;
}

}  // namespace

StmtPtr parseData(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    for (;;) {
        ExprPtr item = parseExpression(parser);
        if (!item) return nullptr;
        parser.interp.dataItems.push_back(std::move(item));
        if (currentToken(parser).kind != TokenKind::Comma) break;
        advance(parser);
    }
    return std::make_unique<PlainStmt>(StmtKind::Nop);
}

StmtPtr parseRead(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<ReadStmt>();
    for (;;) {
        ReadTarget target;
        std::string error;
        if (!parseReadTarget(parser, target, error)) return error.empty() ? nullptr : failWith(parser, error);
        // Every target is kept: dropping some would leave them unset and the later READs a value behind.
        stmt->targets.push_back(std::move(target));
        if (currentToken(parser).kind != TokenKind::Comma) return stmt;
        advance(parser);
    }
}

StmtPtr parseRestore(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<RestoreStmt>();
    if (atStatementEnd(parser)) return stmt;
    const Token& label = currentToken(parser);
    if (label.kind != TokenKind::Word && label.kind != TokenKind::Number) {
        return failWith(parser, "Expected label or line number after RESTORE");
    }
    stmt->label = lowerText(label);
    advance(parser);
    return stmt;
}

}  // namespace tarnwick
