// The numeric, time, random, choice and keyboard built-ins, called through their table the way the
// evaluator calls them: the first three arguments pre-evaluated, the argument nodes alongside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "compiler/expr_compiler.h"
#include "console/recording_console.h"
#include "eval/builtins.h"
#include "eval/random.h"
#include "exec/interpreter.h"
#include "parser/expr_node.h"

namespace tarnwick {
namespace {

// These serve both as arguments and as expected results. expectSameNumber compares NaN by
// classification rather than by equality.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// An argument as a script would write it: a number or a string literal.
struct Arg {
    // Every constructor is implicit, so brace lists such as {3.14159, 2} or {"x", -1} become
    // argument vectors directly.
    Arg(double n) : value(Value::fromNumber(n)) {}
    Arg(int n) : value(Value::fromNumber(n)) {}  // keeps a literal 0 from reading as a null string
    Arg(const char* s) : value(Value::fromText(s)) {}
    // Lets a test pass a complex, rational or boolean value unchanged.
    Arg(Value v) : value(std::move(v)) {}
    Value value;
};

// The interpreter's report is pointed at the recording console in the constructor. Without that,
// messages printed by the built-ins would not reach console.events for comparison.
struct NumericFunctions : ::testing::Test {
    RecordingConsole console;
    Interpreter interp;

    NumericFunctions() { interp.report.console = &console; }

