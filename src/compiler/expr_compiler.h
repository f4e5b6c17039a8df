// The expression compiler: from an expression tree to the flat code the machine runs, with every name resolved
// (constants, built-ins, user FUNCTIONs, variables; what is left is an array read, checked at run time) and
// operations on constants folded where that gives the same result as at run time.
#pragma once

#include <memory>

#include "parser/expr_node.h"
#include "vm/code_store.h"
#include "vm/opcodes.h"

namespace tarnwick {

struct Interpreter;

// Compiles a tree once the whole program is parsed (every FUNCTION is known) and keeps its code in `store`. An
// absent tree gives the code of the number 0. Variable ids are created here for the names the tree reads.
const ExprCode& compileExpressionInto(Interpreter& interp, const ExprNode* node, CodeStore& store);

// The code of a tree compiled on its own, with the store that holds its parts.
struct StandaloneCode : ExprCode {
    CodeStore store;
};
std::unique_ptr<StandaloneCode> compileExpression(Interpreter& interp, const ExprNode* node);

// The variable id a bare name reads, or -1 when the node is no plain variable (a constant, a built-in read as a
// name, or not a name at all).
int readsVariable(Interpreter& interp, const ExprNode* node);

// Whether evaluating the tree can run no user FUNCTION, so that no variable can change while it is evaluated.
bool cannotRunUserCode(Interpreter& interp, const ExprNode* node);

}  // namespace tarnwick
