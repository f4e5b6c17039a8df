// Turning a line of the expanded source text back into the file and line it came from.
#include "driver/source_map.h"

namespace tarnwick {

std::string SourceMap::placeOf(int64_t expandedLine) const {
    const std::string noFile;
    if (lines.empty()) return (files.empty() ? noFile : files.front()) + ":1: ";
    std::size_t index = expandedLine < 1 ? 0 : static_cast<std::size_t>(expandedLine - 1);
    if (index >= lines.size()) index = lines.size() - 1;
    const Origin& origin = lines[index];
    return files[origin.file] + ":" + std::to_string(origin.line) + ": ";
}

}  // namespace tarnwick
