// The evaluator: expressions from source text to the value PRINT would show and the messages printed, the
// operator rules for plain, complex and rational operands, names, calls, and stopping the run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "console/recording_console.h"
#include "eval/evaluator.h"
#include "exec/interpreter.h"
#include "lexer/token.h"
#include "numeric/complex.h"
#include "parser/expression_parser.h"
#include "parser/parser.h"
#include "runtime/value_text.h"
#include "runtime/variable_store.h"

namespace tarnwick {
namespace {

// halted is true when the evaluation left programCounter at haltIndex, which is how stopping the
// run shows.
struct Evaluated {
    Value value;
    std::string shown;    // what PRINT shows
    std::string printed;  // the messages
    bool halted = false;
};

class EvaluatorTest : public ::testing::Test {
protected:
    // Attaching the console to the report here makes every message of each run land in the
    // recording.
    EvaluatorTest() { interp.report.console = &console; }

    std::unique_ptr<ExprNode> parse(const std::string& source) {
        tokens = tokenize(source);
        Parser parser(tokens, interp);
        auto tree = parseExpression(parser);
        // Any syntax error or leftover token fails the case, so each source must parse as one
        // whole expression.
        EXPECT_EQ(interp.syntaxErrorCount, 0) << source;
        EXPECT_EQ(currentToken(parser).kind, TokenKind::EndOfInput) << source;
        return tree;
    }

    Evaluated run(const std::string& source) {
        auto tree = parse(source);
        // Events are cleared after parsing and the program counter is reset before evaluating, so
        // printed and halted describe only this evaluation.
        console.events.clear();
        interp.programCounter = 0;
        Value value = evaluate(interp, tree.get());
        std::string shown = displayText(interp.report, value);
        return {std::move(value), shown, console.output(), interp.programCounter == haltIndex};
    }

