// The reserved-word list: the built-in constants (pi, tau, euler, epsilon, null, inf, nan) and the keywords.
#include "runtime/reserved_names.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarnwick {

namespace {

// Sorted, so a lookup is a binary search over a small constant array.
constexpr std::array<std::string_view, 111> kReservedWords = {
    "alert", "and", "append", "as", "at", "beep", "bell", "binary", "break", "byref", "byval", "call", "case",
    "clear", "close", "cls", "color", "colour", "continue", "cycle", "data", "dclear", "ddel", "dec", "delete",
    "dict", "dim", "div", "dkeys", "do", "dset", "else", "elseif", "end", "endfunction", "endif", "endsel",
    "endselect", "endsub", "endtype", "epsilon", "erase", "euler", "exit", "false", "for", "function", "gosub",
    "goto", "if", "import", "inc", "inf", "input", "insert", "inverse", "is", "keyremove", "kill", "let", "line",
    "local", "locate", "loop", "mat", "mod", "mxprint", "name", "nan", "next", "nop", "normal", "not", "null",
    "open", "or", "output", "pause", "pi", "playsound", "pop", "preserve", "print", "push", "random", "read",
    "redim", "restore", "return", "reverse", "seek", "select", "sleep", "sort", "sound", "split", "step", "stop",
    "sub", "swap", "system", "tau", "then", "to", "true", "type", "until", "wait", "wend", "while", "xor"
};

// binary_search in isReservedName needs this order; a word added out of place fails the build
// here.
static_assert(std::is_sorted(kReservedWords.begin(), kReservedWords.end()));

// Runs at compile time to size the lowering buffer of isReservedName.
constexpr size_t longestReservedWord() {
    size_t n = 0;
    for (std::string_view w : kReservedWords) n = std::max(n, w.size());
    return n;
}

}  // namespace

// Only spaces are trimmed, so " PI " matches but a name ending in a tab does not. An empty or
// all-space name gives false.
bool isReservedName(std::string_view name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    // With "  Pi ", first is 2 and the last non-space is 3, giving length 2 and "Pi".
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    constexpr size_t kLongest = longestReservedWord();
    // A name longer than every word cannot match, and rejecting it here keeps the copy inside the
    // fixed buffer.
    if (name.size() > kLongest) return false;
    char lower[kLongest];
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return std::binary_search(kReservedWords.begin(), kReservedWords.end(), std::string_view(lower, name.size()));
}

// A view of the constant array, so it stays valid for the whole run.
std::span<const std::string_view> reservedWords() { return kReservedWords; }

}  // namespace tarnwick
