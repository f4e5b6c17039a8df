// The store of a run's compiled code: every expression's code packed into a few large blocks, so that compiling
// an expression makes no heap allocation of its own and a script of a million lines costs memory in proportion
// to its code alone. The code stays where it is until the store is cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/block_arena.h"
#include "vm/opcodes.h"

namespace tarnwick {

class CodeStore {
public:
    CodeStore();
    CodeStore(const CodeStore&) = delete;
    CodeStore& operator=(const CodeStore&) = delete;

    // Keeps the parts of one compiled expression: instructions and numbers are copied next to the code's own
    // record, constants and call sites are moved into their blocks.
    const ExprCode& keep(std::span<const Instruction> code, std::span<const double> numbers,
                         std::span<Value> constants, std::span<CallSite> sites, uint32_t maxDepth);

    // Lets go of all the code kept so far.
    void clear();

private:
    // An expression's record, its numbers and its instructions lie together: the commonest expressions fit in
    // a cache line or two.
    BlockArena<std::byte> plain_;
    BlockArena<Value> constants_;
    BlockArena<CallSite> sites_;
};

}  // namespace tarnwick
