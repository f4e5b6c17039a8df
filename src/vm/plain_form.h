// The shortest whole expressions, a number or variable alone or two of them joined by one operator (j - 1,
// i <= n, x * 2), decoded from their code so that a statement computes them on doubles without a run of the
// machine. Anything else, and any operand that is no plain number when it is read, is left to the machine.
#pragma once

#include <cstdint>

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
    bool binary = false;    // false: `left` alone
    BinaryOperator op = BinaryOperator::Add;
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

// The value of a decoded form, as the machine's run on doubles gives it; false (nothing done that shows) when
// the machine must give it.
[[gnu::always_inline]] inline bool evaluatePlainForm(const VariableStore& store, const PlainForm& form, double& out,
                                                     bool& isBoolean) {
    double a = 0.0;
    if (!form.decoded || !readPlainOperand(store, form.left, a)) return false;
    if (!form.binary) {
        out = a;
        isBoolean = false;
        return true;
    }
    double b = 0.0;
    return readPlainOperand(store, form.right, b) && plainOperatorRule(form.op, a, b, out, isBoolean);
}

}  // namespace tarnwick
