// The binary operators of expressions, as the parser produces them and the machine applies them.
#pragma once

#include <cstdint>

namespace tarnwick {

// Every operator the parser produces, already normalised ("**" is Power, "%" and MOD are Mod, DIV is
// IntegerDivide, "==" is Equal). Not has no left child; unary minus is Subtract with a left NumberLiteral 0.
enum class BinaryOperator : uint8_t {
    Or,
    Xor,
    And,
    Not,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    Concat,
    Add,
    Subtract,
    Multiply,
    Divide,
    IntegerDivide,
    Mod,
    Power,
};

}  // namespace tarnwick
