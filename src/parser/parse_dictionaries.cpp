// Parse rules of the dictionary statements: DICT d; DSET d, key, value; DDEL d, key (KEYREMOVE the same);
// DCLEAR d; DKEYS d, dest[()]. Missing commas are reported by the expect-token message.
#include <string>

#include "parser/dictionary_statements.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"

namespace tarnwick {

namespace {

// The caller passes lowered text; every word not matched here, "dict" included, becomes Create.
DictOp dictOpOf(const std::string& keyword) {
    if (keyword == "dset") return DictOp::Set;
    if (keyword == "ddel" || keyword == "keyremove") return DictOp::Delete;
    if (keyword == "dclear") return DictOp::Clear;
    if (keyword == "dkeys") return DictOp::Keys;
    return DictOp::Create;
}

// The statement's name in messages: KEYREMOVE is reported as DDEL.
std::string messageName(DictOp op) {
    // The default branch serves Create.
    switch (op) {
        case DictOp::Set: return "DSET";
        case DictOp::Delete: return "DDEL";
        case DictOp::Clear: return "DCLEAR";
        case DictOp::Keys: return "DKEYS";
        default: return "DICT";
    }
}

}  // namespace

StmtPtr parseDictStatement(StatementParser& sp) {
    Parser& parser = sp.cursor;
    auto stmt = std::make_unique<DictStmt>();
    // One rule serves every dictionary keyword: the operation is taken from the keyword token
    // before it is consumed.
    stmt->op = dictOpOf(lowerText(currentToken(parser)));
    advance(parser);
    if (currentToken(parser).kind != TokenKind::Word) {
        return failWith(parser, "Expected dictionary name after " + messageName(stmt->op));
    }
    stmt->name = trimmedText(currentToken(parser));
    advance(parser);
    // Set reads a key and a value, Delete a key and Keys a destination name; Clear and Create take
    // only the dictionary name.
    switch (stmt->op) {
        case DictOp::Set:
            expectToken(parser, TokenKind::Comma);
            stmt->key = parseExpression(parser);
            expectToken(parser, TokenKind::Comma);
            stmt->value = parseExpression(parser);
            break;
        case DictOp::Delete:
            expectToken(parser, TokenKind::Comma);
            stmt->key = parseExpression(parser);
            break;
        case DictOp::Keys:
            expectToken(parser, TokenKind::Comma);
            if (currentToken(parser).kind != TokenKind::Word) {
                return failWith(parser, "Expected destination string array in DKEYS");
            }
            stmt->destination = trimmedText(currentToken(parser));
            advance(parser);
            // Only an empty "()" pair is consumed; "dest(1)" leaves the "(" where it is.
            if (currentToken(parser).kind == TokenKind::LParen && peekToken(parser, 1).kind == TokenKind::RParen) {
                advance(parser);
                advance(parser);
            }
            break;
        default:
            break;
    }
    return stmt;
}

}  // namespace tarnwick
