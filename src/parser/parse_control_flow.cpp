// Parse rules of the structured statements: IF (block and single-line forms), ELSEIF, FOR and FOR ... IN, NEXT,
// WHILE, DO and LOOP, SELECT CASE and CASE, BREAK / CONTINUE / CYCLE and EXIT FOR / WHILE / DO.
#include <string>

#include "exec/interpreter.h"
#include "parser/expression_parser.h"
#include "parser/statement_rules.h"
#include "runtime/reporter.h"
#include "runtime/reserved_names.h"

namespace tarnwick {

namespace {

// After THEN (and after ELSE) a line number, or a name that is neither a keyword nor a known procedure and ends
// the part, is a jump target rather than a statement. After THEN the part may also end at the word ELSE.
bool atJumpTarget(const Parser& parser, bool elseMayFollow) {
    const Token& token = currentToken(parser);
    if (token.kind == TokenKind::Number) return true;
    // Reserved words and names of known procedures are parsed as statements, so "IF x THEN PRINT"
    // prints and "IF x THEN MySub" calls rather than jumps.
    if (token.kind != TokenKind::Word || isReservedName(token.text) || isKnownProcedure(parser.interp, token.text)) {
        return false;
    }
    // The name must be the whole part, so "IF x THEN done" jumps while "IF x THEN y = 1" does not,
    // because the token after y is Equals; with elseMayFollow, "THEN done ELSE ..." also jumps.
    const Token& next = peekToken(parser, 1);
    return next.kind == TokenKind::Colon || next.kind == TokenKind::Newline || next.kind == TokenKind::EndOfInput ||
           (elseMayFollow && isKeyword(next, "else"));
}

// A THEN or ELSE part: statements separated by ":". Statements that fail are dropped without being counted
// (their own messages are printed); statements beyond the 32nd are parsed and dropped.
std::unique_ptr<BlockStmt> parseInlineBlock(StatementParser& sp) {
    Parser& parser = sp.cursor;
    // Past the nesting limit the message is printed and counted once, and the rest of the line is
    // skipped so its tokens are not parsed as fresh statements; the nullptr makes parseIf return
    // nullptr without a second message.
    if (sp.inlineDepth >= kMaxInlineNesting) {
        printSyntaxMessage(parser, "Syntax error: single-line IF nested too deeply");
        countSyntaxError(parser.interp);
        while (currentToken(parser).kind != TokenKind::Newline && currentToken(parser).kind != TokenKind::EndOfInput) {
            advance(parser);
        }
        return nullptr;
    }
    // The depth is raised for the whole loop so that a single-line IF inside this part sees the
    // deeper level; there is no return inside the loop, so the decrement below always balances it.
    ++sp.inlineDepth;
    auto block = std::make_unique<BlockStmt>();
    for (;;) {
        StmtPtr stmt = parseStatementAt(sp);
        if (stmt && block->statements.size() < kMaxBlockStatements) block->statements.push_back(std::move(stmt));
        // The part ends at the first token after a statement that is not ":", so ELSE, a newline
        // or the end of input all end it; a colon is consumed before the next statement is parsed.
        if (currentToken(parser).kind != TokenKind::Colon) break;
        advance(parser);
    }
    --sp.inlineDepth;
    return block;
}

// Used only for an ELSE target, which becomes a Goto statement in elsePart; a THEN target is
// stored in the IF's own label instead.
std::unique_ptr<JumpStmt> jumpToCurrentToken(Parser& parser) {
    auto jump = std::make_unique<JumpStmt>(StmtKind::Goto);
    jump->label = trimmedText(currentToken(parser));
    advance(parser);
    return jump;
}

// The operator after CASE IS, or "" when there is none. "==" arrives as two Equals tokens and means "=".
std::string caseRelation(Parser& parser) {
    const Token& token = currentToken(parser);
    // "IS = 5" and "IS == 5" both yield "=": the second Equals, when present, is consumed here.
    if (token.kind == TokenKind::Equals) {
        advance(parser);
        if (currentToken(parser).kind == TokenKind::Equals) advance(parser);
        return "=";
    }
    if (token.kind != TokenKind::Operator) return "";
    // Operator tokens are matched by exact text, so a single "==" operator token also maps to "=".
    for (std::string_view op : {"=", "==", "<>", "<", ">", "<=", ">="}) {
        if (token.text == op) {
            advance(parser);
            return op == "==" ? "=" : std::string(op);
        }
    }
    // Nothing is consumed on this path, so parseCase can report the error at the offending token.
    return "";
}

}  // namespace

StmtPtr parseIf(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<IfStmt>();
    stmt->condition = parseExpression(parser);
    if (!acceptKeyword(parser, "then")) return failWith(parser, "Expected THEN after IF");

    const TokenKind afterThen = currentToken(parser).kind;
    // With nothing after THEN this is a block IF: the statement carries neither thenPart nor
    // label, and its body is the following lines, closed by END IF.
    if (afterThen == TokenKind::Newline || afterThen == TokenKind::EndOfInput) return stmt;  // block IF

    // elseMayFollow is true here so that "IF x THEN lbl ELSE ..." still treats lbl as a target.
    if (atJumpTarget(parser, true)) {
        stmt->label = trimmedText(currentToken(parser));
        advance(parser);
    } else {
        stmt->thenPart = parseInlineBlock(sp);
        // A null part comes only from the nesting guard, which has already printed its message.
        if (!stmt->thenPart) return nullptr;
    }
    if (acceptKeyword(parser, "else")) {
        // After ELSE nothing may follow the part, so only a target that ends it counts.
        if (atJumpTarget(parser, false)) {
            stmt->elsePart = jumpToCurrentToken(parser);
        } else {
            stmt->elsePart = parseInlineBlock(sp);
            if (!stmt->elsePart) return nullptr;
        }
    }
    return stmt;
}

StmtPtr parseElseIf(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<ElseIfStmt>();
    stmt->condition = parseExpression(parser);
    // Only the condition is parsed; the branch body is on the following lines, as with a block IF.
    if (!acceptKeyword(parser, "then")) return failWith(parser, "Expected THEN after ELSEIF");
    return stmt;
}

StmtPtr parseFor(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected variable after FOR");
    const std::string variable = trimmedText(currentToken(parser));
    advance(parser);

    // The "FOR v IN arr" form takes an optional empty "()" after the array name.
    if (acceptKeyword(parser, "in")) {
        if (currentToken(parser).kind != TokenKind::Word) return failWith(parser, "Expected array name after IN");
        auto stmt = std::make_unique<ForInStmt>();
        stmt->variable = variable;
        stmt->variableId = variableId(parser.interp.variables, variable);
        stmt->arrayName = trimmedText(currentToken(parser));
        advance(parser);
        if (currentToken(parser).kind == TokenKind::LParen) {
            advance(parser);
            expectToken(parser, TokenKind::RParen);
        }
        return stmt;
    }

    auto stmt = std::make_unique<ForStmt>();
    stmt->variable = variable;
    stmt->variableId = variableId(parser.interp.variables, variable);
    expectToken(parser, TokenKind::Equals);
    stmt->start = parseExpression(parser);
    if (!acceptKeyword(parser, "to")) return failWith(parser, "Expected TO");
    stmt->limit = parseExpression(parser);
    // Without STEP the step is the literal 1, so "FOR i = 1 TO 10" counts up by one.
    stmt->step = acceptKeyword(parser, "step") ? parseExpression(parser) : numberLiteral(1.0);
    return stmt;
}

// The variable after NEXT is skipped, not checked: NEXT closes the innermost open FOR whatever it names.
StmtPtr parseNext(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    const Token& token = currentToken(parser);
    // ELSE is not skipped, so in "IF x THEN NEXT ELSE ..." it stays for parseIf to see.
    if (token.kind == TokenKind::Word && !isKeyword(token, "else")) advance(parser);
    return std::make_unique<PlainStmt>(StmtKind::Next);
}

StmtPtr parseWhile(StatementParser& sp) {
    advance(sp.cursor);
    auto stmt = std::make_unique<WhileStmt>();
    stmt->condition = parseExpression(sp.cursor);
    return stmt;
}

StmtPtr parseDoOrLoop(StatementParser& sp, StmtKind kind) {
    Parser& parser = sp.cursor;
    advance(parser);
    LoopTest test = LoopTest::None;
    // DO and LOOP share one grammar: an optional WHILE or UNTIL test, with a condition parsed only
    // when a test is present, so with no test the condition stays null.
    if (acceptKeyword(parser, "while")) test = LoopTest::While;
    else if (acceptKeyword(parser, "until")) test = LoopTest::Until;
    ExprPtr condition = test == LoopTest::None ? nullptr : parseExpression(parser);
    if (kind == StmtKind::Do) {
        auto stmt = std::make_unique<DoStmt>();
        stmt->test = test;
        stmt->condition = std::move(condition);
        return stmt;
    }
    auto stmt = std::make_unique<LoopStmt>();
    stmt->test = test;
    stmt->condition = std::move(condition);
    return stmt;
}

StmtPtr parseSelectCase(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    // The second token is taken as CASE without being checked.
    advance(parser);
    auto stmt = std::make_unique<SelectCaseStmt>();
    stmt->selector = parseExpression(parser);
    return stmt;
}

StmtPtr parseCase(StatementParser& sp) {
    constexpr std::size_t kMaxCaseItems = 16;
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<CaseStmt>();
    // CASE ELSE has no items and ends the statement at once.
    if (acceptKeyword(parser, "else")) {
        stmt->isElse = true;
        return stmt;
    }
    for (;;) {
        CaseItem item;
        // Each item is IS with an operator, a range "a TO b", or a single value; "CASE 1 TO 5, IS
        // > 10, 7" yields three items.
        if (acceptKeyword(parser, "is")) {
            item.form = CaseForm::Is;
            item.relation = caseRelation(parser);
            if (item.relation.empty()) return failWith(parser, "Expected relational operator after CASE IS");
            item.first = parseExpression(parser);
        } else {
            item.first = parseExpression(parser);
            if (acceptKeyword(parser, "to")) {
                item.form = CaseForm::Range;
                item.second = parseExpression(parser);
            }
        }
        // Items past the 16th are parsed, so the token stream stays in step, but are not stored.
        if (stmt->items.size() < kMaxCaseItems) stmt->items.push_back(std::move(item));
        if (currentToken(parser).kind != TokenKind::Comma) break;
        advance(parser);
    }
    return stmt;
}

StmtPtr parseLevel(StatementParser& sp, StmtKind kind) {
    advance(sp.cursor);
    auto stmt = std::make_unique<LevelStmt>(kind);
    stmt->level = optionalOperand(sp.cursor);
    return stmt;
}

StmtPtr parseExit(StatementParser& sp) {
    Parser& parser = sp.cursor;
    // The word after EXIT is peeked, not consumed; EXIT FOR, EXIT WHILE and EXIT DO consume both
    // words and become a Break with no level operand.
    const Token& what = peekToken(parser, 1);
    if (isKeyword(what, "for") || isKeyword(what, "while") || isKeyword(what, "do")) {
        advance(parser);
        advance(parser);
        return std::make_unique<LevelStmt>(StmtKind::Break);
    }
    // The procedure forms are handed over with EXIT still current; any other word returns null
    // with nothing consumed and no message.
    if (isKeyword(what, "sub") || isKeyword(what, "function")) return parseExitProcedure(sp);
    return nullptr;
}

}  // namespace tarnwick
