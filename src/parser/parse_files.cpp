// Parse rules of the file channel statements: OPEN name FOR mode AS [#]channel; CLOSE [[#]n {, [#]n}];
// SEEK [#]channel, position; KILL path; NAME old AS new. The file forms of PRINT and INPUT are console rules.
#include <string>

#include "parser/expression_parser.h"
#include "parser/file_statements.h"
#include "parser/statement_rules.h"

namespace tarnwick {

namespace {

// A "#" before a channel is optional, so "#1" and "1" parse alike.
void skipHash(Parser& parser) {
    if (currentToken(parser).kind == TokenKind::Hash) advance(parser);
}

// Compared against lowered text, so any letter case of the five mode words is accepted.
bool isOpenMode(const std::string& word) {
    return word == "input" || word == "output" || word == "append" || word == "binary" || word == "random";
}

}  // namespace

StmtPtr parseOpen(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<OpenStmt>();
    stmt->fileName = parseExpression(parser);
    if (!acceptKeyword(parser, "for")) return failWith(parser, "Expected FOR in OPEN statement");
    const Token& modeWord = currentToken(parser);
    if (modeWord.kind != TokenKind::Word || !isOpenMode(lowerText(modeWord))) {
        return failWith(parser, "Expected INPUT, OUTPUT or APPEND after FOR");
    }
    // The mode is kept in lower case.
    stmt->mode = lowerText(modeWord);
    advance(parser);
    if (!acceptKeyword(parser, "as")) return failWith(parser, "Expected AS in OPEN statement");
    skipHash(parser);
    stmt->channel = parseExpression(parser);
    return stmt;
}

StmtPtr parseClose(StatementParser& sp) {
    Parser& parser = sp.cursor;
    advance(parser);
    auto stmt = std::make_unique<CloseStmt>();
    // CLOSE with nothing after it yields an empty channel list.
    if (atStatementEnd(parser)) return stmt;
    for (;;) {
        // The count is checked before each channel is parsed, so kMaxCloseChannels channels are
        // accepted and one more fails.
        if (stmt->channels.size() == kMaxCloseChannels) return failWith(parser, "Too many channels in CLOSE");
        skipHash(parser);
        stmt->channels.push_back(parseExpression(parser));
        // Each comma asks for another channel: "CLOSE #1, #2" yields two.
        if (currentToken(parser).kind != TokenKind::Comma) return stmt;
        advance(parser);
    }
}

StmtPtr parseSeekKillName(StatementParser& sp) {
    Parser& parser = sp.cursor;
    // The lowered keyword chooses the operation; any word other than SEEK or KILL is handled as
    // NAME.
    const std::string keyword = lowerText(currentToken(parser));
    advance(parser);
    auto stmt = std::make_unique<FileOpStmt>();
    if (keyword == "seek") {
        stmt->op = FileOp::Seek;
        // Only SEEK takes the optional "#", since its first operand is a channel; the first
        // operand of KILL and NAME is a path.
        skipHash(parser);
        stmt->first = parseExpression(parser);
        expectToken(parser, TokenKind::Comma);
        stmt->second = parseExpression(parser);
    } else if (keyword == "kill") {
        stmt->op = FileOp::Kill;
        stmt->first = parseExpression(parser);
    } else {
        stmt->op = FileOp::Name;
        stmt->first = parseExpression(parser);
        if (!acceptKeyword(parser, "as")) return failWith(parser, "Expected AS in NAME statement");
        stmt->second = parseExpression(parser);
    }
    return stmt;
}

}  // namespace tarnwick
