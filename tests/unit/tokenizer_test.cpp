// Tests for the tokenizer: tables of source texts against compact token listings, and random byte strings
// checked against the invariants every token list must keep.
#include "lexer/token.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {
namespace {

// Bytes outside printable ASCII appear as \xHH so that NUL, CR, LF and high bytes stay visible in listings.
std::string visible(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 32 || c > 126) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Kinds whose text never varies are listed by that text alone (the fuzz test checks the text itself);
// the others carry a short prefix. The trailing EndOfInput is checked and left out.
std::string listing(const TokenList& tokens) {
    std::string out;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::EndOfInput) {
            if (i + 1 != tokens.size()) out += " <EndOfInput not last>";
            continue;
        }
        if (!out.empty()) out += ' ';
        switch (t.kind) {
            case TokenKind::Word: out += "w:" + visible(t.text); break;
            case TokenKind::Number: out += "n:" + visible(t.text); break;
            case TokenKind::String: out += "s\"" + visible(t.text) + "\""; break;
            case TokenKind::Operator: out += "op:" + visible(t.text); break;
            case TokenKind::Label: out += "L:" + visible(t.text); break;
            case TokenKind::CompoundAssign: out += "ca:" + visible(t.text); break;
            case TokenKind::IncDec: out += "id:" + visible(t.text); break;
            case TokenKind::Newline: out += "NL"; break;
            default: out += t.text; break;
        }
    }
    if (tokens.empty() || tokens.back().kind != TokenKind::EndOfInput) out += " <no EndOfInput>";
    return out;
}

struct Case {
    std::string source;
    std::string expected;
};

void checkTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(listing(tokenize(c.source)), c.expected) << "source: " << visible(c.source);
    }
}

TEST(TokenizerTest, EmptyTextGivesOnlyEndOfInput) {
    TokenList tokens = tokenize("");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].kind, TokenKind::EndOfInput);
    EXPECT_EQ(tokens[0].text, "");
}

TEST(TokenizerTest, StatementLineKindsAndTexts) {
    TokenList tokens = tokenize("x = 2 : PRINT x * 1.5\n");
    std::vector<TokenKind> kinds;
    for (const Token& t : tokens) kinds.push_back(t.kind);
    using K = TokenKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Word, K::Equals, K::Number, K::Colon, K::Word, K::Word, K::Operator,
                                     K::Number, K::Newline, K::EndOfInput}));
    EXPECT_EQ(tokens[8].text, "\\n");
    EXPECT_EQ(listing(tokens), "w:x = n:2 : w:PRINT w:x op:* n:1.5 NL");
}

TEST(TokenizerTest, WordsAndLabels) {
    checkTable({
        {"start:", "L:start:"},
        {"   \tstart: PRINT", "L:start: w:PRINT"},
        {"start :", "w:start :"},
        {"x = 1: y = 2", "w:x = n:1 : w:y = n:2"},
        {"a:\nb:", "L:a: NL L:b:"},
        {"a: b:", "L:a: w:b :"},
        {"name$: x", "L:name$: w:x"},
        {"a$b", "w:a$ w:b"},
        {"a$$", "w:a$ op:$"},
        {"_x1_y2 Z9", "w:_x1_y2 w:Z9"},
        {"rec.field", "w:rec op:. w:field"},
        {"x.5", "w:x n:.5"},
        {"&H1F", "op:& w:H1F"},
        {"9lives:", "n:9 w:lives :"},
        // Comments leave the line-start flag alone, so a label may follow them on the same line.
        {"/' c '/ top:", "L:top:"},
        {"'c\ntop:", "NL L:top:"},
        // Bytes above 127 are not letters.
        {"caf\xC3\xA9", "w:caf op:\\xC3 op:\\xA9"},
    });
}

