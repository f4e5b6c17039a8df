// The text listing of compiled code, one instruction a line, for --dump and the tests of emitted code.
#pragma once

#include <string>

#include "vm/opcodes.h"
#include "vm/plain_form.h"

namespace tarnwick {

struct Interpreter;

// "    0  LoadVar        i\n" ...: the index, the instruction and its operand as a name, number or literal.
std::string disassemble(const Interpreter& interp, const ExprCode& code);

// The instruction's name as the listing shows it.
const char* opName(Op op);

// A short expression decoded into a statement's step: "j Subtract 1", "n", "2".
std::string plainFormText(const Interpreter& interp, const PlainForm& form);

}  // namespace tarnwick
