// The channel table operations. A file may be open on several channels only when every one of them reads it:
// a second writer, or a reader beside a writer, would see or leave a file cut short under another channel.
#include "exec/file_channels.h"

#include <cstring>

#include "runtime/reporter.h"

namespace tarnwick {

namespace {

// Every open mode except Input counts as writing, so Binary and Random channels conflict even with
// a channel that only reads the same file.
bool writes(ChannelMode mode) { return mode != ChannelMode::Closed && mode != ChannelMode::Input; }

// Links an OPEN mode word to the channel's mode and to the mode the platform file is opened with.
struct ModeWord {
    std::string_view word;
    ChannelMode mode;
    FileOpenMode platformMode;
};

constexpr ModeWord kModes[] = {
    {"input", ChannelMode::Input, FileOpenMode::Input},    {"output", ChannelMode::Output, FileOpenMode::Output},
    {"append", ChannelMode::Append, FileOpenMode::Append}, {"binary", ChannelMode::Binary, FileOpenMode::Binary},
    {"random", ChannelMode::Random, FileOpenMode::Random},
};

// The channel that already has the file at `fileName` open in a way that conflicts with opening it in `mode`,
// or 0.
int64_t conflictingChannel(Interpreter& interp, const std::string& fileName, ChannelMode mode) {
    // Files are compared by device and inode, not by name. If fileIdentity gives no identity for
    // the name, the result is 0 and no conflict is reported.
    dev_t device = 0;
    ino_t inode = 0;
    if (!fileIdentity(fileName, device, inode)) return 0;
    for (int64_t n = 1; n <= kFileChannelCount; ++n) {
        FileChannel& channel = interp.channels.at(n);
        if (channel.mode == ChannelMode::Closed || !channel.file.isSameFile(device, inode)) continue;
        // Two Input channels on one file pass this check. Input beside Append returns the Append
        // channel's number, and so does a second Output.
        if (writes(mode) || writes(channel.mode)) return n;
    }
    return 0;
}

}  // namespace

bool openChannel(Interpreter& interp, const std::string& fileName, std::string_view mode, int64_t n) {
    if (!ChannelTable::isValidNumber(n)) {
        printLine(interp.report, "Invalid file channel (#1..#" + integerPrintForm(kFileChannelCount) +
                              "): " + integerPrintForm(n));
        return false;
    }
    FileChannel& channel = interp.channels.at(n);
    if (channel.mode != ChannelMode::Closed) {
        printLine(interp.report, "File channel already open: #" + integerPrintForm(n));
        return false;
    }
    // The match is exact and case-sensitive. A word matching no entry falls back to the first
    // entry, input.
    const ModeWord* chosen = &kModes[0];
    for (const ModeWord& entry : kModes) {
        if (entry.word == mode) chosen = &entry;
    }
    // The conflict check runs before the open, so an existing channel is never disturbed by a
    // refused OPEN.
    if (const int64_t other = conflictingChannel(interp, fileName, chosen->mode)) {
        printLine(interp.report, "File already open on channel #" + integerPrintForm(other) + ": " + fileName);
        return false;
    }
    switch (channel.file.open(fileName, chosen->platformMode)) {
        case FileOpenStatus::Ok:
            // The mode is set only when the open succeeds, so after any failure the channel stays
            // Closed and can be opened again.
            channel.mode = chosen->mode;
            return true;
        case FileOpenStatus::NoFreeHandle:
            printLine(interp.report, "Too many open files (no free channel)");
            return false;
        case FileOpenStatus::Failed:
            break;
    }
    printLine(interp.report, "Cannot open file: " + fileName);
    return false;
}

bool closeChannel(Interpreter& interp, int64_t n) {
    if (!ChannelTable::isValidNumber(n)) {
        printLine(interp.report, "Invalid file channel in CLOSE: #" + integerPrintForm(n));
        // A bad number is reported, but true lets CLOSE go on with its other channels without
        // stopping the run.
        return true;
    }
    FileChannel& channel = interp.channels.at(n);
    if (channel.mode == ChannelMode::Closed) return true;
    // The channel is marked Closed before the file is closed. Even when pending data fails to
    // write, the channel is free afterwards and the failure is reported only once.
    channel.mode = ChannelMode::Closed;
    if (channel.file.close()) return true;
    reportFileFailure(interp, channel.file, "write", n);
    return false;
}

bool closeAllChannels(Interpreter& interp) {
    bool allWritten = true;
    // closeChannel comes first in the && so that every channel is closed even after an earlier one
    // has failed.
    for (int64_t n = 1; n <= kFileChannelCount; ++n) allWritten = closeChannel(interp, n) && allWritten;
    return allWritten;
}

PlatformFile* openChannelFile(Interpreter& interp, int64_t n) {
    if (!ChannelTable::isValidNumber(n)) {
        printLine(interp.report, "Bad file number: #" + integerPrintForm(n));
        return nullptr;
    }
    FileChannel& channel = interp.channels.at(n);
    if (channel.mode == ChannelMode::Closed) {
        printLine(interp.report, "File channel not open: #" + integerPrintForm(n));
        return nullptr;
    }
    return &channel.file;
}

PlatformFile* checkChannel(Interpreter& interp, int64_t n, ChannelAccess access) {
    PlatformFile* file = openChannelFile(interp, n);
    if (file == nullptr) return nullptr;
    // The channel is read only after openChannelFile has accepted n, so the lookup is within 1 to
    // kFileChannelCount.
    const ChannelMode mode = interp.channels.at(n).mode;
    // Only Output and Append refuse reads and only Input refuses writes, so Binary and Random
    // channels pass both checks.
    if (access == ChannelAccess::Read && (mode == ChannelMode::Output || mode == ChannelMode::Append)) {
        printLine(interp.report, "Bad file mode for input on channel #" + integerPrintForm(n));
        return nullptr;
    }
    if (access == ChannelAccess::Write && mode == ChannelMode::Input) {
        printLine(interp.report, "Bad file mode for output on channel #" + integerPrintForm(n));
        return nullptr;
    }
    return file;
}

void reportFileFailure(Interpreter& interp, const PlatformFile& file, std::string_view operation, int64_t n) {
    // The reason is the system's text for the file's last recorded error number.
    printLine(interp.report, "File " + std::string(operation) + " failed on channel #" + integerPrintForm(n) + ": " +
                          std::strerror(file.errorNumber()));
}

}  // namespace tarnwick
