// The store of a run's compiled code: every expression's code packed into a few large blocks, so that compiling
// an expression makes no heap allocation of its own and a script of a million lines costs memory in proportion
// to its code alone. The code stays where it is until the store is cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "runtime/block_arena.h"
#include "vm/opcodes.h"

namespace tarnwick {

class CodeStore {
public:
    CodeStore();
    CodeStore(const CodeStore&) = delete;
    CodeStore& operator=(const CodeStore&) = delete;

    // Keeps the parts of one compiled expression: instructions, numbers and the compact form are copied next to
    // the code's own record, constants and call sites are moved into their blocks. An expression that is one
    // number or one variable (a constant stored, a subscript, a FOR bound) is so common that one code serves
    // every such expression of the same number or variable.
    const ExprCode& keep(std::span<const Instruction> code, std::span<const double> numbers,
                         std::span<Value> constants, std::span<CallSite> sites, uint32_t maxDepth,
                         std::span<const PlainInstruction> plain = {});

    // Lets go of all the code kept so far.
    void clear();

private:
    const ExprCode& pack(std::span<const Instruction> code, std::span<const double> numbers,
                         std::span<Value> constants, std::span<CallSite> sites, uint32_t maxDepth,
                         std::span<const PlainInstruction> plain);
    const ExprCode* shared(const Instruction& only, std::span<const double> numbers);

    // An expression's record, its numbers, its instructions and its compact form lie together: the commonest
    // expressions fit in a cache line or two.
    BlockArena<std::byte> plain_;
    BlockArena<Value> constants_;
    BlockArena<CallSite> sites_;
    // The shared codes: by the bits of the number, and by variable id.
    std::unordered_map<uint64_t, const ExprCode*> numberCodes_;
    std::vector<const ExprCode*> variableCodes_;
};

}  // namespace tarnwick
