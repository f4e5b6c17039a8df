// Looking procedures up by name in the procedure table.
#include "exec/procedures.h"

#include "exec/interpreter.h"

namespace tarnwick {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only ASCII A to Z are shifted, so any other byte, non-ASCII included, must match exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `text` is lowered, so `lower` must already be lower-case: "Foo" matches "foo" but never
// "FOO".
bool equalsLowered(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != lower[i]) return false;
    }
    return true;
}

}  // namespace

// Spaces and tabs alone are trimmed from both ends; a name left empty is still compared.
int findProcedure(const Interpreter& interp, std::string_view name) {
    while (!name.empty() && isBlank(name.front())) name.remove_prefix(1);
    while (!name.empty() && isBlank(name.back())) name.remove_suffix(1);
    // A linear scan in table order, so lookups cost one pass over every procedure.
    for (std::size_t i = 0; i < interp.procedures.size(); ++i) {
        if (equalsLowered(name, interp.procedures[i].lowerName)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tarnwick
