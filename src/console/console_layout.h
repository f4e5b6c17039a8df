// Console arithmetic shared by every console: colour numbers, how text moves the output column,
// print zones and TAB. Kept apart so the terminal and the recording console cannot drift apart.
#pragma once

#include <string_view>

#include "console/console.h"

namespace tarnwick {

// Print zones begin at columns 1, 15, 29, ...
inline constexpr int kZoneWidth = 14;
// Columns assumed when the width of the output cannot be asked (a pipe or a file).
inline constexpr int kDefaultWidth = 80;

// A colour number as the console takes it: modulo 16, never negative.
int consoleColourNumber(int colour);

// The 1-based column after `text` is written at `column` on a console `width` columns wide.
// Writing past the last column wraps to column 1 as the console does; a line end, a carriage return
// or a tab behave as on a terminal, and UTF-8 continuation bytes take no column of their own.
int columnAfter(int column, std::string_view text, int width);

// Blanks to the next print zone, or a line end when that zone would begin at or past the width.
void advanceToNextZone(Console& console);

// TAB(n): blanks up to column n of this line, beginning a new line first when already past it.
// A column below 1 counts as 1; one beyond the width is first reduced modulo the width.
void advanceToColumn(Console& console, int column);

}  // namespace tarnwick
