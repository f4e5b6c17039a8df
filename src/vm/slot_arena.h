// The machine's Value slots: frames of slots taken from chunks that never move, so that a built-in or FUNCTION
// called from one run of code runs other code above it while the caller's slots stay where they are.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/value.h"

namespace tarnwick {

// The chunks of one thread. Slots keep their text buffers for reuse.
struct SlotArena {
    std::vector<std::unique_ptr<Value[]>> chunks;
    std::vector<std::size_t> sizes;
    std::size_t chunk = 0;
    std::size_t used = 0;
};

// The running thread's arena, made on its first frame and released with the thread. Reached through a plain
// pointer, constant-initialised, so that taking a frame needs no initialisation check.
extern constinit thread_local SlotArena* arenaOfThread;
SlotArena& makeThreadArena();
// Makes chunk `index` the current one, with room for `count` slots from its start.
void useChunk(SlotArena& arena, std::size_t index, std::size_t count);

// The slots of one run of code, or of one call's arguments, given back when the frame ends (however it ends).
class SlotFrame {
public:
    explicit SlotFrame(std::size_t count)
        : arena_(arenaOfThread ? *arenaOfThread : makeThreadArena()),
          savedChunk_(arena_.chunk),
          savedUsed_(arena_.used) {
        if (arena_.chunks.empty()) {
            useChunk(arena_, 0, count);
        } else if (arena_.sizes[arena_.chunk] - arena_.used < count) {
            useChunk(arena_, arena_.chunk + 1, count);
        }
        base = arena_.chunks[arena_.chunk].get() + arena_.used;
        arena_.used += count;
    }
    ~SlotFrame() {
        arena_.chunk = savedChunk_;
        arena_.used = savedUsed_;
    }
    SlotFrame(const SlotFrame&) = delete;
    SlotFrame& operator=(const SlotFrame&) = delete;

    Value* base = nullptr;

private:
    SlotArena& arena_;
    std::size_t savedChunk_;
    std::size_t savedUsed_;
};

}  // namespace tarnwick
