// Evaluating an expression tree by running its compiled code.
#include "eval/evaluator.h"

#include "compiler/expr_compiler.h"
#include "runtime/value_text.h"
#include "vm/machine.h"

namespace tarnwick {

Value evaluate(Interpreter& interp, const ExprNode* node) {
    if (!node) return Value{};
    if (node->code) return runCode(interp, *node->code);
    const std::shared_ptr<const ExprCode> code = compileExpression(interp, node);
    return runCode(interp, *code);
}

bool isTrue(Interpreter& interp, const ExprNode* node) { return isTruthy(evaluate(interp, node)); }

}  // namespace tarnwick
