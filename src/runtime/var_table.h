// The string-keyed open-addressing hash table behind dictionaries, labels, string-type markers and record
// instances. Its slot order is observable (dictionary keys are listed in slot order), so hashing, probing and
// growth follow one fixed recipe: 32-bit FNV-1a, home slot = hash mod capacity, linear probing, doubling at load 0.7.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct VarSlot {
    std::string key;
    std::string value;
    bool used = false;
};

inline constexpr int64_t kVarTableInitialCapacity = 64;

struct VarTable {
    // Public so that callers can walk the keys in slot order; `capacity` always equals slots.size().
    std::vector<VarSlot> slots = std::vector<VarSlot>(kVarTableInitialCapacity);
    int64_t capacity = kVarTableInitialCapacity;
    int64_t count = 0;

    // Insert or overwrite. The growth test runs before every attempt, also when the key already exists.
    void set(std::string_view key, std::string_view value);
    // The stored value, or "" when the key is absent.
    std::string get(std::string_view key) const;
    // The stored value, or nullptr when the key is absent (no copy).
    const std::string* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Removes a key and re-seats the rest of its probe cluster so every other key stays reachable.
    void removeKey(std::string_view key);
    bool empty() const { return count == 0; }

private:
    void grow();
    // Index of the slot holding `key`, or -1.
    int64_t findIndex(std::string_view key) const;
    // Stores a key known to be absent at the first free slot of its probe sequence (no growth test).
    void insertFresh(std::string key, std::string value);
};

// 32-bit FNV-1a over the key's bytes.
uint32_t fnv1aHash(std::string_view key);

}  // namespace tarnwick
