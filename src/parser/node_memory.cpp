// The slot pools behind statement records and expression nodes: a free list per slot size, and blocks that are
// filled from the front and advised to the kernel as huge pages.
#include "parser/node_memory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#include "runtime/block_arena.h"

namespace tarnwick {

namespace {

// Slot sizes are multiples of 8, which suits every field of a statement or node (none needs more alignment).
constexpr std::size_t kGrain = 8;
// Records up to this size are pooled; a larger one (there is none today) takes a heap allocation of its own.
constexpr std::size_t kLargestSlot = 512;
// Blocks start small, so that a short script touches little memory (a huge page is faulted in whole), and
// double up to whole huge pages, so that the kernel can back a long program's blocks with huge pages: a program
// of a million lines then costs some hundred page faults instead of some hundred thousand.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kLargestBlockBytes = 8 * kHugePage;

struct FreeSlot {
    FreeSlot* next;
};

struct Pools {
    std::array<FreeSlot*, kLargestSlot / kGrain + 1> freeSlots{};
    char* next = nullptr;  // the unused rest of the newest block
    char* end = nullptr;
    std::size_t blockBytes = 0;  // the size of the newest block
};

Pools pools;

std::size_t slotSize(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

void newBlock() {
    // The rest of the previous block, too small for this request, is left unused.
    pools.blockBytes = pools.blockBytes == 0 ? kFirstBlockBytes : std::min(pools.blockBytes * 2, kLargestBlockBytes);
    pools.next = static_cast<char*>(allocateBlock(pools.blockBytes));
    pools.end = pools.next + pools.blockBytes;
}

}  // namespace

void* allocateNodeMemory(std::size_t size) {
    const std::size_t slot = slotSize(size == 0 ? 1 : size);
    if (!kPooledMemory || slot > kLargestSlot) return ::operator new(size);
    FreeSlot*& freed = pools.freeSlots[slot / kGrain];
    if (freed) {
        FreeSlot* reused = freed;
        freed = reused->next;
        return reused;
    }
    if (static_cast<std::size_t>(pools.end - pools.next) < slot) newBlock();
    void* fresh = pools.next;
    pools.next += slot;
    return fresh;
}

void freeNodeMemory(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    const std::size_t slot = slotSize(size == 0 ? 1 : size);
    if (!kPooledMemory || slot > kLargestSlot) {
        ::operator delete(memory);
        return;
    }
    FreeSlot*& freed = pools.freeSlots[slot / kGrain];
    freed = new (memory) FreeSlot{freed};
}

}  // namespace tarnwick