    // Finds the entry by a linear scan over the table. It then builds a CallOrIndex node with one
    // literal child per argument, compiles it, and invokes the function with a CallContext that
    // carries the compiled code's first call site and the argument count.
    Value call(std::string_view name, const std::vector<Arg>& args) {
        const BuiltinEntry* entry = nullptr;
        for (const BuiltinEntry& e : numericBuiltins())
            if (e.name == name) entry = &e;
        // An unknown name fails the test but still returns a default Value, so a case loop can
        // carry on with its remaining cases.
        if (entry == nullptr) {
            ADD_FAILURE() << "no numeric built-in " << name;
            return Value{};
        }
        ExprNode node(ExprKind::CallOrIndex);
        node.name = std::string(name);
        for (const Arg& a : args) {
            // Each literal node takes only the value's text and number. The node kind follows
            // isString, so a number and a string literal are told apart the way a script's source
            // would tell them.
            auto literal = std::make_unique<ExprNode>(a.value.isString() ? ExprKind::StringLiteral
                                                                         : ExprKind::NumberLiteral);
            literal->text = a.value.text;
            literal->number = a.value.number;
            node.args.push_back(std::move(literal));
        }
        const auto code = compileExpression(interp, &node);
        CallContext context{interp, code->sites.front(), *code, {nullptr, nullptr, nullptr}, static_cast<int>(args.size())};
        // Only the first three values are pre-evaluated, as in the evaluator, while the count
        // keeps the full number. For example, min(5, 4, 3, 2, 1) fills arg[0..2] with 5, 4 and 3
        // but passes a count of 5, so the rest must be read from the argument nodes.
        for (size_t i = 0; i < args.size() && i < 3; ++i) context.arg[i] = &args[i].value;
        return entry->function(context);
    }
};

// Equal as the script sees it: NaN matches NaN, and 0 and -0 differ (PRINT shows "-0").
void expectSameNumber(double expected, double actual, const std::string& what) {
    // NaN never compares equal to itself, so a NaN expectation is checked by classification alone.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
        return;
    }
    EXPECT_EQ(expected, actual) << what;
    // EXPECT_EQ treats 0 and -0 as equal, so signbit tells them apart. For example, int(-0.0) must
    // give +0.
    EXPECT_EQ(std::signbit(expected), std::signbit(actual)) << what << " sign of zero";
}

struct NumberCase {
    const char* name;
    std::vector<Arg> args;
    double expected;
    // Holds the exact console text expected, with a newline ending each message.
    const char* output;  // the message lines printed, "" for none
};

void runCases(NumericFunctions& t, const std::vector<NumberCase>& cases) {
    for (const NumberCase& c : cases) {
        // Clearing the recorded events first means that each case's output comparison sees only
        // its own call's messages.
        t.console.events.clear();
        std::string what = std::string(c.name) + "(";
        for (size_t i = 0; i < c.args.size(); ++i) {
            const Value& a = c.args[i].value;
            char number[32];
            // %.17g keeps every significant digit in the label. For example, 3.14159 shows as
            // 3.1415899999999999, so two nearby arguments never print alike.
            std::snprintf(number, sizeof number, "%.17g", a.number);
            what += (i ? ", " : "") + (a.isString() ? '"' + a.text + '"' : std::string(number));
        }
        what += ")";
        Value result = t.call(c.name, c.args);
        // Every case here must give a plain number, with no boolean, complex or rational flag.
        // Text results such as iif's or inkey$'s are checked outside runCases.
        EXPECT_EQ(result.isNumber, 1) << what;
        EXPECT_EQ(result.isBoolean | result.isComplex | result.isRational, 0) << what;
        expectSameNumber(c.expected, result.number, what);
        EXPECT_EQ(t.console.output(), c.output) << what;
    }
}

TEST_F(NumericFunctions, RoundingFamilies) {
    // Notable cases: int and floor go toward minus infinity, so -2.5 gives -3, while fix
    // truncates, giving -2. round takes halves away from zero, cuts a fractional digit count (2.9
    // acts as 2), and with -2 digits still gives 1235 for 1234.5. remainder takes the dividend's
    // sign.
    runCases(*this, {
        {"int", {-2.5}, -3, ""},
        {"floor", {-2.5}, -3, ""},
        {"int", {2.9}, 2, ""},
        {"int", {1e300}, 1e300, ""},
        {"int", {-0.0}, 0.0, ""},
        {"fix", {-2.5}, -2, ""},
        {"fix", {-0.5}, 0.0, ""},
        {"fix", {kNaN}, kNaN, ""},
        {"ceil", {-2.5}, -2, ""},
        {"ceil", {2}, 2, ""},
        {"ceil", {2.1}, 3, ""},
        {"ceil", {-0.5}, 0.0, ""},
        {"ceil", {kInf}, kInf, ""},
        {"frac", {-2.75}, -0.75, ""},
        {"frac", {2.5}, 0.5, ""},
        {"frac", {-3}, 0.0, ""},
        {"round", {2.5}, 3, ""},
        {"round", {-2.5}, -3, ""},
        {"round", {2.4999}, 2, ""},
        {"round", {-0.4}, 0.0, ""},
        {"round", {3.14159, 2}, 3.14, ""},
        {"round", {3.14159, 2.9}, 3.14, ""},
        {"round", {-3.14159, 3}, -3.142, ""},
        {"round", {1234.5, -2}, 1235, ""},
        {"round", {2.5, kNaN}, 3, ""},
        // More digits than a double can scale to leave the number as it is.
        {"round", {1.5, 400}, 1.5, ""},
        {"round", {0, 400}, 0, ""},
        {"round", {1e308, 1}, 1e308, ""},
        {"round", {kNaN}, kNaN, ""},
        {"remainder", {7, -2}, 1, ""},
        {"remainder", {-7, 2}, -1, ""},
        {"remainder", {5.5, 2}, 1.5, ""},
        {"remainder", {1, 0}, kNaN, "Division by zero in REMAINDER\n"},
        {"abs", {-2.5}, 2.5, ""},
        {"sgn", {-3}, -1, ""},
        {"sgn", {0}, 0, ""},
        {"sgn", {7}, 1, ""},
        {"sgn", {kNaN}, 0, ""},
    });
}

TEST_F(NumericFunctions, DomainMessagesAndTheirResults) {
    // sqr and sqrt answer 0 after their message, even for NaN, while asin, acos and the logarithms
    // answer NaN. A string argument reads as 0, which is why log("8") reports a domain error.
    runCases(*this, {
        {"sqr", {16}, 4, ""},
        {"sqrt", {2.25}, 1.5, ""},
        {"sqr", {-1}, 0, "Domain error in SQR/SQRT (negative argument)\n"},
        {"sqrt", {kNaN}, 0, "Domain error in SQR/SQRT (negative argument)\n"},
        {"asin", {2}, kNaN, "Domain error in ASIN (must be between -1 and 1)\n"},
        {"asin", {1}, M_PI / 2, ""},
        {"acos", {-1.5}, kNaN, "Domain error in ACOS (must be between -1 and 1)\n"},
        {"acos", {1}, 0, ""},
        {"log", {8, 2}, 3, ""},
        {"ln", {1}, 0, ""},
        {"log", {0}, kNaN, "Domain error in LOG/LN (argument must be > 0)\n"},
        {"ln", {kNaN}, kNaN, "Domain error in LOG/LN (argument must be > 0)\n"},
        {"log", {8, 1}, kNaN, "Domain error in LOG base (must be > 0 and <> 1)\n"},
        {"log", {8, -2}, kNaN, "Domain error in LOG base (must be > 0 and <> 1)\n"},
        {"log", {0, 2}, kNaN, "Domain error in LOG/LN (argument must be > 0)\n"},
        {"log10", {1000}, 3, ""},
        {"log10", {1e15}, 15, ""},
        {"log10", {-5}, kNaN, "Domain error in LOG10 (argument must be > 0)\n"},
        // A string argument reads as 0.
        {"sqr", {"abc"}, 0, ""},
        {"log", {"8"}, kNaN, "Domain error in LOG/LN (argument must be > 0)\n"},
    });
}

TEST_F(NumericFunctions, TrigonometricHyperbolicAndClassification) {
    // isnan("nan") gives 0 because a string argument reads as the number 0, not as parsed text.
    runCases(*this, {
        {"atan2", {1, 0}, M_PI / 2, ""},
        {"atan2", {0, -1}, M_PI, ""},
        {"atn", {1}, M_PI / 4, ""},
        {"atan", {kInf}, M_PI / 2, ""},
        {"exp", {0}, 1, ""},
        {"tanh", {25}, 1, ""},
        {"tanh", {-25}, -1, ""},
        {"tanh", {0}, 0, ""},
        {"tanh", {kNaN}, kNaN, ""},
        {"sinh", {0}, 0, ""},
        {"cosh", {0}, 1, ""},
        {"sinh", {1e-10}, 1e-10, ""},
        {"isinf", {kInf}, 1, ""},
        {"isinf", {-kInf}, 1, ""},
        {"isinf", {kNaN}, 0, ""},
        {"isinf", {1e308}, 0, ""},
        {"isnan", {kNaN}, 1, ""},
        {"isnan", {kInf}, 0, ""},
        {"isnan", {"nan"}, 0, ""},
    });
}

TEST_F(NumericFunctions, MissingRequiredArgumentGivesZeroSilently) {
    // An absent required argument gives 0 with nothing printed. This differs from a present but
    // invalid argument, which prints a message. remainder and atan2 need two arguments, so one is
    // not enough.
    runCases(*this, {
        {"sqr", {}, 0, ""},
        {"log", {}, 0, ""},
        {"log10", {}, 0, ""},
        {"asin", {}, 0, ""},
        {"remainder", {1}, 0, ""},
        {"atan2", {1}, 0, ""},
        {"round", {}, 0, ""},
        {"cosh", {}, 0, ""},
    });
}

TEST_F(NumericFunctions, NonPlainArgumentsReadTheirNumber) {
    // abs(-3 + 4i) gives 3 rather than the modulus 5, so each function reads the value's number
    // field. The rational 7/2 is read as 3.5, so int gives 3.
    runCases(*this, {
        {"abs", {Value::fromComplex(-3, 4)}, 3, ""},
        {"int", {Value::fromRational(7, 2)}, 3, ""},
        {"sgn", {Value::fromBoolean(true)}, 1, ""},
    });
}

TEST_F(NumericFunctions, MinMaxSumAvgOverArgumentLists) {
    runCases(*this, {
        {"min", {3, 1, 2}, 1, ""},
        {"max", {3, 1, 2}, 3, ""},
        {"min", {}, 0, ""},
        {"max", {}, 0, ""},
        {"sum", {}, 0, ""},
        {"avg", {}, 0, ""},
        {"avg", {1, 2}, 1.5, ""},
        {"min", {-5}, -5, ""},
        // Arguments past the third count too: every argument is evaluated again.
        {"min", {5, 4, 3, 2, 1}, 1, ""},
        {"max", {1, 2, 3, 4, 9, 5}, 9, ""},
        {"sum", {1, 2, 3, 4, 5}, 15, ""},
        {"avg", {1, 2, 3, 4, 5, 6}, 3.5, ""},
        // A NaN replaces the running result, and the value after it replaces the NaN.
        {"min", {2, kNaN}, kNaN, ""},
        {"min", {2, kNaN, 7}, 7, ""},
        {"max", {kNaN, 1}, 1, ""},
        // With other arguments a string is just 0.
        {"max", {"x", -1}, 0, ""},
        {"sum", {"x", 1}, 1, ""},
        // A single string names an array; no array of that name gives 0.
        {"min", {"nosuch"}, 0, ""},
        {"sum", {"nosuch"}, 0, ""},
        {"avg", {"nosuch"}, 0, ""},
    });
}

TEST_F(NumericFunctions, IifChoosesACopyOfOnePart) {
    // The string result is checked directly because runCases accepts only numeric results. Any
    // nonzero number, including -0.5, and any non-empty string, including " ", counts as true.
    Value text = call("iif", {1, "yes", "no"});
    EXPECT_TRUE(text.isString());
    EXPECT_EQ(text.text, "yes");
    runCases(*this, {
        {"iif", {0, 1, 2}, 2, ""},
        {"iif", {-0.5, 1, 2}, 1, ""},
        {"iif", {"", 1, 2}, 2, ""},
        {"iif", {" ", 1, 2}, 1, ""},
        {"iif", {0, 1}, 0, "IIF requires 3 arguments: iif(condition, true_part, false_part)\n"},
        {"iif", {}, 0, "IIF requires 3 arguments: iif(condition, true_part, false_part)\n"},
    });
}

TEST_F(NumericFunctions, NegativeRndArgumentReseedsTheSequence) {
    // Draws once with the given argument, then four times without one. Two sequences that start
    // from the same negative seed must match term by term.
    auto draw = [&](std::vector<Arg> first) {
        std::vector<double> sequence{call("rnd", first).number};
        for (int i = 0; i < 4; ++i) sequence.push_back(call("rnd", {}).number);
        return sequence;
    };
    std::vector<double> a = draw({-7});
    EXPECT_EQ(draw({-7}), a);
    EXPECT_NE(draw({-8}), a);
    // A positive argument draws without reseeding.
    call("rnd", {-7});
    // RND(-7) has just given a[0]. RND(5) must then give a[1], the next term, which proves that a
    // positive argument continues the sequence.
    EXPECT_EQ(call("rnd", {5}).number, a[1]);
    // The run set-up's seeding and RND(-x) are the same reseed.
    seedRandom(interp, -7);
    // seedRandom only reseeds without drawing, so the next RND() gives the first term, a[0].
    EXPECT_EQ(call("rnd", {}).number, a[0]);
}

TEST_F(NumericFunctions, RndStaysInTheUnitIntervalAndSpreadsOverIt) {
    seedRandom(interp, 12345.678);
    double sum = 0;
    int buckets[10] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        double r = call("rnd", {1}).number;
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        sum += r;
        // r * 10 stays within 0..9 because r < 1 was asserted first. Each of the 10 buckets
        // expects about 2000 draws, with 400 of slack.
        ++buckets[static_cast<int>(r * 10)];
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.02);
    for (int count : buckets) EXPECT_NEAR(count, draws / 10, draws / 50);
}