TEST(TokenizerTest, Comments) {
    std::string plain = listing(tokenize("PRINT 1"));
    EXPECT_EQ(listing(tokenize("PRINT 1 ' note")), plain);
    EXPECT_EQ(listing(tokenize("PRINT 1 REM note")), plain);
    EXPECT_EQ(listing(tokenize("PRINT 1 rem")), plain);
    checkTable({
        {"Rem x = 1\ny", "NL w:y"},
        {"REM:label", ""},
        {"remark = 1", "w:remark = n:1"},
        {"rem$ = \"a\"", "w:rem$ = s\"a\""},
        {"x=1 'c\ny", "w:x = n:1 NL w:y"},
        {"' only a comment\n' and another\n", "NL NL"},
        {"a\n/' spans\nlines '/ b", "w:a NL NL w:b"},
        {"a /' x\ny '/\nb", "w:a NL NL w:b"},
        // Block comments do not nest, and the "'" of the opener cannot also close it.
        {"/' /' inner '/ x '/", "w:x"},
        {"/'/ still open", ""},
        {"/' never closed\nx", "NL"},
        {"'x\r\ny", "NL w:y"},
        {"a ' \"not a string\nb", "w:a NL w:b"},
    });
}

TEST(TokenizerTest, BlockCommentBetweenStatementsKeepsOneNewline) {
    TokenList tokens = tokenize("x = 1 /' one\ntwo '/ y = 2");
    EXPECT_EQ(listing(tokens), "w:x = n:1 NL w:y = n:2");
}

TEST(TokenizerTest, Numbers) {
    checkTable({
        {"12 3.25 .5 1e-3 2.5E+10", "n:12 n:3.25 n:.5 n:1e-3 n:2.5E+10"},
        {"4i 1.5j 3r 2.5r 1/3r 10/4R 2I 7J", "n:4i n:1.5j n:3r n:2.5r n:1/3r n:10/4R n:2I n:7J"},
        {"1e", "n:1e"},
        {"1E5", "n:1E5"},
        {"1e+", "n:1e+"},
        {"1.e5", "n:1.e5"},
        {"1e5e3", "n:1e5 w:e3"},
        {"1e5.5", "n:1e5 n:.5"},
        {"1e3i", "n:1e3i"},
        {"1ri", "n:1r w:i"},
        {"1.2.3", "n:1.2 n:.3"},
        {"1..2", "n:1. n:.2"},
        {"1/3", "n:1 op:/ n:3"},
        {"1/ 3r", "n:1 op:/ n:3r"},
        {"1/r", "n:1 op:/ w:r"},
        {"1.5/3r", "n:1.5 op:/ n:3r"},
        {"1e2/3r", "n:1e2 op:/ n:3r"},
        {"1/3/4r", "n:1 op:/ n:3/4r"},
        {"1/3x", "n:1 op:/ n:3 w:x"},
        {"12abc", "n:12 w:abc"},
        {"1e-", "n:1e-"},
        {"5-3", "n:5 op:- n:3"},
        {". 5", "op:. n:5"},
        {"1/=2", "n:1 ca:/= n:2"},
    });
}

TEST(TokenizerTest, Strings) {
    checkTable({
        {R"("hello")", R"(s"hello")"},
        {R"("")", R"(s"")"},
        {R"("a""b")", R"(s"a"b")"},
        {R"("""")", R"(s""")"},
        {R"("\x41\q\n\r\t\0")", R"(s"Aq\x0A\x0D\x09\x00")"},
        {R"("\"x\\")", R"(s""x\")"},
        {R"("\x4g-")", R"(s"\x04-")"},
        {R"("\xg4-")", R"(s"\x00-")"},
        {R"("\xfF")", R"(s"\xFF")"},
        // The two bytes after \x are consumed even when one of them is the closing quote.
        {R"("\x4")", R"(s"\x04")"},
        // Fewer than two bytes after the x: a plain x, and what follows is read normally.
        {R"("\x4)", R"(s"x4")"},
        {R"("\x)", R"(s"x")"},
        {R"("ab\)", R"(s"ab\")"},
        {"\"line1\nline2\" x", "s\"line1\\x0Aline2\" w:x"},
        {"\"tab\there\r\"", "s\"tab\\x09here\\x0D\""},
        {R"("open to the end)", R"(s"open to the end")"},
        {R"(PRINT "a";"b")", R"(w:PRINT s"a" ; s"b")"},
        {"\"\\\n\"", "s\"\\x0A\""},
    });
    // A NUL inside a string is kept (built from a sized buffer so the byte is part of the text).
    std::string withNul("\"a\0b\" c", 7);
    EXPECT_EQ(listing(tokenize(withNul)), "s\"a\\x00b\" w:c");
}

