// Parse rules of statements that start with a name: procedure calls (CALL, bare and parenthesised), LET and
// implicit assignments with their compound operators, ++ / --, INC / DEC, SWAP and the LEFT$ / MID$ / RIGHT$
// substring assignments.
#include <string>

#include "exec/interpreter.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"
#include "runtime/reserved_names.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

// A call stores only this many arguments; further ones are parsed and dropped.
constexpr std::size_t kMaxCallArgs = 16;

// The tokens after a name that make it an assignment target rather than a bare procedure call.
bool startsTargetSuffix(const Token& token) {
    return token.kind == TokenKind::Equals || token.kind == TokenKind::CompoundAssign ||
           token.kind == TokenKind::IncDec || token.kind == TokenKind::LParen || isDot(token);
}

std::unique_ptr<CallStmt> callOf(std::string_view name) {
    auto call = std::make_unique<CallStmt>();
    call->name = lowerAscii(name);
    return call;
}

// Expressions separated by commas.
void parseArguments(Parser& parser, CallStmt& call) {
    for (;;) {
        ExprPtr arg = parseExpression(parser);
        if (call.args.size() < kMaxCallArgs) call.args.push_back(std::move(arg));
        if (currentToken(parser).kind != TokenKind::Comma) return;
        advance(parser);
    }
}

// After "(": the arguments up to the ")" that is required after them; "()" means none.
void parseParenthesisedArguments(Parser& parser, CallStmt& call) {
    if (currentToken(parser).kind == TokenKind::RParen) {
        advance(parser);
        return;
    }
    parseArguments(parser, call);
    expectToken(parser, TokenKind::RParen);
}

// The cursor stands on the procedure name (after CALL, or the statement's first word).
StmtPtr parseCall(Parser& parser) {
    const Token& nameToken = currentToken(parser);
    if (nameToken.kind != TokenKind::Word) return failWith(parser, "Expected SUB name");
    auto call = callOf(trimmedText(nameToken));
    advance(parser);
    if (currentToken(parser).kind == TokenKind::LParen) {
        advance(parser);
        parseParenthesisedArguments(parser, *call);
    } else if (!atStatementEnd(parser)) {
        parseArguments(parser, *call);
    }
    return call;
}

// Optional "(" i [, j] ")" after a name; both subscripts stay none without the parentheses.
void parseSubscripts(Parser& parser, ExprPtr& index1, ExprPtr& index2) {
    if (currentToken(parser).kind != TokenKind::LParen) return;
    advance(parser);
    index1 = parseExpression(parser);
    if (currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        index2 = parseExpression(parser);
    }
    expectToken(parser, TokenKind::RParen);
}

// One side of SWAP: a name with an optional single subscript; "()" marks a whole array and gives none.
bool parseSwapSide(Parser& parser, std::string& name, int& id, ExprPtr& index) {
    if (currentToken(parser).kind != TokenKind::Word) return false;
    name = trimmedText(currentToken(parser));
    id = variableId(parser.interp.variables, name);
    advance(parser);
    if (currentToken(parser).kind == TokenKind::LParen) {
        advance(parser);
        if (currentToken(parser).kind != TokenKind::RParen) index = parseExpression(parser);
        expectToken(parser, TokenKind::RParen);
    }
    return true;
}

// An optional ".field" after a target: joined to the name as written, which is how record fields are stored.
// False after a missing field name (message printed).
bool parseFieldSuffix(Parser& parser, std::string& name, bool afterIndex) {
    if (!isDot(currentToken(parser))) return true;
    advance(parser);
    if (currentToken(parser).kind != TokenKind::Word) {
        failWith(parser, afterIndex ? std::string("Expected field name after array element")
                                    : "Expected field name after '" + name + ".'");
        return false;
    }
    name += "." + trimmedText(currentToken(parser));
    advance(parser);
    return true;
}

}  // namespace

