// Parse rules of the console statements: PRINT (items, separators, USING, the # channel form), INPUT and
// LINE INPUT (prompt, names, the # channel form), LOCATE / AT and COLOR / COLOUR.
#include <string>

#include "exec/interpreter.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"

namespace tarnwick {

namespace {

constexpr std::size_t kMaxPrintItems = 64;
constexpr std::size_t kMaxInputNames = 32;

// The item list ends at the end of the statement, and at ELSE so that a single-line IF can carry an ELSE part.
bool atPrintListEnd(const Parser& parser) { return atStatementEnd(parser) || isKeyword(currentToken(parser), "else"); }

// TAB(n), SPC(n) / SPACE(n) and COLOR(fg [, bg]) / COLOUR(...) are items only with their "("; otherwise the
// word is an ordinary expression.
PrintItem parsePrintItem(Parser& parser) {
    PrintItem item;
    const Token& token = currentToken(parser);
    if (token.kind == TokenKind::Word && peekToken(parser, 1).kind == TokenKind::LParen) {
        item.isTab = isKeyword(token, "tab");
        item.isSpc = isKeyword(token, "spc") || isKeyword(token, "space");
        item.isColour = isKeyword(token, "color") || isKeyword(token, "colour");
    }
    if (!item.isTab && !item.isSpc && !item.isColour) {
        item.value = parseExpression(parser);
        return item;
    }
    advance(parser);
    advance(parser);
    item.value = parseExpression(parser);
    if (item.isColour && currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        item.secondValue = parseExpression(parser);
    }
    expectToken(parser, TokenKind::RParen);
    return item;
}

}  // namespace

StmtPtr parsePrint(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<PrintStmt>();
    if (currentToken(parser).kind == TokenKind::Hash) {
        advance(parser);
        stmt->channel = parseExpression(parser);
        expectToken(parser, TokenKind::Comma);
    }
    if (acceptKeyword(parser, "using")) {
        stmt->format = parseExpression(parser);
        expectToken(parser, TokenKind::Semicolon);
    }
    bool afterItem = false;
    while (!atPrintListEnd(parser)) {
        const TokenKind kind = currentToken(parser).kind;
        if (kind == TokenKind::Semicolon || kind == TokenKind::Comma) {
            // Separators in a row count as one; one before the first item does nothing.
            if (!stmt->items.empty()) {
                stmt->items.back().separator =
                    kind == TokenKind::Comma ? PrintSeparator::Comma : PrintSeparator::Semicolon;
            }
            stmt->trailingSeparator = true;
            afterItem = false;
            advance(parser);
            continue;
        }
        // Two items need a separator between them; without one (or past the 64th item) the statement ends and
        // the rest of the line is parsed as a new statement.
        if (afterItem || stmt->items.size() == kMaxPrintItems) break;
        stmt->items.push_back(parsePrintItem(parser));
        stmt->trailingSeparator = false;
        afterItem = true;
    }
    return stmt;
}

// INPUT [#channel,] [;] ["prompt" (; or ,)] name {, name}; LINE INPUT takes exactly one name.
StmtPtr parseInput(StatementParser& sp) {
    Parser& parser = sp.cursor;
    auto stmt = std::make_unique<InputStmt>();
    stmt->isLine = isKeyword(currentToken(parser), "line");
    advance(parser);
    if (stmt->isLine && !acceptKeyword(parser, "input")) return failWith(parser, "Expected INPUT after LINE");

    if (currentToken(parser).kind == TokenKind::Hash) {
        advance(parser);
        stmt->channel = parseExpression(parser);
        expectToken(parser, TokenKind::Comma);
    }
    if (currentToken(parser).kind == TokenKind::Semicolon) {
        stmt->noLineEnd = true;
        advance(parser);
    }
    // "? " follows the prompt after ";" and stands alone without a prompt; a file never gets it.
    stmt->question = !stmt->channel;
    if (currentToken(parser).kind == TokenKind::String) {
        stmt->prompt = currentToken(parser).text;
        advance(parser);
        const TokenKind after = currentToken(parser).kind;
        if (after != TokenKind::Semicolon && after != TokenKind::Comma) {
            return failWith(parser, "Expected ; or , after INPUT prompt");
        }
        if (after == TokenKind::Comma) stmt->question = false;
        advance(parser);
    }

    for (;;) {
        if (currentToken(parser).kind != TokenKind::Word) {
            return failWith(parser, stmt->channel  ? "Expected variable in INPUT #"
                                    : stmt->isLine ? "Expected string variable in LINE INPUT"
                                                   : "Expected variable in INPUT");
        }
        if (stmt->names.size() < kMaxInputNames) {
            stmt->names.push_back(trimmedText(currentToken(parser)));
            stmt->variableIds.push_back(variableId(parser.interp.variables, stmt->names.back()));
        }
        advance(parser);
        if (stmt->isLine || currentToken(parser).kind != TokenKind::Comma) break;
        advance(parser);
    }
    return stmt;
}

// LOCATE row, col or LOCATE (row, col); AT is the same statement.
StmtPtr parseLocate(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<TwoExprStmt>(StmtKind::Locate);
    const bool parenthesised = currentToken(parser).kind == TokenKind::LParen;
    if (parenthesised) advance(parser);
    stmt->first = parseExpression(parser);
    expectToken(parser, TokenKind::Comma);
    stmt->second = parseExpression(parser);
    if (parenthesised) expectToken(parser, TokenKind::RParen);
    return stmt;
}

StmtPtr parseColor(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<TwoExprStmt>(StmtKind::Color);
    stmt->first = parseExpression(parser);
    if (currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        stmt->second = parseExpression(parser);
    }
    return stmt;
}

}  // namespace tarnwick