TEST(TokenizerTest, OperatorTable) {
    checkTable({
        {"( ) { } , ; : # =", "( ) { } , ; : # ="},
        {"a==b", "w:a = = w:b"},
        {"a+=1 a-=1 a*=1 a/=1 a\\=1 a^=1 a&=1",
         "w:a ca:+= n:1 w:a ca:-= n:1 w:a ca:*= n:1 w:a ca:/= n:1 w:a ca:\\= n:1 w:a ca:^= n:1 w:a ca:&= n:1"},
        {"i++", "w:i id:++"},
        {"x--1", "w:x id:-- n:1"},
        {"x+++1", "w:x id:++ op:+ n:1"},
        {"2**3 2*3", "n:2 op:** n:3 n:2 op:* n:3"},
        {"a<>b a!=b", "w:a op:<> w:b w:a op:<> w:b"},
        {"a<=b a>=b a<b a>b a><b", "w:a op:<= w:b w:a op:>= w:b w:a op:< w:b w:a op:> w:b w:a op:> op:< w:b"},
        {"+ - * / \\ ^ & % < > ! .", "op:+ op:- op:* op:/ op:\\ op:^ op:& op:% op:< op:> op:! op:."},
        {"? ~ | @ ` $ [ ]", "op:? op:~ op:| op:@ op:` op:$ op:[ op:]"},
        {"!\"hi\"", "s\"hi\""},
        {"x !", "w:x op:!"},
        {"\x7F\xFF", "op:\\x7F op:\\xFF"},
    });
    // A NUL byte outside strings is an ordinary single-byte operator.
    EXPECT_EQ(listing(tokenize(std::string("a\0b", 3))), "w:a op:\\x00 w:b");
    EXPECT_EQ(listing(tokenize(std::string("1\0", 2))), "n:1 op:\\x00");
}

// Mostly bytes that change the tokenizer's mode or extend a token, so random strings reach the odd paths.
constexpr std::string_view kInterestingBytes = "\"\\'/x0123456789abcdefAEFrRiIjJ.eE+-*=<>!:$_\n\r\t #&^%(){},;";

std::string randomSource(std::mt19937& rng) {
    std::uniform_int_distribution<int> length(0, 48);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> interesting(0, kInterestingBytes.size() - 1);
    std::string s;
    int n = length(rng);
    for (int i = 0; i < n; ++i) {
        int p = pick(rng);
        if (p < 70) {
            s += kInterestingBytes[interesting(rng)];
        } else if (p < 75) {
            s += '\0';
        } else if (p < 80) {
            s += static_cast<char>(0x80 + anyByte(rng) % 128);
        } else if (p < 85) {
            s += p % 2 ? "/'" : "'/";
        } else if (p < 88) {
            s += p % 2 ? "rem" : "REM ";
        } else {
            s += static_cast<char>(anyByte(rng));
        }
    }
    return s;
}

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameByte(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }

// A name as the tokenizer builds it: letter or "_", then letters, digits, "_", optionally one final "$".
bool isName(std::string_view t) {
    if (t.empty() || !isNameStart(t[0])) return false;
    std::size_t end = t.back() == '$' ? t.size() - 1 : t.size();
    for (std::size_t i = 1; i < end; ++i) {
        if (!isNameByte(t[i])) return false;
    }
    return true;
}

bool isLowerRem(std::string_view t) {
    return t.size() == 3 && (t[0] | 0x20) == 'r' && (t[1] | 0x20) == 'e' && (t[2] | 0x20) == 'm';
}

