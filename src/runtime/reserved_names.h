// The built-in constants and keywords that scripts may not assign to.
#pragma once

#include <string_view>

namespace tarnwick {

// True when `name`, trimmed of spaces and lower-cased, is one of the reserved words.
bool isReservedName(std::string_view name);

}  // namespace tarnwick
