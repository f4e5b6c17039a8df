// Parse rules of the array statements: DIM, REDIM, ERASE, SPLIT and PUSH/APPEND, POP, INSERT, DELETE, SORT,
// REVERSE. Missing parentheses, commas and braces are reported by the expect-token message and parsing goes on.
#include <string>

#include "exec/interpreter.h"
#include "parser/array_statements.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"
#include "runtime/variable_store.h"

namespace tarnwick {

namespace {

// bound = expr [TO expr]; a single expression is the upper bound.
void parseBound(Parser& parser, ExprPtr& lower, ExprPtr& upper) {
    // With no TO the lower bound stays as it was, which is none for a fresh DimItem. With TO, the
    // first expression moves to the lower bound and a second one becomes the upper. So DIM a(1 TO
    // 5) gives lower 1 and upper 5, while DIM a(5) gives upper 5 only.
    upper = parseExpression(parser);
    if (acceptKeyword(parser, "to")) {
        lower = std::move(upper);
        upper = parseExpression(parser);
    }
}

// "{" [expr {, expr}] "}" after the "=" of one DIM item.
bool parseInitializers(Parser& parser, DimItem& item) {
    // A missing "{" is not skipped the way expectToken skips tokens. It fails the item, and
    // parseDim then returns none.
    if (currentToken(parser).kind != TokenKind::LBrace) {
        failWith(parser, "Expected '{' after '=' in DIM");
        return false;
    }
    advance(parser);
    // "{}" leaves the initializer list empty. Otherwise the loop parses values until the token
    // after a value is not a comma.
    if (currentToken(parser).kind != TokenKind::RBrace) {
        for (;;) {
            // The check runs before each push, so exactly kMaxDimInitializers values are accepted
            // and one more fails the statement.
            if (item.initializers.size() == kMaxDimInitializers) {
                failWith(parser, "Too many initializer values for array: " + item.name);
                return false;
            }
            item.initializers.push_back(parseExpression(parser));
            if (currentToken(parser).kind != TokenKind::Comma) break;
            advance(parser);
        }
    }
    // A missing "}" is reported by expectToken and still counts as success, so the DIM statement
    // is kept.
    expectToken(parser, TokenKind::RBrace);
    return true;
}

// One array name of a list statement, after the keyword.
bool parseArrayName(Parser& parser, ArrayOpStmt& stmt) {
    // This returns false without a message; parseArrayOperation prints "Expected array name".
    if (currentToken(parser).kind != TokenKind::Word) return false;
    stmt.name = trimmedText(currentToken(parser));
    advance(parser);
    // This lets POP a() and SORT a(), 1, 5 take an empty pair after the name.
    skipEmptyParentheses(parser);
    return true;
}

// Maps the lower-cased statement keyword to its operation. Any keyword not listed here gives Push,
// APPEND included.
ArrayOp arrayOpOf(const std::string& keyword) {
    if (keyword == "pop") return ArrayOp::Pop;
    if (keyword == "insert") return ArrayOp::Insert;
    if (keyword == "delete") return ArrayOp::Delete;
    if (keyword == "sort") return ArrayOp::Sort;
    if (keyword == "reverse") return ArrayOp::Reverse;
    return ArrayOp::Push;  // also APPEND
}

}  // namespace

// Consumes "(" only together with a ")" right after it. A lone "(" or "(x)" stays at the cursor.
void skipEmptyParentheses(Parser& parser) {
    if (currentToken(parser).kind == TokenKind::LParen && peekToken(parser, 1).kind == TokenKind::RParen) {
        advance(parser);
        advance(parser);
    }
}

// Builds one DimStmt from a comma-separated list of items. An AS clause hands the whole statement
// to parseDimAs instead. Every failure returns none after its message.
StmtPtr parseDim(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<DimStmt>();
    for (;;) {
        if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected array name after DIM");
        // DIM name AS type declares one record or typed variable, alone in its statement.
        if (isKeyword(peekToken(parser, 1), "as")) {
            std::string name = trimmedText(currentToken(parser));
            advance(parser);
            // A typed declaration may only stand alone, so one that follows earlier items is
            // rejected by failDimAsInList.
            if (!stmt->items.empty()) return failDimAsInList(parser, name);
            return parseDimAs(parser, std::move(name), nullptr, nullptr, false);
        }
        // The limit is checked before the item is added, so kMaxDimArrays items fit and the next
        // one fails.
        if (stmt->items.size() == kMaxDimArrays) return failWith(parser, "Too many arrays in DIM");
        DimItem& item = stmt->items.emplace_back();
        item.name = trimmedText(currentToken(parser));
        advance(parser);
        expectToken(parser, TokenKind::LParen);
        // DIM a() leaves both bounds none. One bound parsed before a comma becomes dimension one;
        // the bound after the comma becomes dimension two.
        if (currentToken(parser).kind != TokenKind::RParen) {
            parseBound(parser, item.lower1, item.upper1);
            if (currentToken(parser).kind == TokenKind::Comma) {
                advance(parser);
                item.twoDimensions = true;
                parseBound(parser, item.lower2, item.upper2);
            }
        }
        expectToken(parser, TokenKind::RParen);
        // DIM name(bounds) AS type: an array of records, one dimension (a second one is parsed and ignored).
        if (isKeyword(currentToken(parser), "as")) {
            // The current item is already in the list, so a size above 1 means items came before
            // it; a single-item DIM passes.
            if (stmt->items.size() > 1) return failDimAsInList(parser, item.name);
            // Only the first dimension's bounds are passed on; true selects the array-of-records
            // form.
            return parseDimAs(parser, item.name, std::move(item.lower1), std::move(item.upper1), true);
        }
        if (currentToken(parser).kind == TokenKind::Equals) {
            advance(parser);
            // The "=" is consumed first; an initializer on a two-dimensional item then fails the
            // statement.
            if (item.twoDimensions) return failWith(parser, "Initializer list {...} only supported for 1D arrays");
            if (!parseInitializers(parser, item)) return nullptr;
        }
        // Any token other than a comma ends the list, and the cursor is left on that token.
        if (currentToken(parser).kind != TokenKind::Comma) return stmt;
        advance(parser);
    }
}

// REDIM takes a single name and one or two upper bounds; this rule parses no lower bound and no
// TO.
StmtPtr parseRedim(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<RedimStmt>();
    // PRESERVE is the keyword only when a name follows it; REDIM preserve(3) resizes an array named preserve.
    if (isKeyword(currentToken(parser), "preserve") && peekToken(parser, 1).kind == TokenKind::Word) {
        stmt->preserve = true;
        advance(parser);
    }
    if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected array name after REDIM");
    stmt->name = trimmedText(currentToken(parser));
    advance(parser);
    expectToken(parser, TokenKind::LParen);
    stmt->upper1 = parseExpression(parser);
    if (currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        stmt->upper2 = parseExpression(parser);
    }
    expectToken(parser, TokenKind::RParen);
    return stmt;
}

StmtPtr parseErase(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    // Each name may carry an empty "()", and at most kMaxEraseNames names are accepted.
    auto stmt = std::make_unique<EraseStmt>();
    for (;;) {
        if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected array name after ERASE");
        // The check comes before the push, so kMaxEraseNames names fit and one more fails the
        // statement.
        if (stmt->names.size() == kMaxEraseNames) return failWith(parser, "Too many names in ERASE");
        stmt->names.push_back(trimmedText(currentToken(parser)));
        advance(parser);
        skipEmptyParentheses(parser);
        if (currentToken(parser).kind != TokenKind::Comma) return stmt;
        advance(parser);
    }
}

StmtPtr parseArrayOperation(StatementParser& sp) {
    Parser& parser = sp.cursor;
    auto stmt = std::make_unique<ArrayOpStmt>();
    // The keyword is read before advance, so the operation comes from the statement's own first
    // token. The operation then decides which comma-separated operands are required.
    stmt->op = arrayOpOf(lowerText(currentToken(parser)));
    advance(parser);
    if (!parseArrayName(parser, *stmt)) return failWith(parser, "Expected array name");
    switch (stmt->op) {
        case ArrayOp::Push:
            expectToken(parser, TokenKind::Comma);
            stmt->value = parseExpression(parser);
            break;
        case ArrayOp::Pop:
            if (currentToken(parser).kind == TokenKind::Comma) {
                advance(parser);
                // POP's optional target must be a plain word, and its variable id is resolved at
                // parse time.
                stmt->target = trimmedText(expectToken(parser, TokenKind::Word));
                stmt->targetId = variableId(parser.interp.variables, stmt->target);
            }
            break;
        case ArrayOp::Insert:
            expectToken(parser, TokenKind::Comma);
            stmt->index = parseExpression(parser);
            expectToken(parser, TokenKind::Comma);
            stmt->value = parseExpression(parser);
            break;
        case ArrayOp::Delete:
            expectToken(parser, TokenKind::Comma);
            stmt->index = parseExpression(parser);
            break;
        case ArrayOp::Sort:
            // Without a comma, SORT keeps hasRange false. With one, from and to are both required,
            // and a third comma adds an optional column.
            if (currentToken(parser).kind == TokenKind::Comma) {
                advance(parser);
                stmt->hasRange = true;
                stmt->from = parseExpression(parser);
                expectToken(parser, TokenKind::Comma);
                stmt->to = parseExpression(parser);
                if (currentToken(parser).kind == TokenKind::Comma) {
                    advance(parser);
                    stmt->column = parseExpression(parser);
                }
            }
            break;
        case ArrayOp::Reverse:
            break;
    }
    return stmt;
}

// SPLIT dest(), text, delimiter, or SPLIT text, delimiter, dest[()]: a name followed by an empty pair at the
// start is the destination of the first form.
StmtPtr parseSplit(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<SplitStmt>();
    // Three tokens of lookahead choose the form before anything is consumed. SPLIT a(1), d, x
    // therefore does not take the first form: a(1) is parsed as the text expression.
    if (currentToken(parser).kind == TokenKind::Word && peekToken(parser, 1).kind == TokenKind::LParen &&
        peekToken(parser, 2).kind == TokenKind::RParen) {
        stmt->destination = trimmedText(currentToken(parser));
        advance(parser);
        skipEmptyParentheses(parser);
        expectToken(parser, TokenKind::Comma);
        stmt->text = parseExpression(parser);
        expectToken(parser, TokenKind::Comma);
        stmt->delimiter = parseExpression(parser);
        return stmt;
    }
    stmt->text = parseExpression(parser);
    expectToken(parser, TokenKind::Comma);
    stmt->delimiter = parseExpression(parser);
    expectToken(parser, TokenKind::Comma);
    // In the second form the destination must be a bare word. Anything else fails the statement.
    if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected destination string array in SPLIT");
    stmt->destination = trimmedText(currentToken(parser));
    advance(parser);
    skipEmptyParentheses(parser);
    return stmt;
}

}  // namespace tarnwick
