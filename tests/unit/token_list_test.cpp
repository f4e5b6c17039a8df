// Token lists scanned on demand: the same tokens as a list scanned at once, read in any order within what is
// held, and tokens let go of behind the reader without disturbing what follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/token.h"

namespace tarnwick {
namespace {

// Kind, line and text of every token, one per line.
std::string describe(const Token& token) {
    return std::to_string(static_cast<int>(token.kind)) + "@" + std::to_string(token.line) + ":" +
           std::string(token.text);
}

// Sources that cross the places where scanning pauses: line ends, strings and block comments that span lines,
// escapes, labels, a text without a final line end, and an empty text.
const std::vector<std::string> kSources = {
    "",
    "x = 1\ny = 2\n",
    "start: PRINT \"a\nb\" ; 3\nGOTO start",
    "/' one\ntwo '/ x = \"q\\x41\"\"z\"\n\n' note\nEND",
    "a!=b : c++ : d += 1/3r\r\nPRINT \"open to the end",
};

TEST(TokenListOnDemand, YieldsTheTokensOfAListScannedAtOnce) {
    for (const std::string& source : kSources) {
        const TokenList whole = tokenize(source);
        const TokenList onDemand = tokenizeOnDemand(source);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(describe(onDemand.at(static_cast<int64_t>(i))), describe(whole[i])) << source << " token " << i;
        }
        // Past the end, both read EndOfInput.
        EXPECT_EQ(onDemand.at(static_cast<int64_t>(whole.size()) + 5).kind, TokenKind::EndOfInput);
        EXPECT_EQ(onDemand.size(), whole.size());
    }
}

TEST(TokenListOnDemand, ReleasingKeepsEveryLaterToken) {
    const std::string source = kSources[2] + "\n" + kSources[3];
    const TokenList whole = tokenize(source);
    const TokenList onDemand = tokenizeOnDemand(source);
    const auto count = static_cast<int64_t>(whole.size());
    // Read a little ahead, let go of everything behind, and go on: what is read never changes.
    for (int64_t i = 0; i < count; ++i) {
        onDemand.at(i + 2);
        onDemand.releaseBefore(i);
        EXPECT_EQ(describe(onDemand.at(i)), describe(whole[static_cast<std::size_t>(i)])) << "token " << i;
    }
    // Letting go of everything keeps the last token, so reading at the end still finds EndOfInput.
    onDemand.releaseBefore(count + 10);
    EXPECT_EQ(onDemand.at(count + 10).kind, TokenKind::EndOfInput);
}

TEST(TokenListOnDemand, AListScannedAtOnceKeepsItsTokens) {
    const TokenList whole = tokenize(kSources[1]);
    const std::string first = describe(whole[0]);
    whole.releaseBefore(3);
    EXPECT_EQ(describe(whole[0]), first);
    EXPECT_EQ(whole.size(), 9u);
}

TEST(TokenListOnDemand, TokensStayValidWhenTheListMoves) {
    TokenList list = tokenizeOnDemand("PRINT \"a\"\"b\"\n");
    const Token& printWord = list.at(0);
    const std::string before = describe(printWord) + describe(list.at(1));
    TokenList moved = std::move(list);
    EXPECT_EQ(describe(printWord) + describe(moved.at(1)), before);
    EXPECT_EQ(std::string(moved.at(1).text), "a\"b");
}

}  // namespace
}  // namespace tarnwick