StmtPtr parseCallOrAssignment(StatementParser& sp) {
    Parser& parser = sp.cursor;
    const Token& first = currentToken(parser);
    if (isKeyword(first, "call")) {
        advance(parser);
        return parseCall(parser);
    }
    const bool withLet = isKeyword(first, "let");
    if (!withLet && !isReservedName(first.text) && !startsTargetSuffix(peekToken(parser, 1))) return parseCall(parser);

    if (withLet) {
        advance(parser);
        if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected variable after LET");
    } else if (!startsTargetSuffix(peekToken(parser, 1))) {
        return nullptr;  // a keyword standing where no statement of its own starts
    }
    std::string name = trimmedText(currentToken(parser));
    advance(parser);
    if (isReservedName(name)) return failWith(parser, "Cannot use reserved word as variable: " + name);

    ExprPtr index1, index2;
    if (currentToken(parser).kind == TokenKind::LParen) {
        // name() is always a call; name(args) is one only for a procedure already defined above.
        if (peekToken(parser, 1).kind == TokenKind::RParen) {
            advance(parser);
            advance(parser);
            return callOf(name);
        }
        if (isKnownProcedure(parser.interp, name)) {
            auto call = callOf(name);
            advance(parser);
            parseParenthesisedArguments(parser, *call);
            return call;
        }
        parseSubscripts(parser, index1, index2);
    }
    if (!parseFieldSuffix(parser, name, index1 != nullptr)) return nullptr;

    const Token& op = currentToken(parser);
    if (op.kind == TokenKind::IncDec) {
        auto stmt = std::make_unique<IncrementStmt>();
        stmt->isDecrement = op.text == "--";
        advance(parser);
        stmt->name = name;
        stmt->variableId = variableId(parser.interp.variables, name);
        stmt->index1 = std::move(index1);
        stmt->index2 = std::move(index2);
        return stmt;
    }
    if (op.kind != TokenKind::Equals && op.kind != TokenKind::CompoundAssign) {
        return failWith(parser, "Expected = in assignment");
    }
    auto stmt = std::make_unique<AssignStmt>();
    if (op.kind == TokenKind::CompoundAssign) stmt->op = op.text;
    advance(parser);
    stmt->name = name;
    stmt->variableId = variableId(parser.interp.variables, name);
    stmt->index1 = std::move(index1);
    stmt->index2 = std::move(index2);
    stmt->expr = parseExpression(parser);
    return stmt;
}

StmtPtr parseIncDec(StatementParser& sp) {
    Parser& parser = sp.cursor;
    auto stmt = std::make_unique<IncrementStmt>();
    stmt->isDecrement = isKeyword(currentToken(parser), "dec");
    advance(parser);
    if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected variable after INC/DEC");
    stmt->name = trimmedText(currentToken(parser));
    advance(parser);
    parseSubscripts(parser, stmt->index1, stmt->index2);
    // INC p.n and INC pts(i).n step a record field, as p.n++ does.
    if (!parseFieldSuffix(parser, stmt->name, stmt->index1 != nullptr)) return nullptr;
    stmt->variableId = variableId(parser.interp.variables, stmt->name);
    if (currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        stmt->amount = parseExpression(parser);
    }
    return stmt;
}

StmtPtr parseSwap(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<SwapStmt>();
    if (!parseSwapSide(parser, stmt->firstName, stmt->firstId, stmt->firstIndex)) {
        return failWith(parser, "Expected first variable/array in SWAP");
    }
    if (currentToken(parser).kind != TokenKind::Comma) return failWith(parser, "Expected comma in SWAP");
    advance(parser);
    if (!parseSwapSide(parser, stmt->secondName, stmt->secondId, stmt->secondIndex)) {
        return failWith(parser, "Expected second variable/array in SWAP");
    }
    return stmt;
}

// Reached only when "(" follows LEFT$, MID$ or RIGHT$.
StmtPtr parseSubstringAssign(StatementParser& sp) {
    Parser& parser = sp.cursor;
    auto stmt = std::make_unique<SubstringAssignStmt>();
    const Token& keyword = currentToken(parser);
    std::string upper = "LEFT$";
    if (isKeyword(keyword, "mid$")) {
        stmt->which = SubstringWhich::Mid;
        upper = "MID$";
    } else if (isKeyword(keyword, "right$")) {
        stmt->which = SubstringWhich::Right;
        upper = "RIGHT$";
    }
    advance(parser);
    advance(parser);
    if (currentToken(parser).kind != TokenKind::Word) {
        return failWith(parser, "Expected string variable in " + upper + " assignment");
    }
    stmt->name = trimmedText(currentToken(parser));
    stmt->variableId = variableId(parser.interp.variables, stmt->name);
    advance(parser);
    expectToken(parser, TokenKind::Comma);
    stmt->position = parseExpression(parser);
    if (stmt->which == SubstringWhich::Mid && currentToken(parser).kind == TokenKind::Comma) {
        advance(parser);
        stmt->length = parseExpression(parser);
    }
    expectToken(parser, TokenKind::RParen);
    if (currentToken(parser).kind != TokenKind::Equals) return failWith(parser, "Expected '=' after " + upper + "(...)");
    advance(parser);
    stmt->value = parseExpression(parser);
    return stmt;
}

}  // namespace tarnwick
