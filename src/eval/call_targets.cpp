// The call targets as long as the interpreter has neither user FUNCTIONs nor arrays: no name is found, so a
// call of an unknown name reports "Unknown function or array". Procedures and arrays replace this file.
#include "eval/call_targets.h"

namespace tarnwick {

int findUserFunction(Interpreter&, std::string_view) { return -1; }

Value callUserFunction(Interpreter&, int, const ExprNode&) { return Value{}; }

bool readArrayElement(Interpreter&, const ExprNode&, const Value*, const Value*, Value&) { return false; }

}  // namespace tarnwick
