// The fixed hashing, probing, growth and removal rules of VarTable.
#include "runtime/var_table.h"

#include <utility>

namespace tarnwick {

uint32_t fnv1aHash(std::string_view key) {
    uint32_t h = 2166136261u;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

namespace {

// The remainder is taken on the low 32 bits of the capacity, as unsigned values.
int64_t homeSlot(std::string_view key, int64_t capacity) {
    const uint32_t modulus = static_cast<uint32_t>(capacity);
    // Tables start at 64 slots and double, so the remainder is a mask (a division costs dozens of cycles).
    if (modulus != 0 && (modulus & (modulus - 1)) == 0) return static_cast<int64_t>(fnv1aHash(key) & (modulus - 1));
    return static_cast<int64_t>(fnv1aHash(key) % modulus);
}

// The next slot of a linear probe, wrapping at the end (a compare, where a remainder would cost a division).
int64_t nextSlot(int64_t i, int64_t capacity) { return i + 1 == capacity ? 0 : i + 1; }

}  // namespace

bool VarTable::lastIndexHolds(std::string_view key) const {
    if (lastIndex >= capacity) return false;
    const VarSlot& slot = slots[static_cast<size_t>(lastIndex)];
    return slot.used && slot.key == key;
}

int64_t VarTable::findIndex(std::string_view key) const {
    if (capacity <= 0 || count == 0) return -1;
    if (lastIndexHolds(key)) return lastIndex;
    const int64_t home = homeSlot(key, capacity);
    int64_t i = home;
    do {
        const VarSlot& slot = slots[static_cast<size_t>(i)];
        if (!slot.used) return -1;
        if (slot.key == key) {
            lastIndex = i;
            return i;
        }
        i = nextSlot(i, capacity);
    } while (i != home);
    return -1;
}

const std::string* VarTable::find(std::string_view key) const {
    const int64_t i = findIndex(key);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)].value;
}

const VarSlot* VarTable::findSlot(std::string_view key) const {
    const int64_t i = findIndex(key);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

std::string VarTable::get(std::string_view key) const {
    const std::string* value = find(key);
    return value ? *value : std::string();
}

void VarTable::insertFresh(VarSlot&& from) {
    int64_t i = homeSlot(from.key, capacity);
    while (slots[static_cast<size_t>(i)].used) i = nextSlot(i, capacity);
    slots[static_cast<size_t>(i)] = std::move(from);
    ++count;
}

void VarTable::grow() {
    std::vector<VarSlot> old = std::move(slots);
    capacity *= 2;
    count = 0;
    slots = std::vector<VarSlot>(static_cast<size_t>(capacity));
    // Re-insertion in old slot order decides where colliding keys land, so it is part of the observable order.
    for (VarSlot& slot : old) {
        if (slot.used) insertFresh(std::move(slot));
    }
}

VarSlot& VarTable::slotToSet(std::string_view key) {
    if (count * 10 >= capacity * 7) grow();
    if (lastIndexHolds(key)) return slots[static_cast<size_t>(lastIndex)];
    int64_t i = homeSlot(key, capacity);
    while (slots[static_cast<size_t>(i)].used) {
        VarSlot& slot = slots[static_cast<size_t>(i)];
        if (slot.key == key) {
            lastIndex = i;
            return slot;
        }
        i = nextSlot(i, capacity);
    }
    lastIndex = i;
    VarSlot& slot = slots[static_cast<size_t>(i)];
    slot.key.assign(key);
    slot.used = true;
    ++count;
    return slot;
}

void VarTable::set(std::string_view key, std::string_view value) {
    VarSlot& slot = slotToSet(key);
    slot.value.assign(value);
    slot.holdsNumber = false;
}

void VarTable::setNumber(std::string_view key, double number) {
    VarSlot& slot = slotToSet(key);
    // The eight bytes overwrite the old ones in place: an update of a counted key keeps the size it had.
    slot.value.resize(sizeof number);
    std::memcpy(slot.value.data(), &number, sizeof number);
    slot.holdsNumber = true;
}

void VarTable::removeKey(std::string_view key) {
    int64_t i = findIndex(key);
    if (i < 0) return;
    VarSlot& removed = slots[static_cast<size_t>(i)];
    removed = VarSlot{};
    --count;
    // Later members of the cluster may have probed past the freed slot; each is taken out and set again. The
    // load limit keeps a free slot in the table, so the walk ends; the bound only guards that invariant. A set
    // after a removal cannot grow the table, and the key it sets is absent, so setting again is a fresh insert.
    for (int64_t steps = 1; steps < capacity; ++steps) {
        i = nextSlot(i, capacity);
        VarSlot& slot = slots[static_cast<size_t>(i)];
        if (!slot.used) break;
        VarSlot taken = std::move(slot);
        slot = VarSlot{};
        --count;
        insertFresh(std::move(taken));
    }
}

}  // namespace tarnwick
