// The dictionary registry: creation, look-up by case-insensitive name through cached handles, and CLEAR.
#include "runtime/dictionaries.h"

#include <cmath>

#include "runtime/text_folding.h"
#include "runtime/value_text.h"

namespace tarnwick {

// Folds the name and returns its existing handle. For a new name it appends a null slot and gives
// out the old size of dictOfHandle as the handle, so every handle indexes that vector: with two
// names bound, a third gets 2. The size is read before the push and the name is moved into the map
// only after it.
int32_t dictHandle(DictRegistry& registry, std::string_view name) {
    std::string folded = lowerAscii(trimBlanks(name));
    const auto found = registry.handleOfName.find(folded);
    if (found != registry.handleOfName.end()) return found->second;
    const auto handle = static_cast<int32_t>(registry.dictOfHandle.size());
    registry.dictOfHandle.push_back(nullptr);
    registry.handleOfName.emplace(std::move(folded), handle);
    return handle;
}

// A negative handle, such as an unfilled cache, or one past the end gives nullptr, as does a name
// that is bound but has no dictionary now.
Dictionary* dictAt(const DictRegistry& registry, int32_t handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= registry.dictOfHandle.size()) return nullptr;
    return registry.dictOfHandle[static_cast<std::size_t>(handle)];
}

// Unlike dictHandle this never binds a name, so looking up an unknown name leaves the registry as
// it was.
Dictionary* findDict(DictRegistry& registry, std::string_view name) {
    const auto found = registry.handleOfName.find(lowerAscii(trimBlanks(name)));
    return found == registry.handleOfName.end() ? nullptr : dictAt(registry, found->second);
}

// Only the first call with a negative handle folds the name and binds it, even if no dictionary
// exists yet. Later calls are a bounds check and an index, and they stay valid across CLEAR
// because handles are never unbound.
Dictionary* findDictCached(DictRegistry& registry, int32_t& handle, std::string_view name) {
    if (handle < 0) handle = dictHandle(registry, name);
    return dictAt(registry, handle);
}

Dictionary& createDict(DictRegistry& registry, std::string_view name) {
    const int32_t handle = dictHandle(registry, name);
    // Re-creation only swaps in a fresh table. The name keeps the spelling it was first created
    // with, so DICT Foo after DICT foo still shows "foo".
    if (Dictionary* existing = dictAt(registry, handle)) {
        existing->table = VarTable{};
        return *existing;
    }
    // Owned by entries; the slot of the handle holds a raw pointer to it.
    auto dict = std::make_unique<Dictionary>();
    dict->name = std::string(trimBlanks(name));
    Dictionary* created = dict.get();
    registry.entries.push_back(std::move(dict));
    registry.dictOfHandle[static_cast<std::size_t>(handle)] = created;
    return *created;
}

std::string dictKey(Reporter& report, const Value& key) {
    return key.isString() ? key.text : displayText(report, key);
}

void setEntry(Reporter& report, VarTable& table, std::string_view key, const Value& value) {
    if (value.isString()) {
        table.set(key, value.text);
        return;
    }
    // Booleans, rationals, complex values and NaN always go through the text path at the end.
    if (!value.isBoolean && !value.isRational && !value.isComplex && !std::isnan(value.number)) {
        const double rounded = roundTo16Digits(value.number);
        // The few numbers next to a power of ten whose text would not come back from the rounding keep the text.
        if (rounded == value.number || !storedTextMayDiffer(value.number, rounded)) {
            table.setNumber(key, rounded);
            return;
        }
    }
    table.set(key, valueToText(report, value));
}

// Freeing entries leaves every slot dangling until the loop below nulls it. handleOfName is left
// alone, so cached handles give nullptr until createDict fills their slot again.
void clearDicts(DictRegistry& registry) {
    registry.entries.clear();
    for (Dictionary*& dict : registry.dictOfHandle) dict = nullptr;
}

}  // namespace tarnwick
