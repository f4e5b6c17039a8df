// Evaluating expression trees: names, operators (plain, complex and rational rules) and calls.
#pragma once

#include "parser/expr_node.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// The value of an expression; an absent expression is the number 0. Never fails: errors print one line and
// either give a default result or stop the run (haltRun) while the expression still completes. Results are
// returned by value, so an operand can never be overwritten while a long FUNCTION call runs beside it.
Value evaluate(Interpreter& interp, const ExprNode* node);

// A binary operator (other than NOT) applied to two operands already evaluated, left first, by the same rules
// as in an expression, with the same messages.
Value applyBinaryOperator(Interpreter& interp, BinaryOperator op, Value&& left, Value&& right);

// Whether evaluating the expression can run no user FUNCTION (every call in it is resolved, and none is a user
// FUNCTION), so that no variable can change while it is evaluated.
bool cannotRunUserCode(const ExprNode* node);

// The value of an expression that works out as a plain number (or a boolean, flagged in isBoolean), computed
// without building Values. False, with nothing evaluated observably, when the expression needs the general
// rules: the caller then uses evaluate.
bool evaluatePlainNumber(Interpreter& interp, const ExprNode* node, double& out, bool& isBoolean);

// The condition test of IF, WHILE, DO and IIF: a non-zero number (a complex value by its real part) or a
// non-empty string.
bool isTrue(Interpreter& interp, const ExprNode* node);

}  // namespace tarnwick
