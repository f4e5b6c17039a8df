// Packing compiled expressions into the store's blocks.
#include "vm/code_store.h"

#include <algorithm>
#include <memory>
#include <new>

namespace tarnwick {

namespace {

// Each part starts on a boundary that suits the next: the record, the numbers and the instructions all need 8
// bytes at most, and their sizes keep that alignment.
static_assert(alignof(ExprCode) <= 8 && sizeof(ExprCode) % 8 == 0);
static_assert(alignof(double) <= 8 && alignof(Instruction) <= 8 && sizeof(Instruction) % 8 == 0);
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 8);

// Block sizes in elements: the first blocks fit a short script, the largest ones (1 MB of plain code) keep a
// long script's count of blocks small.
constexpr std::size_t kFirstPlainBlock = 4096;
constexpr std::size_t kLargestPlainBlock = std::size_t{1} << 20;
constexpr std::size_t kFirstObjectBlock = 16;
constexpr std::size_t kLargestObjectBlock = 4096;

template <typename T>
T* moveInto(BlockArena<T>& arena, std::span<T> items) {
    if (items.empty()) return nullptr;
    T* first = arena.allocate(items.size());
    std::move(items.begin(), items.end(), first);
    return first;
}

}  // namespace

CodeStore::CodeStore()
    : plain_(kFirstPlainBlock, kLargestPlainBlock),
      constants_(kFirstObjectBlock, kLargestObjectBlock),
      sites_(kFirstObjectBlock, kLargestObjectBlock) {}

const ExprCode& CodeStore::keep(std::span<const Instruction> code, std::span<const double> numbers,
                                std::span<Value> constants, std::span<CallSite> sites, uint32_t maxDepth) {
    std::byte* memory = plain_.allocate(sizeof(ExprCode) + numbers.size_bytes() + code.size_bytes());
    auto* const numberPart = reinterpret_cast<double*>(memory + sizeof(ExprCode));
    auto* const codePart = reinterpret_cast<Instruction*>(numberPart + numbers.size());
    std::uninitialized_copy(numbers.begin(), numbers.end(), numberPart);
    std::uninitialized_copy(code.begin(), code.end(), codePart);
    const Value* const constantPart = moveInto(constants_, constants);
    const CallSite* const sitePart = moveInto(sites_, sites);
    // A code too deep for the run on doubles goes to the Value machine from the start.
    return *new (memory) ExprCode{{codePart, code.size()}, numberPart, constantPart, {sitePart, sites.size()},
                                  maxDepth, maxDepth > kPlainDepth};
}

void CodeStore::clear() {
    plain_.clear();
    constants_.clear();
    sites_.clear();
}

}  // namespace tarnwick
