// The expression parser: precedence and normalised operators shown as printed trees, calls and their
// argument rules, literals, the messages and how they are counted, and the nesting limit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/recording_console.h"
#include "exec/interpreter.h"
#include "lexer/token.h"
#include "parser/expr_node.h"
#include "parser/expression_parser.h"
#include "parser/parser.h"

namespace tarnwick {
namespace {

struct Parsed {
    std::string tree;
    std::string printed;
    int64_t errors = 0;
    std::string next;  // text of the token the cursor was left on
    TokenKind nextKind = TokenKind::EndOfInput;
};

// Each call builds its own console and interpreter, so messages and error counts never carry over
// from one case to the next. The whole source is tokenized but only one expression is parsed.
// Input need not be used up: the token the parser stopped on is recorded so tests can check what
// it left for the caller.
Parsed parse(const std::string& source) {
    RecordingConsole console;
    Interpreter interp;
    // Points the interpreter's report at the recording console, so every message the parser prints
    // ends up in `printed` for exact comparison.
    interp.report.console = &console;
    const TokenList tokens = tokenize(source);
    Parser parser(tokens, interp);
    std::unique_ptr<ExprNode> tree = parseExpression(parser);
    // Read after parsing, while `tokens` is still alive; its text is copied into the result before
    // `tokens` goes away.
    const Token& next = currentToken(parser);
    return {printTree(tree.get()), console.output(), interp.syntaxErrorCount, next.text, next.kind};
}

// Pairs a source expression with its expected tree, printed in prefix form with operators
// lower-cased.
struct TreeCase {
    const char* source;
    const char* tree;
};

// Shows that `^` is right-associative and binds tighter than unary minus. For example, "-2 ^ 2"
// becomes (- 0 (^ 2 2)), so it negates 4. Unary minus is written as a subtraction from 0, and
// unary plus leaves no node. Each spelling is reduced to one operator: ** to ^, % and MOD to mod,
// Div to \, == to = and != to <>. `&` sits between arithmetic and comparison. NOT sits below
// comparison and above AND, and AND binds tighter than XOR, which binds tighter than OR.
TEST(ExpressionParser, PrecedenceAndNormalisedOperators) {
    const TreeCase cases[] = {
        {"1 + 2 * 3", "(+ 1 (* 2 3))"},
        {"(1 + 2) * 3", "(* (+ 1 2) 3)"},
        {"8 / 2 / 2", "(/ (/ 8 2) 2)"},
        {"a - b - c", "(- (- a b) c)"},
        {"2 ^ 3 ^ 2", "(^ 2 (^ 3 2))"},
        {"-2 ^ 2", "(- 0 (^ 2 2))"},
        {"2 ^ -1", "(^ 2 (- 0 1))"},
        {"2 ** 3", "(^ 2 3)"},
        {"a * -b", "(* a (- 0 b))"},
        {"- - 5", "(- 0 (- 0 5))"},
        {"+ + 5", "5"},
        {"a MOD b", "(mod a b)"},
        {"a % b", "(mod a b)"},
        {"a Div b", "(\\ a b)"},
        {"a \\ b * c", "(* (\\ a b) c)"},
        {"NOT a = b", "(not (= a b))"},
        {"not NOT x", "(not (not x))"},
        {"a OR b AND c", "(or a (and b c))"},
        {"a XOR b OR c", "(or (xor a b) c)"},
        {"a AND b XOR c", "(xor (and a b) c)"},
        {"NOT a AND b", "(and (not a) b)"},
        {"x == 1", "(= x 1)"},
        {"x = 1", "(= x 1)"},
        {"x != 1", "(<> x 1)"},
        {"x <= y + 1", "(<= x (+ y 1))"},
        {"a = b & c", "(= a (& b c))"},
        {"a & b + c", "(& a (+ b c))"},
        {"TRUE Or false", "(or true false)"},
        {"\"a b\" & s$", "(& \"a b\" s$)"},
        {"1.5e3 + .5", "(+ 1500 0.5)"},
    };
    // Each case must also print nothing, count no error and use up all of its input.
    for (const TreeCase& c : cases) {
        const Parsed p = parse(c.source);
        EXPECT_EQ(p.tree, c.tree) << c.source;
        EXPECT_EQ(p.printed, "") << c.source;
        EXPECT_EQ(p.errors, 0) << c.source;
        EXPECT_EQ(p.nextKind, TokenKind::EndOfInput) << c.source;
    }
}

// Comparisons do not chain. The parser stops at the second `<` without a message and leaves it as
// the next token.
TEST(ExpressionParser, OneComparisonPerExpression) {
    const Parsed p = parse("a < b < c");
    EXPECT_EQ(p.tree, "(< a b)");
    EXPECT_EQ(p.next, "<");
    EXPECT_EQ(p.errors, 0);
}

// Call names are lower-cased, while a bare `name()` argument becomes the name as a string in its
// own case. `#1` is just 1, and a field after an indexed call joins the call name (p.x). An `r`
// suffix gives a reduced fraction: 4/2r gives 2/1r, 6/4R gives 3/2r and 2.5r gives 5/2r. Without
// the suffix, 1/3 is a division.
TEST(ExpressionParser, CallsFieldsAndLiterals) {
    const TreeCase cases[] = {
        {"f()", "(call f)"},
        {"F(1, x)", "(call f 1 x)"},
        {"SUM(arr())", "(call sum \"arr\")"},
        {"MIN(Data(), 3)", "(call min \"Data\" 3)"},
        {"EOF(#1)", "(call eof 1)"},
        {"rec.Name", "rec.Name"},
        {"P(2).X", "(call p.x 2)"},
        {"f(g(1), (2))", "(call f (call g 1) 2)"},
        {"3i", "3i"},
        {"2.5J", "2.5i"},
        {"1e3i", "1000i"},
        {"1/3r", "1/3r"},
        {"4/2r", "2/1r"},
        {"0/5r", "0/1r"},
        {"6/4R", "3/2r"},
        {"2.5r", "5/2r"},
        {"3r", "3/1r"},
        {"1e2r", "100/1r"},
        {"1/3", "(/ 1 3)"},
    };
    for (const TreeCase& c : cases) {
        const Parsed p = parse(c.source);
        EXPECT_EQ(p.tree, c.tree) << c.source;
        EXPECT_EQ(p.printed, "") << c.source;
        EXPECT_EQ(p.errors, 0) << c.source;
    }
}

// Numerators such as 99999999999999999999 and 1e19 lie beyond the signed 64-bit range. The
// expected trees are plain double values: 99999999999999999999/3 prints as 33333333333333331968.
TEST(ExpressionParser, RationalLiteralsNoFractionHoldsBecomePlainNumbers) {
    // Never a saturated fraction: the plain number, with a message that is not a syntax error.
    const TreeCase cases[] = {
        {"99999999999999999999r", "1e+20"},
        {"99999999999999999999/3r", "33333333333333331968"},
        {"1e300r", "1e+300"},
        {"1e19r", "1e+19"},
    };
    // The message is printed once per case, and the error count stays at zero.
    for (const TreeCase& c : cases) {
        const Parsed p = parse(c.source);
        EXPECT_EQ(p.tree, c.tree) << c.source;
        EXPECT_EQ(p.printed, "Rational number out of range (not finite or beyond 64 bits): using the plain number\n")
            << c.source;
        EXPECT_EQ(p.errors, 0) << c.source;
    }
}

// A name or an array element takes at most one field. The second '.' stays as the next token.
TEST(ExpressionParser, OnlyOneFieldAccess) {
    Parsed p = parse("a.b.c");
    EXPECT_EQ(p.tree, "a.b");
    EXPECT_EQ(p.next, ".");
    p = parse("p(1).x.y");
    EXPECT_EQ(p.tree, "(call p.x 1)");
    EXPECT_EQ(p.next, ".");
}

// Reserving first avoids repeated growth when tests build pieces hundreds of thousands of times. A
// count of 0 gives an empty string.
std::string repeated(const std::string& piece, int count) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The marker "n" numbers the arguments 1..count, and any other text is repeated as it is. For
// example, arguments(3, "n") gives "1, 2, 3".
std::string arguments(int count, const std::string& each) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += ", ";
        text += each == "n" ? std::to_string(i) : each;
    }
    return text;
}

