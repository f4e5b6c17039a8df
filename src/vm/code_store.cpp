// Packing compiled expressions into the store's blocks.
#include "vm/code_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <memory>
#include <new>

#include "vm/binary_operator.h"

namespace tarnwick {

namespace {

// Each part starts on a boundary that suits the next: the record, the numbers and the instructions all need 8
// bytes at most, their sizes keep that alignment, and every block starts aligned for any object.
static_assert(alignof(ExprCode) <= 8 && sizeof(ExprCode) % 8 == 0);
static_assert(alignof(double) <= 8 && alignof(Instruction) <= 8 && sizeof(Instruction) % 8 == 0);
static_assert(alignof(PlainInstruction) <= 8 && sizeof(PlainInstruction) % 8 == 0);
static_assert(alignof(std::max_align_t) >= 8);

// Block sizes in elements: the first blocks fit a short script, the largest ones (two huge pages of plain code)
// keep a long script's count of blocks and page faults small.
constexpr std::size_t kFirstPlainBlock = 4096;
constexpr std::size_t kLargestPlainBlock = 2 * kHugePage;
constexpr std::size_t kFirstObjectBlock = 16;
constexpr std::size_t kLargestObjectBlock = 4096;

// The instruction of a shared number's code, whose only number is its first.
const Instruction kOnlyInstruction[1] = {{Op::PushNumber, RightOperand::Stack, 0}};

// Whether the compact form has an instruction that only the machine's full loop runs: a power, or an element
// whose last subscript (the only one, or the second) is a variable or a number rather than computed.
bool needsFullLoop(std::span<const PlainInstruction> plain) {
    return std::any_of(plain.begin(), plain.end(), [](const PlainInstruction& in) {
        const int operation = plainOperation(in.shape);
        return (operation == kPlainElement && plainRightPlace(in.shape) != PlainPlace::Register) ||
               operation == static_cast<int>(BinaryOperator::Power);
    });
}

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
                                std::span<Value> constants, std::span<CallSite> sites, uint32_t maxDepth,
                                std::span<const PlainInstruction> plain) {
    if (code.size() == 1 && constants.empty() && sites.empty()) {
        if (const ExprCode* one = shared(code.front(), numbers)) return *one;
    }
    return pack(code, numbers, constants, sites, maxDepth, plain);
}

// The code of a lone number or variable, made on its first use. Sharing it shares its note that the run on
// doubles failed too, which then holds for every use alike: the same variable is not a plain number (a number
// always is).
const ExprCode* CodeStore::shared(const Instruction& only, std::span<const double> numbers) {
    if (only.op == Op::PushNumber) {
        const double x = numbers[static_cast<std::size_t>(only.a)];
        const ExprCode*& code = numberCodes_[std::bit_cast<uint64_t>(x)];
        if (!code) code = &pack(std::span(&kOnlyInstruction[0], 1), std::span(&x, 1), {}, {}, 1, {});
        return code;
    }
    if (only.op == Op::LoadVar && only.a >= 0) {
        const auto id = static_cast<std::size_t>(only.a);
        if (id >= variableCodes_.size()) variableCodes_.resize(id + 1, nullptr);
        const ExprCode*& code = variableCodes_[id];
        if (!code) code = &pack(std::span(&only, 1), {}, {}, {}, 1, {});
        return code;
    }
    return nullptr;
}

const ExprCode& CodeStore::pack(std::span<const Instruction> code, std::span<const double> numbers,
                                std::span<Value> constants, std::span<CallSite> sites, uint32_t maxDepth,
                                std::span<const PlainInstruction> plain) {
    // ExprCode::plainCode finds the compact form right after the instructions.
    const std::size_t plainCount = plain.size() < (1U << 15) ? plain.size() : 0;
    std::byte* memory = plain_.allocate(sizeof(ExprCode) + numbers.size_bytes() + code.size_bytes() +
                                        plainCount * sizeof(PlainInstruction));
    auto* const numberPart = reinterpret_cast<double*>(memory + sizeof(ExprCode));
    auto* const codePart = reinterpret_cast<Instruction*>(numberPart + numbers.size());
    std::uninitialized_copy(numbers.begin(), numbers.end(), numberPart);
    std::uninitialized_copy(code.begin(), code.end(), codePart);
    std::uninitialized_copy_n(plain.begin(), plainCount, reinterpret_cast<PlainInstruction*>(codePart + code.size()));
    const Value* const constantPart = moveInto(constants_, constants);
    const CallSite* const sitePart = moveInto(sites_, sites);
    // A code too deep for the run on doubles goes to the Value machine from the start.
    return *new (memory) ExprCode{{codePart, code.size()}, numberPart, constantPart, {sitePart, sites.size()},
                                  maxDepth, maxDepth > kPlainDepth, false, static_cast<uint16_t>(plainCount),
                                  needsFullLoop(plain.first(plainCount))};
}

void CodeStore::clear() {
    numberCodes_.clear();
    variableCodes_.clear();
    plain_.clear();
    constants_.clear();
    sites_.clear();
}

}  // namespace tarnwick
