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
    std::deque<Token>* tokens = nullptr;
    // Where the token being scanned began, and the line count up to `countedTo`: each token records the
    // line it starts on, found by counting line ends from the previous token's start onwards.
    std::size_t tokenStart = 0;
    std::size_t countedTo = 0;
    int64_t line = 1;
    // Where string values that escapes changed are kept.
    std::deque<std::string>* literals = nullptr;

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
    // `tokenText` lies in the source, in the list's literals or in a fixed literal.
    void append(std::string_view tokenText, TokenKind kind) {
        tokens->push_back(Token{tokenText, kind, static_cast<int32_t>(lineAt(tokenStart))});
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
    ++s.pos;  // opening quote
    // Most literals hold no escape and no doubled quote: their value is then the source text itself.
    const std::size_t start = s.pos;
    std::size_t end = start;
    while (end < s.text.size() && s.text[end] != '"' && s.text[end] != '\\') ++end;
    const bool closed = end < s.text.size() && s.text[end] == '"';
    if (end == s.text.size() || (closed && !(end + 1 < s.text.size() && s.text[end + 1] == '"'))) {
        s.pos = closed ? end + 1 : end;
        s.append(s.text.substr(start, end - start), TokenKind::String);
        return;
    }
    std::string value(s.text.substr(start, end - start));
    s.pos = end;
    while (s.has(0)) {
        char c = s.at(0);
        if (c == '"') {
            if (s.at(1) == '"') {
                value += '"';
                s.pos += 2;
                continue;
            }
            ++s.pos;
            s.append(s.literals->emplace_back(std::move(value)), TokenKind::String);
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
    s.append(s.literals->emplace_back(std::move(value)), TokenKind::String);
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
    s.append(s.text.substr(start, i), TokenKind::Number);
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
        s.append(s.text.substr(start, i + 1), TokenKind::Label);  // the word and its colon
        return;
    }
    s.append(word, TokenKind::Word);
}

void appendSingle(Scanner& s, TokenKind kind) {
    s.append(s.text.substr(s.pos, 1), kind);
    ++s.pos;
}

// The two bytes as written.
void appendPair(Scanner& s, TokenKind kind) {
    s.append(s.text.substr(s.pos, 2), kind);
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
            if (n == c) return appendPair(s, TokenKind::IncDec);
            if (n == '=') return appendPair(s, TokenKind::CompoundAssign);
            break;
        case '*':
            if (n == '*') return appendPair(s, TokenKind::Operator);
            if (n == '=') return appendPair(s, TokenKind::CompoundAssign);
            break;
        case '/':
        case '\\':
        case '^':
        case '&':
            if (n == '=') return appendPair(s, TokenKind::CompoundAssign);
            break;
        case '<':
            if (n == '>' || n == '=') return appendPair(s, TokenKind::Operator);
            break;
        case '>':
            if (n == '=') return appendPair(s, TokenKind::Operator);
            break;
        case '!':
            if (n == '=') {
                // "!=" is the operator "<>" in every respect, its text included.
                s.append("<>", TokenKind::Operator);
                s.pos += 2;
                return;
            }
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

// Scans one byte, or one token in normal mode.
void scanStep(Scanner& s) {
    const char c = s.at(0);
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

}  // namespace

// The text, the tokens scanned from it and not yet let go of, and the scanner's place. It lives on the heap, so
// the views and pointers into it survive moves of its list.
struct TokenSource {
    std::string text;
    // A deque never moves its elements, so views into the values stay valid as more are added.
    std::deque<std::string> literals;
    std::deque<Token> tokens;
    int64_t released = 0;  // tokens let go of before tokens.front()
    bool onDemand = false;
    bool finished = false;
    Scanner scanner;

    explicit TokenSource(std::string source, bool scanOnDemand) : text(std::move(source)), onDemand(scanOnDemand) {
        scanner.text = text;
        scanner.tokens = &tokens;
        scanner.literals = &literals;
    }

    // Scans up to the end of the next line that yields a token, or to the end of the text.
    void scanLine() {
        const std::size_t before = tokens.size();
        while (scanner.has(0)) {
            scanStep(scanner);
            if (tokens.size() != before && tokens.back().kind == TokenKind::Newline) return;
        }
        scanner.tokenStart = text.size();
        scanner.append("", TokenKind::EndOfInput);
        finished = true;
    }
};

namespace {

TokenList tokenizeText(std::string text, bool onDemand) {
    auto source = std::make_unique<TokenSource>(std::move(text), onDemand);
    if (!onDemand) {
        while (!source->finished) source->scanLine();
    }
    return TokenList(std::move(source));
}

}  // namespace

TokenList::TokenList() = default;
TokenList::TokenList(std::unique_ptr<TokenSource> source) : source_(std::move(source)) {}
TokenList::~TokenList() = default;
TokenList::TokenList(TokenList&&) noexcept = default;
TokenList& TokenList::operator=(TokenList&&) noexcept = default;

const Token& TokenList::at(int64_t index) const {
    static const Token endOfInput{};
    if (!source_) return endOfInput;
    TokenSource& source = *source_;
    while (!source.finished && index - source.released >= static_cast<int64_t>(source.tokens.size())) {
        source.scanLine();
    }
    const int64_t held = index - source.released;
    if (held < 0) return source.tokens.front();
    if (held >= static_cast<int64_t>(source.tokens.size())) return source.tokens.back();
    return source.tokens[static_cast<std::size_t>(held)];
}

void TokenList::releaseBefore(int64_t index) const {
    if (!source_ || !source_->onDemand) return;
    TokenSource& source = *source_;
    // The last token held stays, so that reading at the end still finds EndOfInput.
    while (source.released < index && source.tokens.size() > 1) {
        source.tokens.pop_front();
        ++source.released;
    }
}

std::size_t TokenList::lineCount() const {
    if (!source_) return 0;
    return static_cast<std::size_t>(std::count(source_->text.begin(), source_->text.end(), '\n')) + 1;
}

std::size_t TokenList::size() const {
    return source_ ? static_cast<std::size_t>(source_->released) + source_->tokens.size() : 0;
}

const Token& TokenList::operator[](std::size_t index) const { return at(static_cast<int64_t>(index)); }

namespace {

const std::deque<Token> noTokens;

}  // namespace

std::deque<Token>::const_iterator TokenList::begin() const {
    return source_ ? source_->tokens.cbegin() : noTokens.cbegin();
}

std::deque<Token>::const_iterator TokenList::end() const { return source_ ? source_->tokens.cend() : noTokens.cend(); }

TokenList tokenize(std::string_view text) { return tokenizeText(std::string(text), false); }

TokenList tokenizeOnDemand(std::string text) { return tokenizeText(std::move(text), true); }

}  // namespace tarnwick
