// The executor's run-time stacks: GOSUB returns, active FOR loops, active loops of every kind and open
// SELECT CASE blocks, with the push rule they share.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/value.h"

namespace tarnwick {

struct GosubEntry {
    int64_t returnIndex = 0;
    // RETURN puts these tops back, discarding the loops entered inside the subroutine.
    int64_t savedForTop = -1;
    int64_t savedLoopTop = -1;
};

// A counted FOR loop. The variable is re-read from the variable store at every NEXT, so the body may change it.
struct ForEntry {
    int variableId = -1;
    double limit = 0.0;
    double step = 0.0;
    int64_t bodyStart = 0;
    // FOR ... IN: the array's registry handle and the position of the element in the loop variable; `limit`
    // is then the last position.
    bool isArrayLoop = false;
    int32_t arrayHandle = -1;
    int64_t elementPosition = 0;
};

// Whether a counted loop goes round again once its variable has become `sum`: while it has not passed the
// limit, upwards for a positive step and downwards otherwise. A NaN sum passes every limit and ends the loop.
inline bool countedLoopGoesOn(const ForEntry& entry, double sum) {
    return entry.step <= 0.0 ? sum >= entry.limit : sum <= entry.limit;
}

// One active loop of any kind, as BREAK and CONTINUE count them.
struct LoopEntry {
    bool isCounted = false;  // FOR or FOR IN: leaving it also drops the top FOR entry
    int64_t endIndex = 0;    // its NEXT, WEND or LOOP
};

struct SelectEntry {
    Value selector;
    bool matched = false;
};

// Each stack keeps a top index beside its entries, and entries above the top are kept rather than dropped:
// RETURN may restore a top saved before a BREAK popped below it, and then those entries are in force again.
// Nesting (or loops repeatedly left by GOTO) beyond this depth stops the run with a message instead of
// growing without bound.
inline constexpr int64_t kMaxStackDepth = 65536;

// Places `entry` above `top`; false when the stack already holds kMaxStackDepth entries up to the top.
template <typename Entry>
bool pushEntry(std::vector<Entry>& stack, int64_t& top, Entry entry) {
    if (top + 1 >= kMaxStackDepth) return false;
    ++top;
    if (top < static_cast<int64_t>(stack.size())) {
        stack[static_cast<size_t>(top)] = std::move(entry);
    } else {
        stack.push_back(std::move(entry));
    }
    return true;
}

}  // namespace tarnwick
