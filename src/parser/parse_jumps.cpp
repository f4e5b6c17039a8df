// Parse rules of the jumps and run control: GOTO, GOSUB, RETURN, SYSTEM and END (which also opens END IF and
// END SELECT).
#include <string>

#include "parser/expression_parser.h"
#include "parser/statement_rules.h"

namespace tarnwick {

namespace {

// GOTO and GOSUB take a name or a line number, kept as written (trimmed): jump targets are case-sensitive.
StmtPtr parseJump(StatementParser& sp, StmtKind kind, std::string_view keyword) {
    Parser& parser = sp.cursor;
    advance(parser);
    const Token& target = currentToken(parser);
    if (target.kind != TokenKind::Word && target.kind != TokenKind::Number) {
        return failWith(parser, "Expected label or line number after " + std::string(keyword));
    }
    auto jump = std::make_unique<JumpStmt>(kind);
    jump->label = trimmedText(target);
    advance(parser);
    return jump;
}

}  // namespace

StmtPtr parseGoto(StatementParser& sp) { return parseJump(sp, StmtKind::Goto, "GOTO"); }

StmtPtr parseGosub(StatementParser& sp) { return parseJump(sp, StmtKind::Gosub, "GOSUB"); }

StmtPtr parseReturn(StatementParser& sp) {
    advance(sp.cursor);
    auto stmt = std::make_unique<ReturnStmt>();
    stmt->value = optionalOperand(sp.cursor);
    return stmt;
}

StmtPtr parseSystem(StatementParser& sp) {
    advance(sp.cursor);
    auto stmt = std::make_unique<SystemStmt>();
    stmt->exitCode = optionalOperand(sp.cursor);
    return stmt;
}

// END IF and END SELECT close blocks; END before any other word ends the run, and that word begins the next
// statement.
StmtPtr parseEnd(StatementParser& sp) {
    Parser& parser = sp.cursor;
    const Token& next = peekToken(parser, 1);
    if (isKeyword(next, "if")) {
        advance(parser);
        return parsePlain(sp, StmtKind::EndIf);
    }
    if (isKeyword(next, "select")) {
        advance(parser);
        return parsePlain(sp, StmtKind::EndSelect);
    }
    return parsePlain(sp, StmtKind::End);
}

}  // namespace tarnwick
