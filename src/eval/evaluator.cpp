// Evaluating an expression tree by running its compiled code.
#include "eval/evaluator.h"

#include "compiler/expr_compiler.h"
#include "runtime/value_text.h"
#include "vm/machine.h"

namespace tarnwick {

// Code the compiler attached to the tree is run as it is; a tree without it is compiled on every
// call, and that code is not stored on the node, so the next call compiles it again.
Value evaluate(Interpreter& interp, const ExprNode* node) {
    if (!node) return Value{};
    if (node->code) return runCode(interp, *node->code);
    const auto code = compileExpression(interp, node);
    return runCode(interp, *code);
}

// Only a node with attached code skips building the Value; without it the result is evaluate's
// number, which is 0 for an absent node.
double evaluateNumber(Interpreter& interp, const ExprNode* node) {
    if (node && node->code) return runNumber(interp, *node->code);
    return evaluate(interp, node).number;
}

// A null node or one without attached code gives false before anything runs, so the caller can
// fall back to evaluate.
bool evaluatePlain(Interpreter& interp, const ExprNode* node, double& out, bool& isBoolean) {
    return node && node->code && runPlainNumber(interp, *node->code, out, isBoolean);
}

bool isTrue(Interpreter& interp, const ExprNode* node) {
    if (node && node->code) return runCondition(interp, *node->code);
    return isTruthy(evaluate(interp, node));
}

}  // namespace tarnwick
