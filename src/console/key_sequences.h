// Terminal key sequences: the escape sequences a terminal sends for cursor, editing and function keys,
// turned into the two-byte extended keys that scripts test for (lead byte CHR$(0), then the scan code).
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// True once `bytes` (beginning with ESC) holds a whole escape sequence, so reading can stop.
bool isCompleteKeySequence(std::string_view bytes);

// The extended key for a whole escape sequence, or "" for one that names no key we know.
std::string decodeKeySequence(std::string_view bytes);

}  // namespace tarnwick
