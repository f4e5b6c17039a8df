// Memory for statement records and expression nodes. A script of a million lines holds millions of them, so they
// come from pools of slots carved out of large blocks instead of one heap allocation each.
#pragma once

#include <cstddef>

namespace tarnwick {

// A slot of at least `size` bytes, aligned for any statement or node. Freed slots are reused by later objects of
// the same size; the blocks themselves are kept until the process ends. Statements and trees are made and freed
// by the interpreter's one thread only, so the pools take no lock.
void* allocateNodeMemory(std::size_t size);
// Gives back a slot from allocateNodeMemory; `size` is the size it was asked for.
void freeNodeMemory(void* memory, std::size_t size) noexcept;

// Lets a record type take its memory from the pools: `delete` through a pointer to the base of a record with a
// virtual destructor passes the size of the record actually freed.
struct PooledNode {
    static void* operator new(std::size_t size) { return allocateNodeMemory(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { freeNodeMemory(memory, size); }
};

}  // namespace tarnwick
