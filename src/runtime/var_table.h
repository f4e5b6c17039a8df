// The string-keyed open-addressing hash table behind dictionaries, labels, string-type markers and record
// instances. Its slot order is observable (dictionary keys are listed in slot order), so hashing, probing and
// growth follow one fixed recipe: 32-bit FNV-1a, home slot = hash mod capacity, linear probing, doubling at load 0.7.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct VarSlot {
    std::string key;
    std::string value;
    bool used = false;
    // A dictionary entry may keep a plain number in place of its text (setNumber): `value` then holds the
    // double's eight bytes, within the string's own small buffer, so that a slot costs no more memory than a
    // text slot; its text is formatNumber(number()). Other tables never store numbers.
    bool holdsNumber = false;
    double number() const {
        double x = 0.0;
        std::memcpy(&x, value.data(), sizeof x);
        return x;
    }
};

inline constexpr int64_t kVarTableInitialCapacity = 64;

struct VarTable {
    // Public so that callers can walk the keys in slot order; `capacity` always equals slots.size().
    std::vector<VarSlot> slots = std::vector<VarSlot>(kVarTableInitialCapacity);
    int64_t capacity = kVarTableInitialCapacity;
    int64_t count = 0;
    // The slot where the last look-up found or set its key. Keys are unique, so when that slot still holds the
    // looked-up key it is the key's slot whatever happened since: DHAS, DGET and DSET of one key in a row hash it
    // once. Every use checks it, so no change of the table needs to reset it.
    mutable int64_t lastIndex = 0;

    // Insert or overwrite. The growth test runs before every attempt, also when the key already exists.
    void set(std::string_view key, std::string_view value);
    // The same with a number kept as it is; the caller makes sure its text comes back as that number.
    void setNumber(std::string_view key, double number);
    // The stored value, or "" when the key is absent.
    std::string get(std::string_view key) const;
    // The stored value, or nullptr when the key is absent (no copy). For a table that holds no numbers.
    const std::string* find(std::string_view key) const;
    // The slot holding the key, or nullptr: a text or a number.
    const VarSlot* findSlot(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // Removes a key and re-seats the rest of its probe cluster so every other key stays reachable.
    void removeKey(std::string_view key);
    bool empty() const { return count == 0; }

private:
    void grow();
    // Index of the slot holding `key`, or -1.
    int64_t findIndex(std::string_view key) const;
    bool lastIndexHolds(std::string_view key) const;
    // The slot to write `key` into (growing first when the load test says so): its own, or the first free one of
    // its probe sequence, then counted as used.
    VarSlot& slotToSet(std::string_view key);
    // Moves a slot whose key is known to be absent to the first free slot of its probe sequence (no growth test).
    void insertFresh(VarSlot&& from);
};

// 32-bit FNV-1a over the key's bytes.
uint32_t fnv1aHash(std::string_view key);

}  // namespace tarnwick
