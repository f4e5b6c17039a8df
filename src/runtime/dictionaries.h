// Named dictionaries: the one registry of a run, each dictionary a VarTable whose keys are the script's keys
// and whose values are stored texts. Key order (DKEYS) is the table's slot order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/value.h"
#include "runtime/var_table.h"

namespace tarnwick {

struct Reporter;

struct Dictionary {
    std::string name;  // as written, trimmed, letter case kept
    VarTable table;
};

// Every dictionary of the run in creation order. Names are case-insensitive and unique, so the look-up by
// folded name through a map finds what a scan from the first entry would. Like arrays, a folded name gets a
// handle on first use that stays bound to it across CLEAR, so statements and calls resolve a name once.
struct DictRegistry {
    std::vector<std::unique_ptr<Dictionary>> entries;
    std::unordered_map<std::string, int32_t> handleOfName;
    std::vector<Dictionary*> dictOfHandle;  // nullptr while no dictionary has that name
};

// The handle of a name (created on first use; the dictionary need not exist).
int32_t dictHandle(DictRegistry& registry, std::string_view name);
// The dictionary a handle names now, or nullptr.
Dictionary* dictAt(const DictRegistry& registry, int32_t handle);
// The dictionary of that name (case-insensitive), or nullptr.
Dictionary* findDict(DictRegistry& registry, std::string_view name);
// The same through a handle cached by the caller (negative until the first look-up fills it).
Dictionary* findDictCached(DictRegistry& registry, int32_t& handle, std::string_view name);
// DICT: a new empty dictionary, or the existing one emptied back to 64 slots.
Dictionary& createDict(DictRegistry& registry, std::string_view name);
// The key a value addresses: a text is its own key; any other value is keyed by the text PRINT shows for it
// ("5", "true", "1/3", "2 + 3i"), so that distinct numbers never share an entry and DSET d, 5, x meets
// DGET$(d, "5").
std::string dictKey(Reporter& report, const Value& key);

// DSET's store: the entry of `key` gets the stored text of `value`. A plain number whose text reads back as its
// 16-digit rounding is kept as that number, so that DGET of it neither parses nor allocates; the text the
// language shows for it is still formatNumber's.
void setEntry(Reporter& report, VarTable& table, std::string_view key, const Value& value);

// CLEAR: no dictionaries any more. Handles stay bound to their names.
void clearDicts(DictRegistry& registry);

}  // namespace tarnwick
