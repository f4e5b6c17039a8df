// The user FUNCTION call targets as long as the interpreter has no procedures: no name is found. Procedures
// replace this file; array elements are read in array_elements.cpp.
#include "eval/call_targets.h"

namespace tarnwick {

int findUserFunction(Interpreter&, std::string_view) { return -1; }

Value callUserFunction(Interpreter&, int, const ExprNode&) { return Value{}; }

}  // namespace tarnwick
