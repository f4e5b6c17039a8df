// Releasing expression trees without recursion, operator texts, and the compact tree printer.
#include "parser/expr_node.h"

#include <charconv>

namespace tarnwick {

namespace {

// A leaf returns from the destructor before any vector is built, and so does each node popped
// below once its children have been moved out.
bool hasChildren(const ExprNode& node) { return node.left || node.right || !node.args.empty(); }

// Ownership moves into pending, leaving the node's pointers empty. Null argument entries are
// skipped, and args is cleared so that no moved-from entries remain.
void moveChildren(ExprNode& node, std::vector<std::unique_ptr<ExprNode>>& pending) {
    if (node.left) pending.push_back(std::move(node.left));
    if (node.right) pending.push_back(std::move(node.right));
    for (auto& arg : node.args) {
        if (arg) pending.push_back(std::move(arg));
    }
    node.args.clear();
}

std::string numberText(double x) {
    char buffer[64];
    // to_chars with no format gives the shortest text that reads back as the same double, for
    // example 0.1 as "0.1". 64 characters hold any double.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

void printInto(const ExprNode* node, std::string& out) {
    if (!node) {
        out += '_';
        return;
    }
    switch (node->kind) {
        case ExprKind::NumberLiteral:
            out += numberText(node->number);
            return;
        case ExprKind::StringLiteral:
            out += '"';
            out += node->text;
            out += '"';
            return;
        case ExprKind::Variable:
            out += node->name;
            return;
        case ExprKind::BinaryOp: {
            // A chain's left operands are opened in a loop and closed in reverse, so a flat chain of any
            // length prints without deep recursion.
            std::vector<const ExprNode*> chain;
            // Example: (1+2)+3 pushes the outer and then the inner +, writing "(+ (+ ". It then
            // prints 1, and closing the chain in reverse adds " 2)" and " 3)", giving "(+ (+ 1 2)
            // 3)".
            for (; node->kind == ExprKind::BinaryOp && node->left; node = node->left.get()) {
                chain.push_back(node);
                out += '(';
                out += operatorText(node->op);
                out += ' ';
            }
            if (node->kind == ExprKind::BinaryOp) {  // NOT, which has no left operand
                out += '(';
                out += operatorText(node->op);
                out += ' ';
                printInto(node->right.get(), out);
                out += ')';
            } else {
                // The leftmost operand that is not a binary operation is printed by one level of
                // recursion.
                printInto(node, out);
            }
            for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
                out += ' ';
                printInto((*link)->right.get(), out);
                out += ')';
            }
            return;
        }
        case ExprKind::CallOrIndex:
            out += "(call ";
            out += node->name;
            for (const auto& arg : node->args) {
                out += ' ';
                printInto(arg.get(), out);
            }
            out += ')';
            return;
        case ExprKind::BoolLiteral:
            out += node->boolValue ? "true" : "false";
            return;
        case ExprKind::ImaginaryLiteral:
            out += numberText(node->number);
            out += 'i';
            return;
        case ExprKind::RationalLiteral:
            out += std::to_string(node->numerator);
            out += '/';
            out += std::to_string(node->denominator);
            out += 'r';
            return;
    }
}

}  // namespace

// Each popped node has its children moved into pending before it is destroyed at the end of the
// iteration. The work is bounded by the size of the pending vector rather than by the depth of the
// call stack.
ExprNode::~ExprNode() {
    if (!hasChildren(*this)) return;
    std::vector<std::unique_ptr<ExprNode>> pending;
    moveChildren(*this, pending);
    while (!pending.empty()) {
        std::unique_ptr<ExprNode> node = std::move(pending.back());
        pending.pop_back();
        moveChildren(*node, pending);
        // node now has no children, so its destructor returns at once.
    }
}

std::string_view operatorText(BinaryOperator op) {
    switch (op) {
        case BinaryOperator::Or: return "or";
        case BinaryOperator::Xor: return "xor";
        case BinaryOperator::And: return "and";
        case BinaryOperator::Not: return "not";
        case BinaryOperator::Equal: return "=";
        case BinaryOperator::NotEqual: return "<>";
        case BinaryOperator::Less: return "<";
        case BinaryOperator::Greater: return ">";
        case BinaryOperator::LessEqual: return "<=";
        case BinaryOperator::GreaterEqual: return ">=";
        case BinaryOperator::Concat: return "&";
        case BinaryOperator::Add: return "+";
        case BinaryOperator::Subtract: return "-";
        case BinaryOperator::Multiply: return "*";
        case BinaryOperator::Divide: return "/";
        case BinaryOperator::IntegerDivide: return "\\";
        case BinaryOperator::Mod: return "mod";
        case BinaryOperator::Power: return "^";
    }
    // Reached only for a value outside the listed operators.
    return "";
}

std::string printTree(const ExprNode* node) {
    std::string out;
    printInto(node, out);
    return out;
}

}  // namespace tarnwick