// Returns an empty string when the token keeps its kind's invariant, else a description of the fault.
std::string tokenFault(const Token& t) {
    auto fixed = [&](std::string_view expected) {
        return t.text == expected ? std::string() : "fixed-text kind with text '" + visible(t.text) + "'";
    };
    switch (t.kind) {
        case TokenKind::Word:
            if (!isName(t.text)) return "bad word '" + visible(t.text) + "'";
            if (isLowerRem(t.text)) return "REM kept as a word";
            return {};
        case TokenKind::Label: {
            std::string_view name(t.text);
            if (name.empty() || name.back() != ':') return "label without colon";
            name.remove_suffix(1);
            return isName(name) && !isLowerRem(name) ? std::string() : "bad label '" + visible(t.text) + "'";
        }
        case TokenKind::Number:
            if (t.text.empty()) return "empty number";
            if (!(t.text[0] >= '0' && t.text[0] <= '9') && t.text[0] != '.') return "number starts badly";
            return {};
        case TokenKind::String: return {};
        case TokenKind::Operator:
            if (t.text.size() == 1 || t.text == "**" || t.text == "<>" || t.text == "<=" || t.text == ">=") return {};
            return "bad operator '" + visible(t.text) + "'";
        case TokenKind::CompoundAssign:
            if (t.text.size() == 2 && t.text[1] == '=' &&
                std::string_view("+-*/\\^&").find(t.text[0]) != std::string_view::npos)
                return {};
            return "bad compound assignment '" + visible(t.text) + "'";
        case TokenKind::IncDec: return t.text == "++" || t.text == "--" ? std::string() : "bad inc/dec";
        case TokenKind::LParen: return fixed("(");
        case TokenKind::RParen: return fixed(")");
        case TokenKind::Comma: return fixed(",");
        case TokenKind::Semicolon: return fixed(";");
        case TokenKind::Colon: return fixed(":");
        case TokenKind::Equals: return fixed("=");
        case TokenKind::Newline: return fixed("\\n");
        case TokenKind::EndOfInput: return fixed("");
        case TokenKind::LBrace: return fixed("{");
        case TokenKind::RBrace: return fixed("}");
        case TokenKind::Hash: return fixed("#");
    }
    return "unknown kind";
}

// Each token records the line it starts on; a Newline token the line it ends.
TEST(TokenizerTest, TokensCarryTheLineTheyStartOn) {
    struct Case { std::string source, lines; };
    const Case cases[] = {
        {"", "1"},
        {"PRINT 1\nx = 2\n", "1 1 1 2 2 2 2 3"},
        {"PRINT \"a\nb\" ; 3\n", "1 1 2 2 2 3"},    // a string spanning lines: what follows is on line 2
        {"/' one\ntwo '/ x\n", "1 2 2 3"},            // block comment: its Newline, then x on line 2
        {"' note\n\nstart: y\n", "1 2 3 3 3 4"},
        {"a\r\nb", "1 1 2 2"},
    };
    for (const Case& c : cases) {
        std::string lines;
        for (const Token& token : tokenize(c.source)) lines += (lines.empty() ? "" : " ") + std::to_string(token.line);
        EXPECT_EQ(lines, c.lines) << visible(c.source);
    }
}

TEST(TokenizerTest, RandomBytesKeepTheTokenInvariants) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 20000; ++round) {
        std::string source = randomSource(rng);
        TokenList tokens = tokenize(source);
        ASSERT_FALSE(tokens.empty()) << visible(source);
        ASSERT_EQ(tokens.back().kind, TokenKind::EndOfInput) << visible(source);
        std::size_t newlines = 0;
        for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
            ASSERT_NE(tokens[i].kind, TokenKind::EndOfInput) << "early EndOfInput in " << visible(source);
            std::string fault = tokenFault(tokens[i]);
            ASSERT_EQ(fault, "") << "token " << i << " of " << visible(source);
            // Labels only ever open a line.
            if (tokens[i].kind == TokenKind::Label) {
                ASSERT_TRUE(i == 0 || tokens[i - 1].kind == TokenKind::Newline) << visible(source);
            }
            if (tokens[i].kind == TokenKind::Newline) ++newlines;
            ASSERT_LE(tokens[i].line, tokens[i + 1].line) << "lines run backwards in " << visible(source);
        }
        // Without a double quote there is no string, so every LF (in code or comment) is one Newline token.
        std::size_t lfs = 0;
        for (char c : source) lfs += c == '\n';
        ASSERT_EQ(tokens.back().line, static_cast<int64_t>(lfs) + 1) << visible(source);
        if (source.find('"') == std::string::npos) {
            ASSERT_EQ(newlines, lfs) << visible(source);
        } else {
            ASSERT_LE(newlines, lfs) << visible(source);
        }
    }
}

}  // namespace
}  // namespace tarnwick
