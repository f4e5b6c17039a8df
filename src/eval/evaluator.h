// Evaluating expressions: the statements' entry to the compiled code of their expression trees.
#pragma once

#include "parser/expr_node.h"
#include "runtime/value.h"

namespace tarnwick {

struct Interpreter;

// The value of an expression; an absent expression is the number 0. Runs the code the compiler attached to the
// tree (a tree it never saw, such as one built by a test, is compiled first). Never fails: errors print one line
// and either give a default result or stop the run (haltRun) while the expression still completes. Results are
// returned by value, so an operand can never be overwritten while a long FUNCTION call runs beside it.
Value evaluate(Interpreter& interp, const ExprNode* node);

// The number of an expression's value, as `evaluate(...).number`, without building the Value.
double evaluateNumber(Interpreter& interp, const ExprNode* node);

// The value of an expression that is a plain number (isBoolean tells a comparison or logical result), computed
// without building a Value; false, with nothing evaluated that shows, when only `evaluate` can give the value.
bool evaluatePlain(Interpreter& interp, const ExprNode* node, double& out, bool& isBoolean);

// The condition test of IF, WHILE, DO and IIF: a non-zero number (a complex value by its real part) or a
// non-empty string.
bool isTrue(Interpreter& interp, const ExprNode* node);

}  // namespace tarnwick
