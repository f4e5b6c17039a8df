// The shortest whole expressions, a number or variable alone, two of them joined by one operator (j - 1,
// i <= n, x * 2) or an element of a one-dimensional array subscripted by one of them (a(j)), decoded from their
// code so that a statement computes them on doubles without a run of the
// machine. Anything else, and any operand that is no plain number when it is read, is left to the machine.
#pragma once

#include <cstdint>

#include "runtime/arrays.h"
#include "runtime/variable_store.h"
#include "vm/binary_operator.h"
#include "vm/opcodes.h"
#include "vm/operators.h"

namespace tarnwick {

// A number, or the variable whose id is `variable` when that is 0 or more.
struct PlainOperand {
    int32_t variable = -1;
    double number = 0.0;
};

struct PlainForm {
    bool decoded = false;   // false: the code has another shape
    bool binary = false;    // false: `left` alone, or the element it subscripts
    BinaryOperator op = BinaryOperator::Add;
    bool element = false;   // the element of the call site numbered `site`, `left` its subscript
    int32_t site = -1;
    PlainOperand left, right;
};

// The plain form of `code`, or one with `decoded` false.
PlainForm decodePlainForm(const ExprCode& code);

[[gnu::always_inline]] inline bool readPlainOperand(const VariableStore& store, const PlainOperand& operand,
                                                    double& out) {
    if (operand.variable < 0) {
        out = operand.number;
        return true;
    }
    return readPlainNumber(store, operand.variable, out);
}

// a(i) or t(i, j) of a numeric array, read as a plain number; false when the general read must give the value
// or the message (no such array, a string array, another number of subscripts, a subscript out of range).
[[gnu::always_inline]] inline bool plainElement(ArrayRegistry& arrays, const CallSite& site, double i, double j,
                                                double& out) {
    const double* element = numberAt(arrays, site.handle, site.name, site.argCount, i, j);
    if (element == nullptr) return false;
    out = *element;
    return true;
}

// The value of a decoded form of `code`, as the machine's run on doubles gives it; false (nothing done that
// shows) when the machine must give it.
[[gnu::always_inline]] inline bool evaluatePlainForm(const VariableStore& store, ArrayRegistry& arrays,
                                                     const ExprCode& code, const PlainForm& form, double& out,
                                                     bool& isBoolean) {
    double a = 0.0;
    if (!form.decoded || !readPlainOperand(store, form.left, a)) return false;
    if (form.binary) {
        double b = 0.0;
        return readPlainOperand(store, form.right, b) && plainOperatorRule(form.op, a, b, out, isBoolean);
    }
    isBoolean = false;
    if (form.element) return plainElement(arrays, code.sites[static_cast<std::size_t>(form.site)], a, 0.0, out);
    out = a;
    return true;
}

}  // namespace tarnwick
