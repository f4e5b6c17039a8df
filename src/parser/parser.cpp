// The parser cursor: clamped token access, expected tokens, keywords and the syntax-error counter.
#include "parser/parser.h"

#include <string>

#include "exec/interpreter.h"
#include "runtime/reporter.h"

namespace tarnwick {

namespace {

// The parsers stop counting here so that the count always fits the message that reports it.
constexpr int64_t kMaxSyntaxErrors = 65535;

// Only space and tab count as blanks here, so other whitespace left in a token's text makes the
// keyword comparison fail.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Folds only 'A' to 'Z'; every other byte, including non-ASCII ones, must match exactly in
// isKeyword.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const Token& peekToken(const Parser& parser, int64_t offset) {
    // A negative sum is read as index 0; for example, offset -1 at position 0 reads the first
    // token.
    const int64_t index = parser.position + offset;
    return parser.tokens.at(index < 0 ? 0 : index);
}

void countSyntaxError(Interpreter& interp) {
    // Once the count reaches 65535, further errors are still reported but no longer counted.
    if (interp.syntaxErrorCount < kMaxSyntaxErrors) ++interp.syntaxErrorCount;
}

void printSyntaxMessage(Interpreter& interp, int64_t line, std::string_view message) {
    // Without a placeOfLine function the message is printed bare; with one, its text for the line
    // is put in front of the message.
    if (!interp.placeOfLine) {
        printLine(interp.report, message);
        return;
    }
    printLine(interp.report, interp.placeOfLine(line) + std::string(message));
}

void printSyntaxMessage(Parser& parser, std::string_view message) {
    printSyntaxMessage(parser.interp, currentToken(parser).line, message);
}

const Token& expectToken(Parser& parser, TokenKind kind) {
    const Token& token = currentToken(parser);
    if (token.kind != kind) {
        std::string line = "Expected token: ";
        // The expected kind is printed as its numeric enum value, not as a name.
        line += integerPrintForm(static_cast<int64_t>(kind));
        line += " (got '";
        line += token.text;
        line += "')";
        printSyntaxMessage(parser, line);
        countSyntaxError(parser.interp);
    }
    // Advancing on a mismatch too means a caller that keeps going still makes progress past the
    // bad token.
    advance(parser);
    return token;
}

bool isKeyword(const Token& token, std::string_view word) {
    if (token.kind != TokenKind::Word) return false;
    std::string_view text = token.text;
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    // A length mismatch after trimming rejects early; for example, " End " matches "end", but
    // "ENDIF" does not.
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != lowerAscii(word[i])) return false;
    }
    return true;
}

bool acceptKeyword(Parser& parser, std::string_view word) {
    if (!isKeyword(currentToken(parser), word)) return false;
    advance(parser);
    return true;
}

}  // namespace tarnwick
