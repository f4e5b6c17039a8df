// The compact form of an expression (PlainInstruction in vm/opcodes.h), built from its stack code when every
// instruction of it has a plain-number form.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vm/opcodes.h"

namespace tarnwick {

// Fills `out` with the compact form of `code`; false, with `out` empty, when the code has none: code of one or two
// instructions (a number, a variable, or both joined by an operator, which the statement steps compute
// themselves and the stack code runs in as few dispatches), an instruction that needs Values (a text, a call,
// &), an array element with other than one or two subscripts, or a stack deeper than the run on doubles holds.
bool compilePlainCode(std::span<const Instruction> code, std::span<const CallSite> sites, uint32_t maxDepth,
                      std::vector<PlainInstruction>& out);

}  // namespace tarnwick
