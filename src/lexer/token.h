// The token model: one lexical token (text and kind) and the token list the tokenizer produces.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The numbers are part of the language's behaviour: "Expected token: " messages print them.
enum class TokenKind : uint8_t {
    Word = 0,
    Number = 1,
    String = 2,
    Operator = 3,
    LParen = 4,
    RParen = 5,
    Comma = 6,
    Semicolon = 7,
    Colon = 8,
    Equals = 9,
    Newline = 10,
    Label = 11,
    EndOfInput = 12,
    LBrace = 13,
    RBrace = 14,
    CompoundAssign = 15,
    IncDec = 16,
    Hash = 17,
};

// A token's text: a view that also converts to a std::string wherever a copy is kept.
struct TokenText : std::string_view {
    // Empty, but never a null pointer, so that a copy of it never hands one on.
    TokenText() : std::string_view("") {}
    TokenText(std::string_view text) : std::string_view(text) {}
    operator std::string() const { return std::string(data(), size()); }
};

// 24 bytes and no allocation of its own: a script of a million lines holds several million tokens at once.
struct Token {
    // Points into text the token list owns, or into a fixed literal.
    TokenText text;
    TokenKind kind = TokenKind::EndOfInput;
    // The line of the tokenized text on which the token starts (from 1); syntax messages are placed by it. The
    // source size cap keeps it far below 2^31.
    int32_t line = 0;
};

struct TokenSource;

// The tokens of one text, in order, ending with exactly one EndOfInput token. Token texts point into text the list
// owns (the source, and the values of string literals that escapes changed), so a token stays valid while its list
// lives, also after the list is moved.
//
// A list from `tokenize` is scanned to its end at once and keeps every token. A list from `tokenizeOnDemand` is
// scanned a line at a time as it is read, and lets go of the tokens before a point its reader has passed for good,
// so that a script of a million lines never holds all of its tokens at once.
class TokenList {
public:
    TokenList();
    explicit TokenList(std::unique_ptr<TokenSource> source);
    ~TokenList();
    TokenList(TokenList&&) noexcept;
    TokenList& operator=(TokenList&&) noexcept;

    // The token at `index`, scanning on as far as needed; at or past the end, the last token (EndOfInput). Reading
    // scans but never changes what the list holds, so it counts as const.
    const Token& at(int64_t index) const;
    // On a list scanned on demand, lets go of the tokens before `index`, which are never read again; no effect on
    // a list from tokenize.
    void releaseBefore(int64_t index) const;

    // The number of lines of the text (its line ends plus one): a bound for the statements that start on a line
    // of their own, by which the parser sizes its list once.
    std::size_t lineCount() const;

    // The whole list, for a list from tokenize.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    const Token& operator[](std::size_t index) const;
    const Token& back() const { return (*this)[size() - 1]; }
    std::deque<Token>::const_iterator begin() const;
    std::deque<Token>::const_iterator end() const;

private:
    std::unique_ptr<TokenSource> source_;
};

// Turns the expanded source text into tokens; never fails on any input. The list keeps a copy of the text.
TokenList tokenize(std::string_view text);
// Takes the text over and scans it as the list is read (see TokenList).
TokenList tokenizeOnDemand(std::string text);

}  // namespace tarnwick
