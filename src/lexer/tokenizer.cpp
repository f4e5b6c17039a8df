// The tokenizer: one pass over the expanded source text that turns every byte into a token or skips it.
// It never reports an error; REM is the only keyword it knows.
#include "lexer/token.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

namespace tarnwick {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters count: bytes above 127 are never part of a name.
bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isWordByte(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

int hexDigitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isRemKeyword(std::string_view word) {
    return word.size() == 3 && (word[0] | 0x20) == 'r' && (word[1] | 0x20) == 'e' && (word[2] | 0x20) == 'm';
}

enum class Mode { Normal, LineComment, BlockComment };

struct Scanner {
    std::string_view text;
    std::size_t pos = 0;
    Mode mode = Mode::Normal;
    // Labels are recognised only while no token but Newline has been appended on the current line.
    bool lineStart = true;
    TokenList tokens;
    // Where the token being scanned began, and the line count up to `countedTo`: each token records the
    // line it starts on, found by counting line ends from the previous token's start onwards.
    std::size_t tokenStart = 0;
    std::size_t countedTo = 0;
    int64_t line = 1;

    // The byte at pos + k, or NUL past the end. No rule outside strings treats NUL specially, so only the
    // string scanner and the main loop need has() to tell a real NUL from the end.
    char at(std::size_t k) const { return pos + k < text.size() ? text[pos + k] : '\0'; }
    bool has(std::size_t k) const { return pos + k < text.size(); }

    int64_t lineAt(std::size_t position) {
        line += std::count(text.begin() + static_cast<std::ptrdiff_t>(countedTo),
                           text.begin() + static_cast<std::ptrdiff_t>(position), '\n');
        countedTo = position;
        return line;
    }
    void append(std::string tokenText, TokenKind kind) {
        tokens.push_back(Token{std::move(tokenText), kind, lineAt(tokenStart)});
        lineStart = kind == TokenKind::Newline;
    }
    // A Newline token belongs to the line it ends.
    void appendNewline() {
        tokenStart = pos;
        append("\\n", TokenKind::Newline);
    }
};

// The text after the opening quote up to the closing quote (or the end of the text), with escapes applied.
void scanString(Scanner& s) {
    std::string value;
    ++s.pos;  // opening quote
    while (s.has(0)) {
        char c = s.at(0);
        if (c == '"') {
            if (s.at(1) == '"') {
                value += '"';
                s.pos += 2;
                continue;
            }
            ++s.pos;
            s.append(std::move(value), TokenKind::String);
            return;
        }
        if (c != '\\' || !s.has(1)) {
            value += c;
            ++s.pos;
            continue;
        }
        char e = s.at(1);
        s.pos += 2;
        switch (e) {
            case 'n': value += '\n'; break;
            case 'r': value += '\r'; break;
            case 't': value += '\t'; break;
            case '0': value += '\0'; break;
            case 'x': {
                // The escape always spans two bytes after the x when they exist, even if they are not hex
                // digits; reading stops at the first non-digit, so "\x4g" is byte 4 and "\xg4" is byte 0.
                if (!s.has(1)) {
                    value += 'x';
                    break;
                }
                int byte = 0;
                int high = hexDigitValue(s.at(0));
                if (high >= 0) {
                    byte = high;
                    int low = hexDigitValue(s.at(1));
                    if (low >= 0) byte = high * 16 + low;
                }
                value += static_cast<char>(byte);
                s.pos += 2;
                break;
            }
            default: value += e; break;  // covers \" and \\ as well as any other byte standing for itself
        }
    }
    // Still open at the end of the text: the string simply ends there.
    s.append(std::move(value), TokenKind::String);
}

// True when the "/" at pos + k starts the denominator of a rational literal such as 1/3r.
bool rationalSlashAt(const Scanner& s, std::size_t k) {
    std::size_t i = k + 1;
    if (!isDigit(s.at(i))) return false;
    while (isDigit(s.at(i))) ++i;
    char suffix = s.at(i);
    return suffix == 'r' || suffix == 'R';
}

void scanNumber(Scanner& s) {
    std::size_t start = s.pos;
    std::size_t i = 0;
    bool dot = false, exponent = false, slash = false;
    for (;;) {
        char c = s.at(i);
        if (isDigit(c)) {
            ++i;
        } else if (c == '.' && !dot && !exponent && !slash) {
            dot = true;
            ++i;
        } else if ((c == 'e' || c == 'E') && !exponent && !slash) {
            // The exponent letter is part of the number even with no digits after it ("1e").
            exponent = true;
            ++i;
            if (s.at(i) == '+' || s.at(i) == '-') ++i;
        } else if (c == '/' && !dot && !exponent && !slash && rationalSlashAt(s, i)) {
            slash = true;
            ++i;
        } else {
            if (c == 'r' || c == 'R' || c == 'i' || c == 'I' || c == 'j' || c == 'J') ++i;
            break;
        }
    }
    s.append(std::string(s.text.substr(start, i)), TokenKind::Number);
    s.pos += i;
}

void scanWord(Scanner& s) {
    std::size_t start = s.pos;
    std::size_t i = 1;
    while (isWordByte(s.at(i))) ++i;
    if (s.at(i) == '$') ++i;
    std::string_view word = s.text.substr(start, i);
    s.pos += i;
    if (isRemKeyword(word)) {
        s.mode = Mode::LineComment;
        return;
    }
    if (s.lineStart && s.at(0) == ':') {
        ++s.pos;
        std::string label(word);
        label += ':';
        s.append(std::move(label), TokenKind::Label);
        return;
    }
    s.append(std::string(word), TokenKind::Word);
}

void appendSingle(Scanner& s, TokenKind kind) {
    s.append(std::string(1, s.at(0)), kind);
    ++s.pos;
}

void appendPair(Scanner& s, std::string pairText, TokenKind kind) {
    s.append(std::move(pairText), kind);
    s.pos += 2;
}

void scanOperator(Scanner& s) {
    char c = s.at(0);
    // At the end of the text n reads as NUL, which no two-byte form below matches.
    char n = s.at(1);
    switch (c) {
        case '(': appendSingle(s, TokenKind::LParen); return;
        case ')': appendSingle(s, TokenKind::RParen); return;
        case '{': appendSingle(s, TokenKind::LBrace); return;
        case '}': appendSingle(s, TokenKind::RBrace); return;
        case ',': appendSingle(s, TokenKind::Comma); return;
        case ';': appendSingle(s, TokenKind::Semicolon); return;
        case ':': appendSingle(s, TokenKind::Colon); return;
        case '#': appendSingle(s, TokenKind::Hash); return;
        case '=': appendSingle(s, TokenKind::Equals); return;
        case '+':
        case '-':
            if (n == c) return appendPair(s, std::string(2, c), TokenKind::IncDec);
            if (n == '=') return appendPair(s, std::string{c, '='}, TokenKind::CompoundAssign);
            break;
        case '*':
            if (n == '*') return appendPair(s, "**", TokenKind::Operator);
            if (n == '=') return appendPair(s, "*=", TokenKind::CompoundAssign);
            break;
        case '/':
        case '\\':
        case '^':
        case '&':
            if (n == '=') return appendPair(s, std::string{c, '='}, TokenKind::CompoundAssign);
            break;
        case '<':
            if (n == '>' || n == '=') return appendPair(s, std::string{c, n}, TokenKind::Operator);
            break;
        case '>':
            if (n == '=') return appendPair(s, ">=", TokenKind::Operator);
            break;
        case '!':
            if (n == '=') return appendPair(s, "<>", TokenKind::Operator);
            if (n == '"') {
                // Dropped: the string read next is appended in its place and ends the line start itself.
                ++s.pos;
                return;
            }
            break;
        default: break;
    }
    appendSingle(s, TokenKind::Operator);
}

void scanNormal(Scanner& s) {
    char c = s.at(0);
    s.tokenStart = s.pos;
    if (c == '\r' || c == ' ' || c == '\t') {
        ++s.pos;
    } else if (c == '\n') {
        s.appendNewline();
        ++s.pos;
    } else if (c == '/' && s.at(1) == '\'') {
        s.mode = Mode::BlockComment;
        s.pos += 2;
    } else if (c == '\'') {
        s.mode = Mode::LineComment;
        ++s.pos;
    } else if (c == '"') {
        scanString(s);
    } else if (isDigit(c) || (c == '.' && isDigit(s.at(1)))) {
        scanNumber(s);
    } else if (isLetter(c) || c == '_') {
        scanWord(s);
    } else {
        scanOperator(s);
    }
}

}  // namespace

TokenList tokenize(std::string_view text) {
    Scanner s;
    s.text = text;
    // Typical scripts average a few bytes per token; the vector's doubling covers denser text.
    s.tokens.reserve(text.size() / 4 + 16);
    while (s.has(0)) {
        char c = s.at(0);
        switch (s.mode) {
            case Mode::Normal: scanNormal(s); break;
            case Mode::LineComment:
                if (c == '\n') {
                    s.appendNewline();
                    s.mode = Mode::Normal;
                }
                ++s.pos;
                break;
            case Mode::BlockComment:
                if (c == '\n') {
                    s.appendNewline();
                    ++s.pos;
                } else if (c == '\'' && s.at(1) == '/') {
                    s.mode = Mode::Normal;
                    s.pos += 2;
                } else {
                    ++s.pos;
                }
                break;
        }
    }
    s.tokens.push_back(Token{std::string(), TokenKind::EndOfInput, s.lineAt(text.size())});
    return std::move(s.tokens);
}

}  // namespace tarnwick
