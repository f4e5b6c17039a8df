// Building the compact form from the stack code: the stack is followed at compile time, with each entry a
// number, a variable or a register (the stack position an earlier instruction wrote), so that pushes vanish
// into the operands of the instruction that takes them.
#include "compiler/plain_code.h"

#include "vm/binary_operator.h"

namespace tarnwick {

namespace {

struct PlainOperand {
    PlainPlace place = PlainPlace::Register;
    int32_t value = 0;
};

// The compact operation of a stack instruction that applies an operator, or -1.
int operatorOf(Op op) {
    const int index = static_cast<int>(op) - kFirstBinaryOp;
    if (index < 0 || index > static_cast<int>(BinaryOperator::Power)) return -1;
    return index == static_cast<int>(BinaryOperator::Concat) ? -1 : index;
}

}  // namespace

bool compilePlainCode(std::span<const Instruction> code, std::span<const CallSite> sites, uint32_t maxDepth,
                      std::vector<PlainInstruction>& out) {
    out.clear();
    if (code.size() < 3 || maxDepth > kPlainDepth) return false;
    PlainOperand stack[kPlainDepth];
    uint32_t depth = 0;
    // Writes register `target` from the operands and leaves it on the stack in their place.
    const auto emit = [&](int operation, uint32_t target, PlainOperand left, PlainOperand right, int32_t site) {
        out.push_back({plainShape(operation, left.place, right.place), static_cast<uint8_t>(target), 0, left.value,
                       right.value, site});
        stack[target] = {PlainPlace::Register, static_cast<int32_t>(target)};
        depth = target + 1;
    };
    for (const Instruction& in : code) {
        switch (in.op) {
            case Op::PushNumber:
            case Op::LoadVar:
                if (depth == kPlainDepth) break;
                stack[depth++] = {in.op == Op::LoadVar ? PlainPlace::Variable : PlainPlace::Number, in.a};
                continue;
            case Op::Not:
                if (depth < 1) break;
                emit(static_cast<int>(BinaryOperator::Not), depth - 1, stack[depth - 1], {}, 0);
                continue;
            case Op::Element: {
                const CallSite& site = sites[static_cast<std::size_t>(in.a)];
                const auto count = static_cast<uint32_t>(site.argCount);
                if (count < 1 || count > 2 || depth < count) break;
                const uint32_t first = depth - count;
                emit(kPlainElement, first, stack[first], count == 2 ? stack[first + 1] : PlainOperand{}, in.a);
                continue;
            }
            default: {
                const int operation = operatorOf(in.op);
                if (operation < 0) break;
                PlainOperand right{in.right == RightOperand::Variable ? PlainPlace::Variable : PlainPlace::Number,
                                   in.a};
                if (in.right == RightOperand::Stack) {
                    if (depth < 2) break;
                    right = stack[--depth];
                }
                if (depth < 1) break;
                emit(operation, depth - 1, stack[depth - 1], right, 0);
                continue;
            }
        }
        out.clear();
        return false;
    }
    // The value is register 0 once the last instruction has written it.
    if (depth != 1 || stack[0].place != PlainPlace::Register || out.empty()) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace tarnwick
