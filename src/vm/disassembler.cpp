// Listing compiled code: instruction names and operands in words.
#include "vm/disassembler.h"

#include <charconv>
#include <cstdio>
#include <span>

#include "exec/interpreter.h"
#include "runtime/variable_store.h"

namespace tarnwick {

namespace {

// Formats with std::to_chars, which gives the shortest text that reads back as the same double; 64
// bytes is more than any such text needs, and the string ends at result.ptr.
std::string numberText(double x) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

// Strings are tested first and booleans before plain numbers, since a boolean still carries 1 or 0
// in its number and would otherwise print as a number.
std::string constantText(const Value& v) {
    if (v.isString()) return '"' + v.text + '"';
    if (v.isBoolean) return v.number != 0.0 ? "true" : "false";
    if (v.isComplex) return numberText(v.imaginary) + "i";
    if (v.isRational) return std::to_string(v.numerator) + "/" + std::to_string(v.denominator) + "r";
    return numberText(v.number);
}

// What in.a means depends on the instruction: an index into numbers, constants or call sites, a
// variable id, or a Jump's target instruction.
std::string operandText(const Interpreter& interp, const ExprCode& code, const Instruction& in) {
    const auto index = static_cast<std::size_t>(in.a);
    switch (in.op) {
        case Op::PushNumber: return numberText(code.numbers[index]);
        case Op::PushValue: return constantText(code.constants[index]);
        case Op::LoadVar: return variableName(interp.variables, in.a);
        case Op::LoadName:
        case Op::Element:
        case Op::CallBuiltin:
        case Op::CallLending:
        // Every call-like instruction shows its site as name/argument count, for example a/2 for
        // an element with two subscripts.
        case Op::CallFunction: return code.sites[index].name + "/" + std::to_string(code.sites[index].argCount);
        case Op::Jump: return "-> " + std::to_string(in.a);
        // The operators name their right operand only when it is a variable or a number; a right
        // operand from the stack gives no text, and disassemble then trims the padding after the
        // name.
        default:
            if (in.right == RightOperand::Variable) return variableName(interp.variables, in.a);
            if (in.right == RightOperand::Number) return numberText(code.numbers[index]);
            return "";
    }
}

// A negative variable id marks the operand as a number.
std::string plainOperandText(const Interpreter& interp, const PlainOperand& operand) {
    return operand.variable >= 0 ? variableName(interp.variables, operand.variable) : numberText(operand.number);
}

// Registers print as r followed by their index; the "?" after the switch covers a place value
// outside the enumeration.
std::string placeText(const Interpreter& interp, const ExprCode& code, PlainPlace place, int32_t operand) {
    switch (place) {
        case PlainPlace::Register: return "r" + std::to_string(operand);
        case PlainPlace::Variable: return variableName(interp.variables, operand);
        case PlainPlace::Number: return numberText(code.numbers[static_cast<std::size_t>(operand)]);
    }
    return "?";
}

// "r0 = b Multiply y", "r1 = Not r1", "r0 = a(r0)": one instruction of the compact form.
std::string plainInstructionText(const Interpreter& interp, const ExprCode& code, const PlainInstruction& in) {
    // The shape packs the operation and both operand places; an operation other than kPlainElement
    // is a BinaryOperator index, and adding kFirstBinaryOp turns it into the matching Op for its
    // name.
    const int operation = plainOperation(in.shape);
    const PlainPlace left = plainLeftPlace(in.shape);
    const PlainPlace right = plainRightPlace(in.shape);
    std::string text = "r" + std::to_string(in.target) + " = ";
    if (operation == kPlainElement) {
        const CallSite& site = code.sites[static_cast<std::size_t>(in.site)];
        text += site.name + "(" + placeText(interp, code, left, in.left);
        // The right place is shown only for a second subscript; with one subscript it is not read.
        if (site.argCount == 2) text += ", " + placeText(interp, code, right, in.right);
        return text + ")";
    }
    const auto op = static_cast<Op>(operation + kFirstBinaryOp);
    // Not has one operand, so only the left place is shown.
    if (op == Op::Not) return text + "Not " + placeText(interp, code, left, in.left);
    return text + placeText(interp, code, left, in.left) + " " + opName(op) + " " +
           placeText(interp, code, right, in.right);
}

}  // namespace

std::string plainFormText(const Interpreter& interp, const PlainForm& form) {
    std::string text = plainOperandText(interp, form.left);
    // An element form shows only its left operand, as the subscript inside Element(...).
    if (form.element) return std::string(opName(Op::Element)) + "(" + text + ")";
    if (!form.binary) return text;
    const auto op = static_cast<Op>(static_cast<int>(form.op) + kFirstBinaryOp);
    return text + " " + opName(op) + " " + plainOperandText(interp, form.right);
}

const char* opName(Op op) {
    switch (op) {
        case Op::PushNumber: return "PushNumber";
        case Op::PushValue: return "PushValue";
        case Op::LoadVar: return "LoadVar";
        case Op::LoadName: return "LoadName";
        case Op::Not: return "Not";
        case Op::Or: return "Or";
        case Op::Xor: return "Xor";
        case Op::And: return "And";
        case Op::Equal: return "Equal";
        case Op::NotEqual: return "NotEqual";
        case Op::Less: return "Less";
        case Op::Greater: return "Greater";
        case Op::LessEqual: return "LessEqual";
        case Op::GreaterEqual: return "GreaterEqual";
        case Op::Concat: return "Concat";
        case Op::Add: return "Add";
        case Op::Subtract: return "Subtract";
        case Op::Multiply: return "Multiply";
        case Op::Divide: return "Divide";
        case Op::IntegerDivide: return "IntegerDivide";
        case Op::Mod: return "Mod";
        case Op::Power: return "Power";
        case Op::Element: return "Element";
        case Op::CallBuiltin: return "CallBuiltin";
        case Op::CallLending: return "CallLending";
        case Op::CallFunction: return "CallFunction";
        case Op::Jump: return "Jump";
    }
    return "?";
}

// Lists the instructions first and then the compact form, if any, whose instructions are numbered
// from 0 on their own lines.
std::string disassemble(const Interpreter& interp, const ExprCode& code) {
    std::string out;
    for (std::size_t i = 0; i < code.code.size(); ++i) {
        const Instruction& in = code.code[i];
        char head[48];
        // The index is right-aligned in 4 columns and the name left-aligned in 14, so operands
        // line up; 48 bytes hold the head whatever the name.
        std::snprintf(head, sizeof head, "  %4zu  %-14s", i, opName(in.op));
        std::string line = head;
        line += operandText(interp, code, in);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    const std::span<const PlainInstruction> plain = code.plainCode();
    for (std::size_t i = 0; i < plain.size(); ++i)
        out += "  plain " + std::to_string(i) + "  " + plainInstructionText(interp, code, plain[i]) + "\n";
    return out;
}

}  // namespace tarnwick
