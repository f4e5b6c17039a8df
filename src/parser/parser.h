// The token cursor shared by expression and statement parsing, with the helpers both use to expect tokens,
// accept keywords and count syntax errors.
#pragma once

#include <cstdint>
#include <string_view>

#include "lexer/token.h"

namespace tarnwick {

struct Interpreter;

struct Parser {
    const TokenList& tokens;  // not owned; ends with EndOfInput
    int64_t position = 0;
    Interpreter& interp;  // where messages go and syntax errors are counted
    // Expression nesting in progress, and whether the current expression has already hit the nesting limit.
    int expressionDepth = 0;
    bool expressionTooDeep = false;

    Parser(const TokenList& t, Interpreter& i) : tokens(t), interp(i) {}
};

// The token at position + offset, clamped: before the start reads token 0, at or past the end reads the
// last token (EndOfInput), so a parser that runs past the end keeps seeing EndOfInput.
const Token& peekToken(const Parser& parser, int64_t offset = 0);
inline const Token& currentToken(const Parser& parser) { return peekToken(parser, 0); }
inline void advance(Parser& parser) { ++parser.position; }

// Adds one to syntaxErrorCount unless it has reached 65535.
void countSyntaxError(Interpreter& interp);

// Prints a syntax message about a line of the tokenized text, or about the token at the cursor. While a
// script is only checked, the message starts with the file and line that the text line came from.
void printSyntaxMessage(Interpreter& interp, int64_t line, std::string_view message);
void printSyntaxMessage(Parser& parser, std::string_view message);

// Prints "Expected token:  N (got 'text')" and counts an error when the current token is not of `kind`;
// advances past the examined token in every case and returns it.
const Token& expectToken(Parser& parser, TokenKind kind);

// True (and advances) when the current token is the Word `word`, compared trimmed and case-insensitively.
bool acceptKeyword(Parser& parser, std::string_view word);

// Whether a token is the Word `word`, compared trimmed and case-insensitively.
bool isKeyword(const Token& token, std::string_view word);

}  // namespace tarnwick
