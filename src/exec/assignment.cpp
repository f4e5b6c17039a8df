// Assignment statements: values are checked against the variable's type (string when the name ends in "$" or
// was declared AS STRING) and stored in their text form, so a number keeps 16 significant digits.
#include "exec/assignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "eval/numeric_values.h"
#include "eval/text_limit.h"
#include "exec/element_targets.h"
#include "exec/exec_support.h"
#include "exec/record_statements.h"
#include "runtime/integer_conversions.h"
#include "runtime/numeric_messages.h"
#include "vm/machine.h"
#include "vm/operators.h"

namespace tarnwick {

namespace {

// ---- Compound operators ----

// The current content of a compound target that is complex or rational, or whose operand is.
struct TaggedCurrent {
    bool isComplex = false;
    bool isRational = false;
    double re = 0.0, im = 0.0;
    int64_t num = 0, den = 1;
    double plain = 0.0;  // the plain number rule, for a content that is neither
};

TaggedCurrent readTagged(Interpreter& interp, int id) {
    TaggedCurrent cur;
    const VariableSlot& slot = interp.variables.slots[static_cast<size_t>(id)];
    if (slot.holdsNumber) {
        cur.plain = slot.number;
        return cur;
    }
    // A complex slot keeps the parts its text reads back as (and may keep no text).
    if (slot.decoded == DecodedKind::Complex) {
        cur.isComplex = true;
        cur.re = slot.number;
        cur.im = slot.imaginary;
        return cur;
    }
    cur.isComplex = parseComplexText(slot.text, cur.re, cur.im);
    if (!cur.isComplex) cur.isRational = parseRationalText(interp.report, slot.text, cur.num, cur.den);
    if (!cur.isComplex && !cur.isRational) cur.plain = parseNumber(slot.text);
    return cur;
}

double realPart(const TaggedCurrent& cur) {
    if (cur.isComplex) return cur.re;
    if (cur.isRational) return static_cast<double>(cur.num) / static_cast<double>(cur.den);
    return cur.plain;
}

// The complex and rational compound cases, stored without a type check. Returns false when neither applies.
// Only + - * / have a complex or rational meaning; \= and ^= apply the plain rule to the real values and
// store a plain number, rather than silently storing 0.
bool tryTaggedCompound(Interpreter& interp, int id, CompoundOp op, const Value& v) {
    const TaggedCurrent cur = readTagged(interp, id);
    const bool complexCase = cur.isComplex || v.isComplex;
    if (!complexCase && !cur.isRational && !v.isRational) return false;
    if (op == CompoundOp::IntegerDivide || op == CompoundOp::Power) {
        storeNumber(interp.variables, id, plainCompound(op, realPart(cur), v.number));
        return true;
    }
    if (complexCase) {
        const ComplexParts a{cur.isComplex ? cur.re : realPart(cur), cur.isComplex ? cur.im : 0.0};
        const ComplexParts b = complexOf(v);
        ComplexParts result;
        NumericFaults faults = 0;
        switch (op) {
            case CompoundOp::Add: result = {a.re + b.re, a.im + b.im}; break;
            case CompoundOp::Subtract: result = {a.re - b.re, a.im - b.im}; break;
            case CompoundOp::Multiply: result = {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; break;
            default: result = complexDivide(a, b, faults); break;
        }
        reportNumericFaults(interp.report, faults);
        storeText(interp.variables, id, complexToText(result.re, result.im));
        return true;
    }
    const Fraction a = cur.isRational ? Fraction{cur.num, cur.den} : Fraction{nearestNegatableInt64(cur.plain), 1};
    const Fraction b =
        v.isRational ? Fraction{v.numerator, v.denominator} : Fraction{nearestNegatableInt64(v.number), 1};
    RationalResult result;
    NumericFaults faults = 0;
    switch (op) {
        case CompoundOp::Add: result = rationalAdd(a, b, faults); break;
        case CompoundOp::Subtract: result = rationalSub(a, b, faults); break;
        case CompoundOp::Multiply: result = rationalMul(a, b, faults); break;
        default: result = rationalDiv(a, b, faults); break;
    }
    reportNumericFaults(interp.report, faults);
    // A result beyond 64 bits is stored as its plain number.
    storeText(interp.variables, id,
              result.exact ? rationalToText(interp.report, result.fraction.num, result.fraction.den)
                           : formatNumber(result.value));
    return true;
}

// Stores a value into a plain variable after checking it against the variable's type.
bool storeChecked(Interpreter& interp, int id, bool isString, Value& v) {
    if (isString) {
        if (!v.isString())
            return stopRun(interp, "Type mismatch: cannot assign number to string variable " + nameOf(interp, id));
        storeText(interp.variables, id, std::move(v.text));
        return false;
    }
    if (v.isString())
        return stopRun(interp, "Type mismatch: cannot assign string to numeric variable " + nameOf(interp, id));
    storeValue(interp.variables, interp.report, id, v);
    return false;
}

// s$ = s$ + t, or s$ = s$ & t: when t runs no user code, s$ cannot change while t is evaluated, so reading s$
// first (as the rules say) or appending to it afterwards is the same, and the append needs no copy of s$. The
// compiler gives such a statement the code of t.
bool appendsInPlace(Interpreter& interp, const AssignRecord& record) {
    return record.append && isStringVariable(interp.variables, record.variableId) &&
           !hasRecordVariables(interp.variables);
}

bool appendToItself(Interpreter& interp, const AssignRecord& record) {
    const int id = record.variableId;
    Value right = runCode(interp, *record.append);
    if (right.isString()) {
        const std::string_view operatorName = record.appendOperator == BinaryOperator::Add ? "+" : "&";
        if (grownTextFits(interp, variableTextSize(interp.variables, id), right.text.size(), operatorName))
            appendText(interp.variables, id, right.text);
        return false;
    }
    // A number on the right: the operator's own rules give their message and result.
    Value v = applyOperator(interp, record.appendOperator, readVariable(interp.variables, interp.report, id),
                            std::move(right));
    return storeChecked(interp, id, true, v);
}

// The operator as written: "" for "=", "+=" ... "&=".
std::string_view operatorText(CompoundOp op) {
    switch (op) {
        case CompoundOp::Add: return "+=";
        case CompoundOp::Subtract: return "-=";
        case CompoundOp::Multiply: return "*=";
        case CompoundOp::Divide: return "/=";
        case CompoundOp::IntegerDivide: return "\\=";
        case CompoundOp::Power: return "^=";
        case CompoundOp::Concat: return "&=";
        case CompoundOp::Assign: break;
    }
    return "";
}

bool typeMismatchIn(Interpreter& interp, const AssignRecord& record) {
    return stopRun(interp, "Type mismatch in " + std::string(operatorText(record.op)) + ": " +
                               nameOf(interp, record.variableId));
}

// ---- Array element targets ----

bool storeIntoElement(Interpreter& interp, AssignRecord& record, const Value& v) {
    return storeElement(interp, record.variableId, record.arrayHandle, record.index1, record.index2, v);
}

// A compound operator on an element always takes the plain rules. Its subscripts are evaluated twice: once
// to read the element and once to store the result.
bool compoundIntoElement(Interpreter& interp, AssignRecord& record, Value v) {
    Value current;
    if (!readElementForCompound(interp, record.variableId, record.arrayHandle, record.index1, record.index2, current))
        return true;
    const bool isString = isStringVariable(interp.variables, record.variableId);
    if (record.op == CompoundOp::Concat || (record.op == CompoundOp::Add && isString)) {
        if (!v.isString() || !isString) return typeMismatchIn(interp, record);
        if (!grownTextFits(interp, current.text.size(), v.text.size(), operatorText(record.op))) return true;
        v.text.insert(0, current.text);
    } else {
        if (v.isString() || isString) return typeMismatchIn(interp, record);
        v = Value::fromNumber(plainCompound(record.op, current.number, v.number));
    }
    return storeIntoElement(interp, record, v);
}

}  // namespace

double plainCompound(CompoundOp op, double c, double r) {
    switch (op) {
        case CompoundOp::Add: return c + r;
        case CompoundOp::Subtract: return c - r;
        case CompoundOp::Multiply: return c * r;
        case CompoundOp::Divide: return divideRule(c, r);
        case CompoundOp::IntegerDivide: {
            const int64_t a = nearestInt32(c);
            const int64_t b = nearestInt32(r);
            return b == 0 ? 0.0 : static_cast<double>(a / b);
        }
        case CompoundOp::Power: return std::pow(c, r);
        case CompoundOp::Assign:
        case CompoundOp::Concat: break;
    }
    return r;
}

bool storeAssignedValue(Interpreter& interp, const AssignRecord& record, Value& v, bool numericBefore) {
    const int id = record.variableId;
    if (numericBefore && isPlainOperand(v) && !v.isBoolean) {
        storeNumber(interp.variables, id, v.number);
        return false;
    }
    return storeChecked(interp, id, isStringVariable(interp.variables, id), v);
}

bool executeAssign(Interpreter& interp, AssignRecord& record) {
    const int id = record.variableId;
    const bool subscripted = record.index1 != nullptr;
    if (!subscripted) {
        if (const std::string* type = recordTypeOf(interp.variables, id)) {
            return assignRecord(interp, operatorText(record.op), nameOf(interp, id), record.sourceId, id, *type);
        }
    }
    const CompoundOp op = record.op;
    if (op == CompoundOp::Assign && !subscripted && appendsInPlace(interp, record)) return appendToItself(interp, record);
    // The commonest statement of all, a plain number into a numeric variable, is stored as the number, most
    // often computed without a Value.
    double x = 0.0;
    bool isBoolean = false;
    const ExprCode& code = *record.value;
    const bool plain = runPlainNumber(interp, code, x, isBoolean);
    const bool storesNumber = op == CompoundOp::Assign && !subscripted && !isStringVariable(interp.variables, id);
    if (plain && storesNumber && !isBoolean) {
        storeNumber(interp.variables, id, x);
        return false;
    }
    if (plain && op == CompoundOp::Assign && subscripted)
        return storeNumberInElement(interp, id, record.arrayHandle, record.index1, record.index2, x);
    Value v = !plain ? runCode(interp, code) : isBoolean ? Value::fromBoolean(x != 0.0) : Value::fromNumber(x);
    if (op == CompoundOp::Assign)
        return subscripted ? storeIntoElement(interp, record, v) : storeAssignedValue(interp, record, v, storesNumber);
    if (subscripted) return compoundIntoElement(interp, record, std::move(v));

    const bool isString = isStringVariable(interp.variables, id);
    const bool textual = op == CompoundOp::Concat || (op == CompoundOp::Add && isString);
    if (!textual && tryTaggedCompound(interp, id, op, v)) return false;
    if (textual) {
        if (!v.isString() || !isString) return typeMismatchIn(interp, record);
        if (grownTextFits(interp, variableTextSize(interp.variables, id), v.text.size(), operatorText(op)))
            appendText(interp.variables, id, v.text);
        return false;
    } else {
        if (v.isString() || isString) return typeMismatchIn(interp, record);
        v = Value::fromNumber(plainCompound(op, storedNumber(interp, id), v.number));
    }
    return storeChecked(interp, id, isString, v);
}

// The variable is read by the plain number rules, so a rational, complex or boolean one counts as 0.
bool executeIncrement(Interpreter& interp, IncrementRecord& record) {
    double d = record.amount ? runNumber(interp, *record.amount) : 1.0;
    if (record.isDecrement) d = -d;
    if (record.index1) return incrementElement(interp, record, d);
    const int id = record.variableId;
    if (isStringVariable(interp.variables, id)) return stopRun(interp, "Type mismatch in INC/DEC");
    storeNumber(interp.variables, id, storedNumber(interp, id) + d);
    return false;
}

// Numbers are exchanged by the plain number rules: rational, complex and boolean values take part as 0.
bool executeSwap(Interpreter& interp, SwapRecord& record) {
    const int a = record.first.variableId;
    const int b = record.second.variableId;
    // Two records exchange their fields, as whole arrays exchange their elements.
    if (!record.first.index && !record.second.index && hasRecordVariables(interp.variables) &&
        (recordTypeOf(interp.variables, a) || recordTypeOf(interp.variables, b))) {
        return swapRecords(interp, nameOf(interp, a), nameOf(interp, b), a, b);
    }
    const bool isString = isStringVariable(interp.variables, a);
    if (isString != isStringVariable(interp.variables, b))
        return stopRun(interp, "Type mismatch in SWAP: " + nameOf(interp, a) + ", " + nameOf(interp, b));
    if (bool result = false; swapWithArrays(interp, record, isString, result)) return result;
    if (isString) {
        std::string first = variableText(interp.variables, a);
        storeText(interp.variables, a, variableText(interp.variables, b));
        storeText(interp.variables, b, std::move(first));
    } else {
        const double first = storedNumber(interp, a);
        storeNumber(interp.variables, a, storedNumber(interp, b));
        storeNumber(interp.variables, b, first);
    }
    return false;
}

// Edits the stored text in place without changing its length and without a type check, so a numeric
// variable's text is edited too. Never stops the run and prints nothing.
bool executeSubstringAssign(Interpreter& interp, const SubstringRecord& record) {
    const int id = record.variableId;
    std::string s = variableText(interp.variables, id);
    const std::string t = valueOf(interp, record.value).text;
    const int64_t p = floorToInt64(valueOf(interp, record.position).number);
    const int64_t sLength = static_cast<int64_t>(s.size());
    const int64_t tLength = static_cast<int64_t>(t.size());
    switch (record.which) {
        case SubstringWhich::Left:
        case SubstringWhich::Right: {
            if (p < 1 || s.empty()) return false;
            const int64_t k = std::min({p, sLength, tLength});
            const int64_t at = record.which == SubstringWhich::Left ? 0 : sLength - k;
            s.replace(static_cast<size_t>(at), static_cast<size_t>(k), t, 0, static_cast<size_t>(k));
            break;
        }
        case SubstringWhich::Mid: {
            if (p < 1 || p > sLength || t.empty()) return false;
            int64_t m = std::min(tLength, sLength - p + 1);
            if (record.length) {
                const int64_t length = floorToInt64(valueOf(interp, record.length).number);
                if (length >= 1) m = std::min(m, length);
                else m = 0;
            }
            s.replace(static_cast<size_t>(p - 1), static_cast<size_t>(m), t, 0, static_cast<size_t>(m));
            break;
        }
    }
    storeText(interp.variables, id, std::move(s));
    return false;
}

}  // namespace tarnwick
