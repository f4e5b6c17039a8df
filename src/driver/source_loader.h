// Source loading: reading a script file whole and replacing its `import "file"` lines by the files
// they name, recursively, so that the tokenizer sees one flat text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/source_map.h"
#include "exec/interpreter.h"

namespace tarnwick {

// The most source text one run takes: the main script alone, and the script with every import expanded.
// Far above any program written by hand, and low enough that a runaway generator or /dev/zero given as a
// script ends with a message instead of taking all memory (tokens and trees take several times the text).
inline constexpr std::size_t kMaxSourceBytes = std::size_t{16} << 20;

// Which file a path reached: a file named by two paths (lib.trw, ./lib.trw, a link) is one file.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A script or imported file as read: its bytes, or "" when it could not be read or is empty.
struct SourceFile {
    std::string text;
    FileIdentity identity;
    // Set when the file holds more than kMaxSourceBytes; `text` is then "".
    bool tooLarge = false;
};

// Reads any readable file to its end: a regular file, a named pipe, /dev/stdin. A directory, or a path with a
// NUL in it, cannot be read. A backslash in the path is taken as a directory separator.
SourceFile readSourceFile(const std::string& path);

// The text of readSourceFile alone.
std::string readWholeFile(const std::string& path);

// What expansion has taken so far: the lower-case paths (the main script's first) and the files they reached.
struct ImportLog {
    std::vector<std::string> paths;
    std::vector<FileIdentity> files;
};

// The message for a file or an expansion past kMaxSourceBytes, after the path: " (larger than 16 MB)".
std::string tooLargeNote();

// The path up to and including its last "/" or "\", or "" when it has neither.
std::string directoryOf(std::string_view path);

// `text` with every import line replaced by the expanded text of the file it names, followed by one
// empty line. Relative import paths are taken from `directory` (that of the file `text` came from).
// `imported` holds what was already taken (the main script first); each file is included once, whatever
// path names it, so a repeated import, and the import that closes a cycle, simply vanish. Unreadable
// imports, and one that would take the expanded text past kMaxSourceBytes, are reported on the console and
// expansion goes on without them.
// In every file a UTF-8 byte-order mark at the start is dropped, and a first line beginning with "#!" (the
// interpreter line of an executable script) becomes an empty line.
// When `map` is given, its first file names the file `text` came from; the origin of every line of the
// result is appended to it.
std::string expandImports(Interpreter& interp, std::string_view text, std::string_view directory,
                          ImportLog& imported, SourceMap* map = nullptr);

}  // namespace tarnwick
