// The pools behind statement records and expression nodes: slots that do not overlap, are aligned, are reused
// once freed, and records of every size that the parser makes.
#include "parser/node_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "parser/statement.h"

namespace tarnwick {
namespace {

struct Slot {
    char* memory;
    std::size_t size;
};

TEST(NodeMemory, SlotsAreAlignedAndKeepTheirBytes) {
    std::vector<Slot> slots;
    // Sizes of every kind, an odd one, and one above the pooled sizes.
    for (std::size_t size : {1, 8, 13, 16, 24, 120, 168, 512, 513, 4096}) {
        for (int copy = 0; copy < 50; ++copy) {
            auto* memory = static_cast<char*>(allocateNodeMemory(size));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 8, 0u) << size;
            std::memset(memory, static_cast<int>(slots.size() % 251), size);
            slots.push_back({memory, size});
        }
    }
    // Every slot still holds what was written into it: none overlaps another.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        for (std::size_t b = 0; b < slots[i].size; ++b) {
            ASSERT_EQ(static_cast<unsigned char>(slots[i].memory[b]), i % 251) << "slot " << i << " byte " << b;
        }
    }
    for (const Slot& slot : slots) freeNodeMemory(slot.memory, slot.size);
}

TEST(NodeMemory, AFreedSlotIsReusedForTheSameSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under the sanitizers every slot is an allocation of its own";
#else
    void* first = allocateNodeMemory(120);
    freeNodeMemory(first, 120);
    EXPECT_EQ(allocateNodeMemory(117), first);  // the same slot size
    void* other = allocateNodeMemory(168);
    EXPECT_NE(other, first);
    freeNodeMemory(first, 117);
    freeNodeMemory(other, 168);
#endif
}

TEST(NodeMemory, StatementsAndNodesAreMadeAndFreedThroughThePools) {
    // Deleting through the base frees the slot of the record actually made.
    std::vector<StmtPtr> statements;
    for (int i = 0; i < 1000; ++i) {
        auto assign = std::make_unique<AssignStmt>();
        assign->name = "a rather long variable name " + std::to_string(i);
        assign->expr = std::make_unique<ExprNode>(ExprKind::NumberLiteral);
        assign->expr->number = i;
        statements.push_back(std::move(assign));
        statements.push_back(std::make_unique<PlainStmt>(StmtKind::End));
    }
    for (int i = 0; i < 1000; ++i) {
        const auto& assign = static_cast<const AssignStmt&>(*statements[static_cast<std::size_t>(2 * i)]);
        ASSERT_EQ(assign.name, "a rather long variable name " + std::to_string(i));
        ASSERT_EQ(assign.expr->number, i);
        ASSERT_EQ(statements[static_cast<std::size_t>(2 * i + 1)]->kind, StmtKind::End);
    }
}

}  // namespace
}  // namespace tarnwick
