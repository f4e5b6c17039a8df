// Where each line of an expanded source text came from, so that a message about a line can name the file
// and the line in it that the user wrote (imports included).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {

struct SourceMap {
    struct Origin {
        std::size_t file;  // index into `files`
        int64_t line;      // from 1
    };
    // Each file as its path was formed: the main script as given, an import as resolved.
    std::vector<std::string> files;
    // The origin of each line of the expanded text, the first line first.
    std::vector<Origin> lines;

    // "FILE:LINE: " for a line of the expanded text (from 1). A line past the end, such as the end of input
    // after a final line end, is placed on the last line; a map without lines places everything on line 1
    // of its first file, and one without files gives "".
    std::string placeOf(int64_t expandedLine) const;
    // "FILE:LINE: " for a line of one of the files.
    std::string placeIn(std::size_t file, int64_t line) const;
};

}  // namespace tarnwick
