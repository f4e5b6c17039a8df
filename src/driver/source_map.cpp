// Turning a line of the expanded source text back into the file and line it came from.
#include "driver/source_map.h"

namespace tarnwick {

std::string SourceMap::placeOf(int64_t expandedLine) const {
    if (lines.empty()) return files.empty() ? std::string() : placeIn(0, 1);
    std::size_t index = expandedLine < 1 ? 0 : static_cast<std::size_t>(expandedLine - 1);
    if (index >= lines.size()) index = lines.size() - 1;
    return placeIn(lines[index].file, lines[index].line);
}

std::string SourceMap::placeIn(std::size_t file, int64_t line) const {
    return files[file] + ":" + std::to_string(line) + ": ";
}

}  // namespace tarnwick
