// Decoding the shortest whole expressions from their code (see plain_form.h).
#include "vm/plain_form.h"

namespace tarnwick {

namespace {

// A number or variable pushed by `in`; false for any other instruction.
bool operandOf(const ExprCode& code, const Instruction& in, PlainOperand& operand) {
    if (in.op == Op::PushNumber) {
        operand.number = code.numbers[static_cast<std::size_t>(in.a)];
        return true;
    }
    if (in.op == Op::LoadVar) {
        operand.variable = in.a;
        return true;
    }
    return false;
}

// An operator with a plain rule whose right operand the instruction names itself.
bool binaryOf(const ExprCode& code, const Instruction& in, PlainForm& form) {
    const int index = static_cast<int>(in.op) - kFirstBinaryOp;
    if (index < 0 || index > static_cast<int>(BinaryOperator::Power)) return false;
    const auto op = static_cast<BinaryOperator>(index);
    if (op == BinaryOperator::Not || op == BinaryOperator::Concat) return false;
    form.op = op;
    switch (in.right) {
        case RightOperand::Variable: form.right.variable = in.a; return true;
        case RightOperand::Number: form.right.number = code.numbers[static_cast<std::size_t>(in.a)]; return true;
        case RightOperand::Stack: return false;
    }
    return false;
}

}  // namespace

PlainForm decodePlainForm(const ExprCode& code) {
    PlainForm form;
    if (code.code.empty() || code.code.size() > 2 || !operandOf(code, code.code[0], form.left)) return form;
    if (code.code.size() == 2) {
        const Instruction& second = code.code[1];
        if (second.op == Op::Element) {
            if (code.sites[static_cast<std::size_t>(second.a)].argCount != 1) return form;
            form.element = true;
            form.site = second.a;
        } else if (!binaryOf(code, second, form)) {
            return form;
        }
        form.binary = !form.element;
    }
    form.decoded = true;
    return form;
}

}  // namespace tarnwick
