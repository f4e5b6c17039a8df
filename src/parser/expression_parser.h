// Parsing one expression at the parser cursor into an expression tree.
#pragma once

#include <memory>

#include "parser/expr_node.h"
#include "parser/parser.h"

namespace tarnwick {

// Parses one expression (the OR level) and leaves the cursor on the first token that does not belong to it.
// Gives none when the primary failed or the expression is nested too deeply; every problem has already been
// printed (and counted when it is a syntax error).
std::unique_ptr<ExprNode> parseExpression(Parser& parser);

}  // namespace tarnwick
