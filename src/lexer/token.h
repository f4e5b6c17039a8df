// The token model: one lexical token (text and kind) and the token list the tokenizer produces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The numbers are part of the language's behaviour: "Expected token: " messages print them.
enum class TokenKind : int64_t {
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

struct Token {
    std::string text;
    TokenKind kind;
    // The line of the tokenized text on which the token starts (from 1); syntax messages are placed by it.
    int64_t line = 0;
};

// Always ends with exactly one EndOfInput token.
using TokenList = std::vector<Token>;

// Turns the expanded source text into tokens; never fails on any input.
TokenList tokenize(std::string_view text);

}  // namespace tarnwick