    RecordingConsole console;
    Interpreter interp;
    TokenList tokens;
};

struct Case {
    const char* source;
    const char* shown;
    const char* printed;
};


TEST_F(EvaluatorTest, PlainArithmetic) {
    // -2 ^ 2 is -4 because ^ binds tighter than unary minus; 2 ^ 3 ^ 2 groups to the right as 2 ^
    // 9 = 512; / by zero gives 0 with no message; a string counts as 0 in arithmetic; and 0.1 +
    // 0.2 shows 0.3 rather than all seventeen digits.
    const Case cases[] = {
        {"1 + 2 * 3", "7", ""},
        {"-2 ^ 2", "-4", ""},
        {"2 ^ -1", "0.5", ""},
        {"2 ^ 3 ^ 2", "512", ""},
        {"7 / 2", "3.5", ""},
        {"5 / 0", "0", ""},
        {"\"abc\" - 1", "-1", ""},
        {"0.1 + 0.2", "0.3", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
        EXPECT_FALSE(e.halted) << c.source;
    }
}

TEST_F(EvaluatorTest, IntegerDivisionAndModRoundTiesToEvenAndSaturate) {
    const Case cases[] = {
        {"7 \\ 2", "3", ""},
        {"-7 \\ 2", "-3", ""},
        {"7 DIV -2", "-3", ""},
        {"-7 MOD 3", "-1", ""},
        {"7 MOD -3", "1", ""},
        {"7.5 \\ 1", "8", ""},
        {"6.5 \\ 1", "6", ""},
        {"2.5 MOD 10", "2", ""},
        {"-2.5 % 10", "-2", ""},
        {"1e300 \\ 1", "2147483647", ""},
        {"-1e300 \\ 1", "-2147483648", ""},
        {"-inf \\ -1", "2147483648", ""},
        {"nan \\ 1", "0", ""},
        {"inf MOD 7", "1", ""},
        {"5 \\ 0", "0", "Division by zero in \\\n"},
        {"5 \\ 0.4", "0", "Division by zero in \\\n"},
        {"5 MOD 0", "0", "Division by zero in MOD\n"},
        {"7/2r MOD 2", "0", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
        EXPECT_FALSE(e.halted) << c.source;
    }
}

TEST_F(EvaluatorTest, ComparisonsOfStringsAndNumbers) {
    // String equality is case-sensitive, TRUE equals 1, and every comparison involving nan is
    // false, nan = nan included.
    const Case cases[] = {
        {"\"a\" + \"b\"", "ab", ""},
        {"\"a\" & \"b\" & \"c\"", "abc", ""},
        {"\"abc\" < \"abd\"", "false", ""},
        {"\"b\" > \"a\"", "false", ""},
        {"\"b\" >= \"a\"", "true", ""},
        {"\"abc\" = \"abc\"", "true", ""},
        {"\"ABC\" = \"abc\"", "false", ""},
        {"\"ABC\" <> \"abc\"", "true", ""},
        {"5 = \"\"", "true", ""},
        {"0 = \"0\"", "false", ""},
        {"TRUE = 1", "true", ""},
        {"nan = nan", "false", ""},
        {"nan < 1 OR nan >= 1", "false", ""},
        {"1 < 2", "true", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
    }
}

TEST_F(EvaluatorTest, LogicalOperatorsAreBooleanWithTwoStringTruths) {
    // A blank-only string is false to NOT and AND but true to XOR, "" is false to all three, and
    // as operands a pure imaginary is false while nan is true.
    const Case cases[] = {
        {"1 AND 2", "true", ""},
        {"0 OR 0", "false", ""},
        {"NOT 0", "true", ""},
        {"NOT \" \"", "true", ""},
        {"\" \" AND 1", "false", ""},
        {"\" x \" AND 1", "true", ""},
        {"\" \" XOR 0", "true", ""},
        {"\"\" XOR 0", "false", ""},
        {"1 XOR 1", "false", ""},
        {"NOT 1i", "true", ""},
        {"NOT nan", "false", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_TRUE(e.value.isBoolean) << c.source;
    }
}

TEST_F(EvaluatorTest, TypeMismatchStopsTheRunButFinishesTheExpression) {
    // The faulty operation yields 0 and evaluation goes on, so ("a" + 1) + 5 is 5, while the run
    // is marked to stop.
    const Case cases[] = {
        {"\"a\" & 1", "0", "Type mismatch: '&' operator requires string operands\n"},
        {"\"a\" + 1", "0", "Type mismatch: cannot mix number and string with '+'\n"},
        {"(\"a\" + 1) + 5", "5", "Type mismatch: cannot mix number and string with '+'\n"},
        // No short-circuit: the right operand is evaluated even when the left decides.
        {"0 AND (1 & 2)", "false", "Type mismatch: '&' operator requires string operands\n"},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
        EXPECT_TRUE(e.halted) << c.source;
    }
}

TEST_F(EvaluatorTest, ComplexOperands) {
    // (3+4i)/(1+2i) is (3+4i)(1-2i)/5 = (11-2i)/5 = 2.2 - 0.4i; a string adds as 0; a result with
    // a zero imaginary part shows as a plain number; an imaginary part of 1e-13 still compares
    // equal to the real number, while 1e-11 does not; and a coefficient of 1 shows as a bare i.
    const Case cases[] = {
        {"(1+2i) * 2", "2 + 4i", ""},
        {"\"abc\" + 2i", "2i", ""},
        {"2i * 2i", "-4", ""},
        {"(3+4i) / (1+2i)", "2.2 - 0.4i", ""},
        {"(1+1i) / 0", "0", "Division by zero in complex arithmetic\n"},
        {"0 ^ (0 + 0i)", "1", ""},
        {"0i ^ 2", "0", ""},
        {"0i ^ -1", "0", ""},
        {"(0+1i) ^ 2", "-1", ""},
        {"-(1 - 2i)", "-1 + 2i", ""},
        {"1i = 1i", "true", ""},
        {"1 + 1e-13i = 1", "true", ""},
        {"1 + 1e-11i = 1", "false", ""},
        {"1 + 1e-11i <> 1", "true", ""},
        // Other operators apply the plain rules to the real parts.
        {"1i < 2", "true", ""},
        {"(5+1i) \\ 2", "2", ""},
        {"1/2r + 1i", "0.5 + i", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
    }
    // A difference whose imaginary part cancels stays flagged complex, with an imaginary part of
    // 0, and shows as 1.
    const Evaluated e = run("(1 + 2i) - 2i");
    EXPECT_TRUE(e.value.isComplex);
    EXPECT_EQ(e.value.imaginary, 0.0);
    EXPECT_EQ(e.shown, "1");
}

TEST_F(EvaluatorTest, ComplexProductUsesFusedMultiplyAdd) {
    // (a + i)(c + i) with a*c = 1 - 2^-60 exactly: only a fused a*c - 1 keeps the difference.
    const double a = 1.0 + std::ldexp(1.0, -30);
    const double c = 1.0 - std::ldexp(1.0, -30);
    // a*c rounded to a double is exactly 1, since 1 - 2^-60 lies nearer to 1 than to 1 - 2^-53, so
    // a separate multiply then subtract would give 0; the imaginary part, a*1 + 1*c, is a + c = 2
    // exactly.
    const ComplexParts z = complexMultiply({a, 1.0}, {c, 1.0});
    EXPECT_EQ(z.re, -std::ldexp(1.0, -60));
    EXPECT_EQ(z.im, a + c);
}

TEST_F(EvaluatorTest, RationalOperands) {
    // A plain number with an exact fraction joins rational arithmetic, as 0.25 gives 3/4; 1/3r
    // compares equal to the double 0.3333333333333333; a non-integer exponent gives a plain
    // result; and 9007199254740991 is 2^53 - 1, an odd number a double holds exactly, so (-1r)
    // raised to it stays -1.
    const Case cases[] = {
        {"1/2r + 1", "3/2", ""},
        {"1/3r + 1/6r", "1/2", ""},
        {"-6/3r", "-2", ""},
        {"1/2r + 0.25", "3/4", ""},
        {"1/3r = 0.3333333333333333", "true", ""},
        {"1/2r < 2/3r", "true", ""},
        {"1/2r = 0.5", "true", ""},
        {"1/2r <> 0.5", "false", ""},
        {"(2/3r) ^ 3", "8/27", ""},
        {"(2/3r) ^ -2", "9/4", ""},
        {"(2/3r) ^ 0.5", "0.816496580927726", ""},
        {"2 ^ 3r", "8", ""},
        {"0r ^ -1", "0", "Division by zero in negative rational power\n"},
        {"0r ^ 0", "1", ""},
        {"1/2r / 0r", "0", "Division by zero in rational arithmetic\n"},
        {"\"x\" * 1/2r", "0", ""},
        // The exponent reads as the double 2^63, which is even.
        {"(-1r) ^ 9223372036854775807", "1", ""},
        {"(-1r) ^ 9007199254740991", "-1", ""},
        {"1r ^ -1e300", "1", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
    }
    // (2/3r) ^ 0.5 leaves the rational type, while 3/3r * 1, equal to 1, keeps it.
    const Evaluated e = run("(2/3r) ^ 0.5");
    EXPECT_FALSE(e.value.isRational);
    EXPECT_TRUE(run("3/3r * 1").value.isRational);
}

TEST_F(EvaluatorTest, RationalResultsBeyond64BitsBecomePlainNumbersWithAMessage) {
    // The exact result has no 64-bit fraction: never a saturated or silently rounded fraction, but the plain
    // number of the exact value and one line saying so.
    const char* const overflow = "Overflow in rational arithmetic (beyond 64 bits): using the plain number\n";
    // Each overflowing case exceeds int64 (about 9.22e18): 2^64, the denominator 3e9 * 4e9 =
    // 1.2e19, 9e18 + 9e18 = 1.8e19, 3^100 and 4e9 * 3000000001. 1e19 as an operand is itself
    // beyond int64, so it has no 64-bit fraction.
    const Case cases[] = {
        {"2r ^ 64", "1.844674407370955e+19", overflow},
        {"(1/3000000000r) * (1/4000000000r)", "8.333333333333334e-20", overflow},
        {"(3/2r) ^ 100 > 1e17", "true", overflow},
        {"9000000000000000000r + 9000000000000000000r", "1.8e+19", overflow},
        {"(1/4000000000r) - (1/3000000001r)", "-8.333333322222222e-11", overflow},
        // A plain operand with no fraction at all leaves the whole operation to the plain rules.
        {"1/2r + inf", "inf", ""},
        {"1/2r * nan", "nan", ""},
        {"1/2r = nan", "false", ""},
        {"1/2r + 1e19", "1e+19", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
    }
    EXPECT_FALSE(run("2r ^ 64").value.isRational);
}

TEST_F(EvaluatorTest, NamesConstantsAndVariables) {
    // Constant names match in any letter case, and unassigned numeric and string variables read as
    // 0 and "".
    const Case cases[] = {
        {"PI", "3.141592653589793", ""},
        {"Pi", "3.141592653589793", ""},
        {"tau", "6.283185307179586", ""},
        {"EULER", "2.718281828459045", ""},
        {"Epsilon", "2.220446049250313e-16", ""},
        {"NULL", "0", ""},
        {"inf", "inf", ""},
        {"-INF", "-inf", ""},
        {"NaN", "nan", ""},
        {"neverAssigned", "0", ""},
        {"never$", "", ""},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
    }
    // The nan constant has a clear sign bit, so it is not a negative nan.
    EXPECT_FALSE(std::signbit(run("nan").value.number));

    // The name is resolved once; later evaluations still see the variable's current value.
    auto tree = parse("x * 2 + X");
    storeNumber(interp.variables, variableId(interp.variables, "x"), 5);
    EXPECT_EQ(evaluate(interp, tree.get()).number, 10);
    storeNumber(interp.variables, variableId(interp.variables, "x"), 7);
    storeNumber(interp.variables, variableId(interp.variables, "X"), 1);
    EXPECT_EQ(evaluate(interp, tree.get()).number, 15);
    // A rational stored through storeValue is read back still rational, so r + 1/6r stays exact.
    storeValue(interp.variables, interp.report, variableId(interp.variables, "r"), Value::fromRational(1, 3));
    EXPECT_EQ(run("r + 1/6r").shown, "1/2");
}

TEST_F(EvaluatorTest, BuiltinNamesReadTheirFunctions) {
    // DATE$ is ten characters with a '-' at index 2 and TIME$ is eight; RND stays in [0, 1) over
    // twenty draws.
    const Evaluated date = run("DATE$");
    EXPECT_TRUE(date.value.isString());
    EXPECT_EQ(date.value.text.size(), 10u);
    EXPECT_EQ(date.value.text[2], '-');
    EXPECT_EQ(run("Time$").value.text.size(), 8u);
    EXPECT_TRUE(run("timer > 0").value.number != 0);
    for (int i = 0; i < 20; ++i) {
        const double r = run("RND").value.number;
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    // Assigning these names has no visible effect.
    storeText(interp.variables, variableId(interp.variables, "time$"), "nope");
    // The built-in name wins over the variable stored under the same name.
    EXPECT_NE(run("time$").value.text, "nope");
}

TEST_F(EvaluatorTest, Calls) {
    // An empty argument list is accepted; an unknown name's message shows it in lower case with
    // the dot kept, and the argument messages come before it.
    const Case cases[] = {
        {"LEN()", "0", ""},
        {"len(\"abc\")", "3", ""},
        {"ABS(-2) + Abs(1)", "3", ""},
        {"nosuch(1)", "0", "Unknown function or array: nosuch\n"},
        {"p(2).X", "0", "Unknown function or array: p.x\n"},
        // The first arguments are evaluated before the name is looked at.
        {"nosuch(1 \\ 0, 2 MOD 0)", "0", "Division by zero in \\\nDivision by zero in MOD\nUnknown function or array: nosuch\n"},
    };
    for (const Case& c : cases) {
        const Evaluated e = run(c.source);
        EXPECT_EQ(e.shown, c.shown) << c.source;
        EXPECT_EQ(e.printed, c.printed) << c.source;
    }
}

TEST_F(EvaluatorTest, TruthOfConditionsAndAbsentExpressions) {
    // No tree at all evaluates to the number 0 and counts as false.
    EXPECT_EQ(evaluate(interp, nullptr).number, 0.0);
    EXPECT_TRUE(evaluate(interp, nullptr).isNumber);
    EXPECT_FALSE(isTrue(interp, nullptr));
    const struct {
        const char* source;
        bool truth;
    } cases[] = {
        {"\" \"", true}, {"\"\"", false}, {"1i", false}, {"1 + 1i", true},
        {"0.5", true},   {"0r", false},   {"nan", true}, {"FALSE", false},
    };
    // A pure imaginary is false but 1 + 1i is true, nan is true and 0r is false.
    for (const auto& c : cases) {
        auto tree = parse(c.source);
        EXPECT_EQ(isTrue(interp, tree.get()), c.truth) << c.source;
    }
    // A primary that failed to parse stands for 0.
    EXPECT_EQ(displayText(interp.report, evaluate(interp, parse("2 * 3").get())), "6");
}

TEST_F(EvaluatorTest, LongChainBelowTheNestingLimit) {
    // 991 ones joined by 990 '+' operators are evaluated without reaching the nesting limit.
    std::string source = "1";
    for (int i = 0; i < 990; ++i) source += "+1";
    EXPECT_EQ(run(source).shown, "991");
}

}  // namespace
}  // namespace tarnwick
