// Source loading: reading a script file whole and replacing its `import "file"` lines by the files
// they name, recursively, so that the tokenizer sees one flat text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/source_map.h"
#include "runtime/interpreter.h"

namespace tarnwick {

// The whole file as bytes, or "" when it cannot be opened, is not a regular file, or is empty.
// A backslash in the path is taken as a directory separator when the file is opened.
std::string readWholeFile(const std::string& path);

// The path up to and including its last "/" or "\", or "" when it has neither.
std::string directoryOf(std::string_view path);

// `text` with every import line replaced by the expanded text of the file it names, followed by one
// empty line. Relative import paths are taken from `directory` (that of the file `text` came from).
// `importedPaths` holds the lower-case paths already taken (the main script's first); each file is
// included once, so a repeated import, and the import that closes a cycle, simply vanish.
// Unreadable imports are reported on the console and expansion goes on.
// In every file a UTF-8 byte-order mark at the start is dropped, and a first line beginning with "#!" (the
// interpreter line of an executable script) becomes an empty line.
// When `map` is given, its first file names the file `text` came from; the origin of every line of the
// result is appended to it.
std::string expandImports(Interpreter& interp, std::string_view text, std::string_view directory,
                          std::vector<std::string>& importedPaths, SourceMap* map = nullptr);

}  // namespace tarnwick