TEST_F(NumericFunctions, TimerAdvances) {
    double before = call("timer", {}).number;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double after = call("timer", {}).number;
    // The sleep is 20 ms but only 15 ms is required, leaving slack for the timer's resolution.
    EXPECT_GE(after - before, 0.015);
}

// Formats the current local time with strftime through the POSIX localtime_r. The buffer of 64
// bytes covers both formats used.
std::string localNow(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[64];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

// The clock may tick between the readings, so the built-in's answer must match one side of it.
TEST_F(NumericFunctions, DateAndTimeAreLocalInTheirFormats) {
    struct ClockCase {
        const char* name;
        const char* format;
    };
    // date$ must read as month-day-year with a four-digit year. time$ must read as 24-hour
    // hours:minutes:seconds.
    for (ClockCase c : {ClockCase{"date$", "%m-%d-%Y"}, ClockCase{"time$", "%H:%M:%S"}}) {
        std::string before = localNow(c.format);
        Value result = call(c.name, {});
        std::string after = localNow(c.format);
        EXPECT_TRUE(result.isString()) << c.name;
        EXPECT_TRUE(result.text == before || result.text == after) << c.name << " gave " << result.text;
    }
}

TEST_F(NumericFunctions, InkeyAnswersEnterInBatchModeWithoutReading) {
    // In batch mode the queued key must stay unread: the queue keeps its one entry and no console
    // event, not even a poll, is recorded.
    interp.batchMode = true;
    console.keys.push_back("x");
    for (const char* name : {"inkey$", "inkey"}) {
        Value key = call(name, {});
        EXPECT_TRUE(key.isString());
        EXPECT_EQ(key.text, "enter");
    }
    EXPECT_EQ(console.keys.size(), 1u);
    EXPECT_TRUE(console.events.empty());
}

TEST_F(NumericFunctions, InkeyNamesThePolledKey) {
    struct KeyCase {
        std::string pressed;
        std::string name;
    };
    // An empty string stands for no key and gives "". Extended keys arrive as a zero byte plus a
    // scan code, and a 0xFF prefix is accepted too for del and up.
    const std::vector<KeyCase> cases = {
        {"", ""},
        {"a", "a"},
        {"A", "A"},
        {"\x1b", "esc"},
        {"\r", "enter"},
        {"\b", "backspace"},
        {"\t", "tab"},
        {std::string("\0H", 2), "up"},
        {std::string("\0P", 2), "down"},
        {std::string("\0K", 2), "left"},
        {std::string("\0M", 2), "right"},
        {std::string("\0G", 2), "home"},
        {std::string("\0O", 2), "end"},
        {std::string("\0I", 2), "pgup"},
        {std::string("\0Q", 2), "pgdn"},
        {std::string("\0R", 2), "ins"},
        {"\xffS", "del"},
        {"\xffH", "up"},
        // An extended key without a name (F1) comes back as its two bytes.
        {std::string("\0;", 2), std::string("\0;", 2)},
    };
    for (const KeyCase& c : cases) {
        for (const char* name : {"inkey$", "inkey"}) {
            console.keys.push_back(c.pressed);
            Value key = call(name, {});
            EXPECT_TRUE(key.isString());
            // The label prints the first byte as a number, or -1 when no key was pressed, since
            // control bytes would not show.
            EXPECT_EQ(key.text, c.name) << name << " for key code " << (c.pressed.empty() ? -1 : c.pressed[0]);
        }
    }
}

// Counts only PollKey events, so a wait loop's polls can be measured apart from any other console
// activity.
int pollCount(const RecordingConsole& console) {
    int polls = 0;
    for (const ConsoleEvent& e : console.events) polls += e.kind == ConsoleEventKind::PollKey;
    return polls;
}

TEST_F(NumericFunctions, InkeyWaitsForAKeyOnlyWhenAskedTo) {
    // No wait, or a wait that is not positive: one poll.
    for (double wait : {0.0, -1.0, kNaN}) {
        console.events.clear();
        EXPECT_EQ(call("inkey$", {wait}).text, "");
        EXPECT_EQ(pollCount(console), 1) << wait;
    }
    // A key arriving during the wait ends it.
    console.events.clear();
    // With two empty polls queued before escape, a 30 s wait ends at the third poll without
    // sleeping out the time.
    console.keys = {"", "", "\x1b"};
    EXPECT_EQ(call("inkey$", {30}).text, "esc");
    EXPECT_EQ(pollCount(console), 3);
    // No key: polls until the time is up, then "".
    console.events.clear();
    // With no key queued, a 0.02 s wait must keep polling, more than twice, before it gives up and
    // returns "".
    EXPECT_EQ(call("inkey", {0.02}).text, "");
    EXPECT_GT(pollCount(console), 2);
}

TEST_F(NumericFunctions, TableHoldsEveryNameOnce) {
    const std::vector<std::string_view> names = {
        "rnd", "abs", "sgn", "sqr", "sqrt", "int", "floor", "ceil", "fix", "frac", "remainder", "round", "min",
        "max", "sin", "cos", "tan", "asin", "acos", "atn", "atan", "atan2", "exp", "log10", "log", "ln", "sinh",
        "cosh", "tanh", "isnan", "isinf", "date$", "time$", "timer", "sum", "avg", "iif", "inkey$", "inkey"};
    // There are 39 names. Matching the table size, together with each name being found exactly
    // once, means the table holds these names and no others.
    EXPECT_EQ(numericBuiltins().size(), names.size());
    for (std::string_view name : names) {
        int found = 0;
        for (const BuiltinEntry& e : numericBuiltins()) found += e.name == name;
        EXPECT_EQ(found, 1) << name;
    }
}

}  // namespace
}  // namespace tarnwick
