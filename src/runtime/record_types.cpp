// The record-type table: lookup by folded name, and the field variables of a record resolved once.
#include "runtime/record_types.h"

#include "runtime/text_folding.h"
#include "runtime/variable_store.h"

namespace tarnwick {

int findType(const RecordTypes& recordTypes, std::string_view name) {
    const std::string lower = lowerAscii(trimBlanks(name));
    const std::vector<RecordType>& types = recordTypes.types;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i].name == lower) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<int>& recordFieldIds(RecordTypes& recordTypes, VariableStore& variables, int recordId,
                                       int typeIndex) {
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(recordId)) << 32) |
                         static_cast<uint32_t>(typeIndex);
    auto& cache = recordTypes.fieldIds;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Copied: creating ids may move the name vector.
    const std::string record = variableName(variables, recordId);
    std::vector<int> ids;
    for (const RecordField& field : recordTypes.types[static_cast<std::size_t>(typeIndex)].fields) {
        ids.push_back(variableId(variables, record + "." + field.name));
    }
    return cache.emplace(key, std::move(ids)).first->second;
}

}  // namespace tarnwick
