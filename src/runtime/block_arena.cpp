// Block memory for the arenas and pools: huge-page blocks for the large ones.
#include "runtime/block_arena.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace tarnwick {

void* allocateBlock(std::size_t bytes) {
    void* block = nullptr;
    if (kPooledMemory && bytes >= kHugePage) {
        // aligned_alloc takes a size that is a whole number of the alignment.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        block = std::aligned_alloc(kHugePage, rounded);
#ifdef MADV_HUGEPAGE
        if (block) madvise(block, rounded, MADV_HUGEPAGE);
#endif
    } else {
        block = std::malloc(bytes == 0 ? 1 : bytes);
    }
    if (!block) throw std::bad_alloc();
    return block;
}

void freeBlock(void* block) noexcept { std::free(block); }

}  // namespace tarnwick
