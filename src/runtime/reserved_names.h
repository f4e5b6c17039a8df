// The built-in constants and keywords that scripts may not assign to.
#pragma once

#include <span>
#include <string_view>

namespace tarnwick {

// True when `name`, trimmed of spaces and lower-cased, is one of the reserved words.
bool isReservedName(std::string_view name);

// The reserved words themselves, lower case and sorted.
std::span<const std::string_view> reservedWords();

}  // namespace tarnwick