// A call keeps at most 16 arguments. With 17 arguments, the 17th is never parsed, so the
// closing-parenthesis check meets the token '17' and reports it once. The message shows the
// expected kind by its number.
TEST(ExpressionParser, SixteenArgumentsAreKept) {
    Parsed p = parse("f(" + arguments(16, "n") + ")");
    EXPECT_EQ(p.tree, "(call f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)");
    EXPECT_EQ(p.errors, 0);

    // The 17th expression is not parsed: the ")" check reports it.
    p = parse("f(" + arguments(17, "n") + ")");
    EXPECT_EQ(p.tree, "(call f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16)");
    EXPECT_EQ(p.printed, "Expected token:  5 (got '17')\n");
    EXPECT_EQ(p.errors, 1);

    // Bare name() arguments beyond 16 are dropped silently.
    p = parse("f(" + arguments(20, "a()") + ")");
    // Extra `a()` arguments leave no trace in the tree or the output, yet all the input is still
    // used up.
    EXPECT_EQ(p.tree, "(call f" + repeated(" \"a\"", 16) + ")");
    EXPECT_EQ(p.printed, "");
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.nextKind, TokenKind::EndOfInput);

    // Thousands of arguments give one clear error.
    p = parse("f(" + arguments(5000, "n") + ")");
    // With 5000 arguments there is still one message and one count, not one for each extra
    // argument.
    EXPECT_EQ(p.printed, "Expected token:  5 (got '17')\n");
    EXPECT_EQ(p.errors, 1);
}

