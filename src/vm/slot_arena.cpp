// The machine's slot arena: the chunks of each thread, added as deeper runs need them.
#include "vm/slot_arena.h"

#include <algorithm>

namespace tarnwick {

namespace {

constexpr std::size_t kChunkSlots = 1024;

thread_local std::unique_ptr<SlotArena> ownedArena;

}  // namespace

constinit thread_local SlotArena* arenaOfThread = nullptr;

SlotArena& makeThreadArena() {
    ownedArena = std::make_unique<SlotArena>();
    arenaOfThread = ownedArena.get();
    return *arenaOfThread;
}

void useChunk(SlotArena& arena, std::size_t index, std::size_t count) {
    const std::size_t size = std::max(kChunkSlots, count);
    if (index == arena.chunks.size()) {
        arena.chunks.push_back(std::make_unique<Value[]>(size));
        arena.sizes.push_back(size);
    } else if (arena.sizes[index] < size) {  // a chunk above every frame in use: free to replace
        arena.chunks[index] = std::make_unique<Value[]>(size);
        arena.sizes[index] = size;
    }
    arena.chunk = index;
    arena.used = 0;
}

}  // namespace tarnwick
