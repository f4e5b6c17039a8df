// Arenas of objects carved out of large blocks, for data made in great numbers and freed all at once (the
// compiled code of a run), and whether a build pools memory at all.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace tarnwick {

// The sanitizers see each object only when it has an allocation of its own: under them nothing is pooled, so an
// access past the end of one object's memory is caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooledMemory = false;
#else
inline constexpr bool kPooledMemory = true;
#endif
#else
inline constexpr bool kPooledMemory = true;
#endif

// A huge page on x86-64 and arm64.
inline constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Memory for a block of at least `bytes`, aligned for any object. A block of a huge page (2 MB) or more is
// aligned to huge pages and advised to the kernel as such, so that filling it costs a few page faults instead
// of hundreds; where the kernel gives no huge pages it works with ordinary ones. Freed by freeBlock.
void* allocateBlock(std::size_t bytes);
void freeBlock(void* block) noexcept;

// Hands out runs of consecutive T that never move until clear(). Blocks start small, so that a short script
// pays little, and double up to `largestBlock` elements. Each element is default-initialised (no zeroing for
// plain bytes), so pages are touched only as they are filled.
template <typename T>
class BlockArena {
public:
    BlockArena(std::size_t firstBlock, std::size_t largestBlock) : firstBlock_(firstBlock), largestBlock_(largestBlock) {}
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena() { clear(); }

    // `count` consecutive elements, fresh from their block.
    T* allocate(std::size_t count) {
        if (room_ < count) newBlock(count);
        T* first = next_;
        next_ += count;
        room_ -= count;
        return first;
    }

    // Frees every block; what was handed out is gone.
    void clear() noexcept {
        for (const Block& block : blocks_) {
            std::destroy_n(block.items, block.count);
            freeBlock(block.items);
        }
        blocks_.clear();
        next_ = nullptr;
        room_ = 0;
        blockSize_ = 0;
    }

private:
    struct Block {
        T* items;
        std::size_t count;
    };

    void newBlock(std::size_t count) {
        blockSize_ = blockSize_ == 0 ? firstBlock_ : std::min(blockSize_ * 2, largestBlock_);
        // The rest of the previous block, too small for this run, is left unused.
        const std::size_t size = kPooledMemory ? std::max(blockSize_, count) : count;
        // The block's entry comes first, so that a block once made is always freed by clear().
        Block& block = blocks_.emplace_back(Block{nullptr, 0});
        block.items = static_cast<T*>(allocateBlock(size * sizeof(T)));
        std::uninitialized_default_construct_n(block.items, size);
        block.count = size;
        next_ = block.items;
        room_ = size;
    }

    std::vector<Block> blocks_;
    T* next_ = nullptr;
    std::size_t room_ = 0;
    std::size_t blockSize_ = 0;
    std::size_t firstBlock_;
    std::size_t largestBlock_;
};

}  // namespace tarnwick