struct ErrorCase {
    const char* source;
    const char* tree;
    const char* printed;
    int64_t errors;
};

// A missing operand prints as `_`. In "f(1,)" the stray ')' is used up by the first error, so the
// closing check then meets end of input, shown as ''. The last three messages are printed without
// adding to the count.
TEST(ExpressionParser, MessagesAndTheirCounting) {
    const ErrorCase cases[] = {
        {")", "_", "Unexpected token in expression: ')'\n", 1},
        {"1 +", "(+ 1 _)", "Unexpected token in expression: ''\n", 1},
        {"(1 + 2", "(+ 1 2)", "Expected token:  5 (got '')\n", 1},
        {"f(1", "(call f 1)", "Expected token:  5 (got '')\n", 1},
        {"f(1,)", "(call f 1 _)", "Unexpected token in expression: ')'\nExpected token:  5 (got '')\n", 2},
        // Printed but not counted: such a program still runs.
        {"rec.", "_", "Expected field name after '.'\n", 0},
        {"p(1).", "(call p 1)", "Expected field name after array element\n", 0},
        {"1/0r", "0/1r", "Division by zero in rational number (denominator = 0)\n", 0},
    };
    for (const ErrorCase& c : cases) {
        const Parsed p = parse(c.source);
        EXPECT_EQ(p.tree, c.tree) << c.source;
        EXPECT_EQ(p.printed, c.printed) << c.source;
        EXPECT_EQ(p.errors, c.errors) << c.source;
    }
}

// The depth comes from parentheses, nested right operands, unary minus and plus, NOT, the
// right-associative ^ and nested calls. The trailing " : y" checks recovery: the skip must stop at
// the colon rather than eat the next statement.
TEST(ExpressionParser, DeepNestingIsOneCountedError) {
    const std::string sources[] = {
        repeated("(", 100000) + "1" + repeated(")", 100000),
        "1" + repeated("+(1", 200000) + repeated(")", 200000),
        repeated("- ", 100000) + "1",
        repeated("+ ", 100000) + "1",
        repeated("NOT ", 5000) + "x",
        "2" + repeated("^2", 5000),
        repeated("f(", 5000) + "1" + repeated(")", 5000),
    };
    for (const std::string& source : sources) {
        const Parsed p = parse(source + " : y");
        // Only the first 20 characters of the source are shown, to keep failure messages short.
        EXPECT_EQ(p.tree, "_") << source.substr(0, 20);
        EXPECT_EQ(p.printed, "Expression too deeply nested\n") << source.substr(0, 20);
        EXPECT_EQ(p.errors, 1) << source.substr(0, 20);
        // The rest of the statement is skipped; the next one can still be parsed.
        EXPECT_EQ(p.nextKind, TokenKind::Colon) << source.substr(0, 20);
    }
}

