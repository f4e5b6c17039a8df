// Source loading: whole-file reads and the expansion of `import "file"` lines into one source text.
#include "driver/source_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>

#include "runtime/reporter.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

// The quoted path of an import line, or nothing when the line is not one. The keyword counts in any
// letter case and may touch the opening quote; a longer word such as "importance" is not the keyword.
// Import lines are matched on blanks only: a tab is text, so a tab-indented "import" is no import.
std::optional<std::string_view> importPathOf(std::string_view line) {
    std::string_view trimmed = trimBlanks(line);
    if (trimmed.size() < 6 || lowerAscii(trimmed.substr(0, 6)) != "import") return std::nullopt;
    if (trimmed.size() > 6 && trimmed[6] != ' ' && trimmed[6] != '\t' && trimmed[6] != '"') return std::nullopt;
    std::string_view argument = trimBlanks(trimmed.substr(6));
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') return std::nullopt;
    return argument.substr(1, argument.size() - 2);
}

// A drive colon anywhere, or a leading separator, makes a path absolute.
bool isAbsolutePath(std::string_view path) {
    return path.find(':') != std::string_view::npos || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

// A file whose import lines are still being expanded, and how far. The main text is read where the caller keeps
// it; an imported file's text is owned here.
struct OpenSource {
    std::string owned;
    std::string_view borrowed;
    std::string directory;
    size_t position = 0;
    size_t file = 0;    // its index in the source map's files
    int64_t line = 0;   // the number of lines taken so far

    std::string_view text() const { return borrowed.data() ? borrowed : std::string_view(owned); }
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where a file's text starts: after a UTF-8 byte-order mark, which editors may write and is no source.
size_t textStart(std::string_view text) { return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; }

}  // namespace

SourceFile readSourceFile(const std::string& path) {
    SourceFile file;
    // A NUL would silently cut the name short when handed to the system.
    if (path.find('\0') != std::string::npos) return file;
    std::string systemPath = path;
    std::replace(systemPath.begin(), systemPath.end(), '\\', '/');
    int fd = ::open(systemPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return file;
    struct stat status {};
    if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        ::close(fd);
        return file;
    }
    file.identity = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
    // A regular file says its length; a pipe or a device is read in pieces until its end or the cap.
    if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > kMaxSourceBytes) {
        file.tooLarge = true;
    } else {
        std::string& content = file.text;
        // One byte more than a regular file's length lets the read that finds its end fit, instead of doubling
        // the buffer (and touching all of the new half) only to learn that nothing more comes.
        content.resize(S_ISREG(status.st_mode) && status.st_size > 0 ? static_cast<size_t>(status.st_size) + 1 : 65536);
        size_t filled = 0;
        for (;;) {
            if (filled == content.size()) {
                if (filled > kMaxSourceBytes) break;
                content.resize(std::min(content.size() * 2, kMaxSourceBytes + 1));
            }
            ssize_t count = ::read(fd, content.data() + filled, content.size() - filled);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;
            filled += static_cast<size_t>(count);
        }
        content.resize(filled);
        if (filled > kMaxSourceBytes) {
            file.tooLarge = true;
            content.clear();
            content.shrink_to_fit();
        }
    }
    ::close(fd);
    return file;
}

std::string readWholeFile(const std::string& path) { return readSourceFile(path).text; }

std::string tooLargeNote() { return " (larger than " + std::to_string(kMaxSourceBytes >> 20) + " MB)"; }

std::string directoryOf(std::string_view path) {
    size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string() : std::string(path.substr(0, separator + 1));
}

// Works through a stack of open files instead of recursing, so a long chain of imports cannot exhaust
// the C++ stack. Every path and every file taken is recorded, so every cycle is caught, each file comes in
// once, and expansion always ends.
std::string expandImports(Interpreter& interp, std::string_view text, std::string_view directory,
                          ImportLog& imported, SourceMap* map) {
    std::string result;
    // A script without imports is expanded into one allocation: its lines come out no longer than they went in,
    // apart from a line end added at the end.
    result.reserve(text.size() + 1);
    // Every line appended to the result is recorded with its origin when a map is kept.
    auto noteLine = [map](const OpenSource& source) {
        if (map) map->lines.push_back({source.file, source.line});
    };
    std::vector<OpenSource> open;
    open.push_back({std::string(), text.data() ? text : std::string_view(""), std::string(directory), textStart(text)});
    while (!open.empty()) {
        OpenSource& source = open.back();
        const std::string_view sourceText = source.text();
        if (source.position >= sourceText.size()) {
            open.pop_back();
            // Each imported file's text is followed by one empty line, which belongs to the import line.
            if (!open.empty()) {
                result += '\n';
                noteLine(open.back());
            }
            continue;
        }
        size_t lineEnd = sourceText.find('\n', source.position);
        if (lineEnd == std::string_view::npos) lineEnd = sourceText.size();
        std::string_view line = sourceText.substr(source.position, lineEnd - source.position);
        source.position = lineEnd + 1;
        ++source.line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Kept as an empty line so that the lines after it keep their numbers.
        if (source.line == 1 && line.starts_with("#!")) line = {};

        std::optional<std::string_view> path = importPathOf(line);
        if (!path) {
            result.append(line);
            result += '\n';
            noteLine(source);
            continue;
        }
        std::string resolved = isAbsolutePath(*path) ? std::string(*path) : source.directory + std::string(*path);
        std::string key = lowerAscii(resolved);
        if (std::find(imported.paths.begin(), imported.paths.end(), key) != imported.paths.end()) continue;
        // Recorded before reading, so the file's own imports of itself, and a failed path, vanish later.
        imported.paths.push_back(std::move(key));
        SourceFile read = readSourceFile(resolved);
        if (!read.text.empty() &&
            std::find(imported.files.begin(), imported.files.end(), read.identity) != imported.files.end())
            continue;  // The same file under another path.
        // Every file still open will add its remaining lines too; what is already expanded counts in full.
        size_t pending = read.text.size();
        for (const OpenSource& waiting : open)
            pending += waiting.text().size() - std::min(waiting.position, waiting.text().size());
        const bool tooLarge = read.tooLarge || result.size() + pending > kMaxSourceBytes;
        if (read.text.empty() || tooLarge) {
            // With a map the message is placed at its import line, like the syntax messages of a check.
            const std::string place = map ? map->placeIn(source.file, source.line) : std::string();
            printLine(interp.report, place + "Import error: Could not read file \"" + resolved + "\"" +
                                  (tooLarge ? tooLargeNote() : std::string()));
            continue;
        }
        imported.files.push_back(read.identity);
        std::string content = std::move(read.text);
        size_t file = 0;
        if (map) {
            file = map->files.size();
            map->files.push_back(resolved);
        }
        const size_t start = textStart(content);
        open.push_back({std::move(content), {}, directoryOf(resolved), start, file});  // `source` is not used past here.
    }
    return result;
}

}  // namespace tarnwick
