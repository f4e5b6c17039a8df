// The file forms of PRINT, INPUT and LINE INPUT: PRINT # writes the console's items without colours (TAB and
// "," zones count columns of the file line, lines end in CR LF); INPUT # reads comma- or line-separated fields,
// LINE INPUT # whole lines. Reading past the end gives "" and 0 without a message.
#include <string>
#include <string_view>

#include "console/console_layout.h"
#include "eval/format_using.h"
#include "exec/exec_support.h"
#include "exec/file_channels.h"
#include "exec/file_statements.h"

namespace tarnwick {

namespace {

bool writeBlanks(PlatformFile& file, int64_t count) {
    static const std::string blanks(256, ' ');
    while (count > 0) {
        const int64_t chunk = count < 256 ? count : 256;
        if (!file.write(std::string_view(blanks).substr(0, static_cast<std::size_t>(chunk)))) return false;
        count -= chunk;
    }
    return true;
}

// TAB(n) in a file: blanks up to column n, after a line end when the line is already past it.
bool tabTo(PlatformFile& file, int64_t n) {
    if (n < 1) n = 1;
    if (file.column() > n && !file.writeLineEnd()) return false;
    return writeBlanks(file, n - file.column());
}

// "," in a file: blanks up to the next 14-column zone; a file line has no width to wrap at.
bool nextZone(PlatformFile& file) {
    const int offset = file.column() - 1;
    return writeBlanks(file, (offset / kZoneWidth + 1) * kZoneWidth - offset);
}

bool writeValue(Interpreter& interp, PlatformFile& file, const Value& value, const std::string& format) {
    if (!format.empty()) return file.write(value.isString() ? value.text : formatUsing(value.number, format));
    if (value.isString()) return file.write(value.text);
    return file.write(displayText(interp.report, value));
}

bool writeItems(Interpreter& interp, PlatformFile& file, const PrintRecord& stmt) {
    std::string format;
    if (stmt.format) format = valueOf(interp, stmt.format).text;
    for (const PrintItemRecord& item : stmt.items) {
        bool written = true;
        // Colour items mean nothing in a file and are not even evaluated.
        if (item.isTab) {
            written = tabTo(file, floorToInt64(valueOf(interp, item.value).number));
        } else if (item.isSpc) {
            written = writeBlanks(file, floorToInt64(valueOf(interp, item.value).number));
        } else if (!item.isColour) {
            written = writeValue(interp, file, valueOf(interp, item.value), format);
        }
        if (written && item.separator == PrintSeparator::Comma) written = nextZone(file);
        if (!written) return false;
    }
    return stmt.trailingSeparator || file.writeLineEnd();
}

}  // namespace

bool executePrintToFile(Interpreter& interp, const PrintRecord& stmt) {
    const int64_t n = floorToInt64(valueOf(interp, stmt.channel).number);
    PlatformFile* file = checkChannel(interp, n, ChannelAccess::Write);
    if (file == nullptr) {
        haltRun(interp);
        return true;
    }
    if (writeItems(interp, *file, stmt)) return false;
    reportFileFailure(interp, *file, "write", n);
    haltRun(interp);
    return true;
}

bool executeInputFromFile(Interpreter& interp, const InputRecord& stmt) {
    const int64_t n = floorToInt64(valueOf(interp, stmt.channel).number);
    PlatformFile* file = checkChannel(interp, n, ChannelAccess::Read);
    if (file == nullptr) {
        haltRun(interp);
        return true;
    }
    std::string text;
    for (std::size_t i = 0; i < stmt.names.size(); ++i) {
        const ReadStatus status = stmt.isLine ? file->readLine(text) : file->readField(text);
        if (status == ReadStatus::TooLong) {
            return stopRun(interp, stmt.isLine ? "Out of memory in LINE INPUT #" : "Out of memory in INPUT #");
        }
        if (status == ReadStatus::Failed) {
            reportFileFailure(interp, *file, "read", n);
            haltRun(interp);
            return true;
        }
        if (status == ReadStatus::EndOfFile) text.clear();
        // A name declared AS STRING takes the text like a name ending in "$".
        if (isStringVariable(interp.variables, stmt.variableIds[i])) {
            storeText(interp.variables, stmt.variableIds[i], std::move(text));
        } else {
            storeNumber(interp.variables, stmt.variableIds[i], parseNumber(text));
        }
        text = std::string();
    }
    return false;
}

}  // namespace tarnwick