// A depth of 900 parentheses is still accepted. The 900-link `+` chain nests to the left, so its
// printed tree opens with repeated (+.
TEST(ExpressionParser, NestingBelowTheLimitParses) {
    Parsed p = parse(repeated("(", 900) + "x" + repeated(")", 900));
    EXPECT_EQ(p.tree, "x");
    EXPECT_EQ(p.errors, 0);
    p = parse("1" + repeated("+1", 900));
    EXPECT_EQ(p.errors, 0);
    EXPECT_EQ(p.tree.substr(0, 8), "(+ (+ (+");
}

// A left-associative chain is not nesting: it parses (and prints) at any length, in every operator family.
TEST(ExpressionParser, FlatChainsHaveNoLengthLimit) {
    // Each link is appended to "1", and treeStart is the exact tree for three links.
    const struct { std::string link; const char* treeStart; } cases[] = {
        {"+1", "(+ (+ (+ 1 1) 1) 1)"}, {"*x", "(* (* (* 1 x) x) x)"}, {"&s$", "(& (& (& 1 s$) s$) s$)"},
        {" AND y", "(and (and (and 1 y) y) y)"}, {" OR y", "(or (or (or 1 y) y) y)"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse("1" + repeated(c.link, 200000));
        EXPECT_EQ(p.errors, 0) << c.link;
        EXPECT_EQ(p.printed, "") << c.link;
        // Four characters, such as "(+ (", are enough to show that the 200000-link tree nests to
        // the left and could still be printed.
        EXPECT_EQ(p.tree.substr(0, 4), std::string(c.treeStart).substr(0, 4)) << c.link;
        EXPECT_EQ(parse("1" + repeated(c.link, 3)).tree, c.treeStart) << c.link;
    }
}

// Builds a left spine 300001 levels deep, with 600001 nodes. The test has no check beyond reaching
// SUCCEED, so it passes only if releasing the root finishes.
TEST(ExpressionTree, FreeingADegenerateTreeDoesNotRecurse) {
    auto root = std::make_unique<ExprNode>(ExprKind::NumberLiteral);
    for (int i = 0; i < 300000; ++i) {
        auto node = std::make_unique<ExprNode>(ExprKind::BinaryOp);
        node->left = std::move(root);
        node->right = std::make_unique<ExprNode>(ExprKind::NumberLiteral);
        root = std::move(node);
    }
    root.reset();
    SUCCEED();
}

// A negative position reads as the first token, and peeking past the end gives EndOfInput.
// acceptKeyword ignores case and moves forward only on a match. expectToken returns the token and
// moves forward even on a mismatch; the printed kind for RParen is 5 and for Comma is 6.
TEST(ParserCursor, ClampsExpectsAndAcceptsKeywords) {
    RecordingConsole console;
    Interpreter interp;
    interp.report.console = &console;
    const TokenList tokens = tokenize("IF x");
    Parser parser(tokens, interp);
    parser.position = -3;
    EXPECT_EQ(currentToken(parser).text, "IF");
    EXPECT_EQ(peekToken(parser, 10).kind, TokenKind::EndOfInput);
    parser.position = 0;
    EXPECT_FALSE(acceptKeyword(parser, "then"));
    EXPECT_EQ(parser.position, 0);
    EXPECT_TRUE(acceptKeyword(parser, "if"));
    EXPECT_EQ(expectToken(parser, TokenKind::Word).text, "x");
    EXPECT_EQ(console.output(), "");
    // A mismatch still advances, and reading past the end keeps giving EndOfInput.
    EXPECT_EQ(expectToken(parser, TokenKind::RParen).kind, TokenKind::EndOfInput);
    EXPECT_EQ(expectToken(parser, TokenKind::Comma).kind, TokenKind::EndOfInput);
    EXPECT_EQ(console.output(), "Expected token:  5 (got '')\nExpected token:  6 (got '')\n");
    EXPECT_EQ(interp.syntaxErrorCount, 2);
}

// The count stops at 65535: a further call leaves it unchanged.
TEST(ParserCursor, SyntaxErrorCountStopsAt65535) {
    Interpreter interp;
    interp.syntaxErrorCount = 65534;
    countSyntaxError(interp);
    EXPECT_EQ(interp.syntaxErrorCount, 65535);
    countSyntaxError(interp);
    EXPECT_EQ(interp.syntaxErrorCount, 65535);
}

}  // namespace
}  // namespace tarnwick
