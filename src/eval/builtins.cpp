// Finding a built-in function by name across every family's table.
#include "eval/builtins.h"

#include <string_view>
#include <unordered_map>

namespace tarnwick {

const std::vector<std::span<const BuiltinEntry>>& builtinTables() {
    static const std::vector<std::span<const BuiltinEntry>> tables = {stringBuiltins(), numericBuiltins(),
                                                                      arrayBuiltins(), matrixBuiltins()};
    return tables;
}

// Names are resolved once per call node, not per evaluation; the index is built on the first look-up.
const BuiltinEntry* findBuiltin(std::string_view lowerName) {
    static const std::unordered_map<std::string_view, const BuiltinEntry*> index = [] {
        std::unordered_map<std::string_view, const BuiltinEntry*> byName;
        for (const auto table : builtinTables()) {
            for (const BuiltinEntry& entry : table) byName.emplace(entry.name, &entry);
        }
        return byName;
    }();
    const auto found = index.find(lowerName);
    return found == index.end() ? nullptr : found->second;
}

}  // namespace tarnwick
