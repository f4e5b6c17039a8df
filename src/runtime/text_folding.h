// Blank trimming and ASCII lower-casing: how names, keywords, labels, switches and paths are normalised
// before they are compared.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Leading and trailing spaces removed; tabs are text and stay.
inline std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A to Z become a to z; every other byte stays as it is.
inline std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace tarnwick
