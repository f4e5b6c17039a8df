// Parse rules of the sound and timing statements: BEEP / BELL, SOUND, PLAYSOUND, SLEEP / WAIT / PAUSE and ALERT.
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"

namespace tarnwick {

// SOUND frequency, duration
StmtPtr parseSound(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<TwoExprStmt>(StmtKind::Sound);
    stmt->first = parseExpression(parser);
    expectToken(parser, TokenKind::Comma);
    stmt->second = parseExpression(parser);
    return stmt;
}

// PLAYSOUND file [, mode]
StmtPtr parsePlaySound(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<TwoExprStmt>(StmtKind::PlaySound);
    stmt->first = parseExpression(parser);
    if (currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        stmt->second = parseExpression(parser);
    }
    return stmt;
}

// SLEEP [duration], and WAIT and PAUSE the same; ALERT message. One operand, optional for the waits.
StmtPtr parseSleepOrAlert(StatementParser& sp, StmtKind kind) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<OneExprStmt>(kind);
    stmt->value = kind == StmtKind::Sleep ? optionalOperand(parser) : parseExpression(parser);
    return stmt;
}

}  // namespace tarnwick
