// Parse rule of MAT PRINT name[()] [, format], also written MXPRINT name[()] [, format].
#include "parser/expression_parser.h"
#include "parser/matrix_statements.h"
#include "parser/statement_rules.h"

namespace tarnwick {

StmtPtr parseMatPrint(StatementParser& sp) {
    Parser& parser = sp.cursor;
    if (isKeyword(currentToken(parser), "mat")) advance(parser);
    advance(parser);  // PRINT, or MXPRINT
    if (currentToken(parser).kind != TokenKind::Word) {
        return failWith(parser, "Expected matrix/array name after MAT PRINT");
    }
    auto stmt = std::make_unique<MatPrintStmt>();
    stmt->name = trimmedText(currentToken(parser));
    advance(parser);
    skipEmptyParentheses(parser);
    if (currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        stmt->format = parseExpression(parser);
    }
    return stmt;
}

}  // namespace tarnwick
