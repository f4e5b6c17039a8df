// The file channel statements: OPEN, CLOSE, SEEK, KILL and NAME. Every failure but CLOSE's bad channel number
// stops the run after its message.
#include "exec/file_statements.h"

#include <cmath>
#include <string>

#include "exec/exec_support.h"
#include "exec/file_channels.h"
#include "runtime/text_folding.h"

namespace tarnwick {

namespace {

int64_t channelNumber(Interpreter& interp, const ExprCode* code) {
    return floorToInt64(valueOf(interp, code).number);
}

std::string trimmedTextOf(Interpreter& interp, const ExprCode* code) {
    return std::string(trimBlanks(valueOf(interp, code).text));
}

bool isOpenOnAChannel(Interpreter& interp, const std::string& path) {
    dev_t device = 0;
    ino_t inode = 0;
    if (!fileIdentity(path, device, inode)) return false;
    for (const FileChannel& channel : interp.channels.entries) {
        if (channel.mode != ChannelMode::Closed && channel.file.isSameFile(device, inode)) return true;
    }
    return false;
}

bool executeSeek(Interpreter& interp, const FileOpRecord& stmt) {
    const int64_t n = channelNumber(interp, stmt.first);
    const int64_t position = nearestInt64(valueOf(interp, stmt.second).number);
    PlatformFile* file = openChannelFile(interp, n);
    if (file == nullptr) {
        haltRun(interp);
        return true;
    }
    if (position < 1) {
        return stopRun(interp, "Illegal file position in SEEK (must be >= 1): " + integerPrintForm(position));
    }
    if (!file->setPosition(position)) {
        return stopRun(interp, "Illegal file position in SEEK (beyond the largest file size): " +
                                   integerPrintForm(position));
    }
    return false;
}

// A file open on a channel is not deleted: its channel would go on writing into a file that no longer has a
// name, and everything written after the KILL would be lost.
bool executeKill(Interpreter& interp, const FileOpRecord& stmt) {
    const std::string path = trimmedTextOf(interp, stmt.first);
    if (isOpenOnAChannel(interp, path) || !deleteFile(path)) {
        return stopRun(interp, "Cannot delete file (KILL): " + path);
    }
    return false;
}

// An existing file is never replaced by the renamed one.
bool executeName(Interpreter& interp, const FileOpRecord& stmt) {
    const std::string oldPath = trimmedTextOf(interp, stmt.first);
    const std::string newPath = trimmedTextOf(interp, stmt.second);
    if (!renameFileNoReplace(oldPath, newPath)) {
        return stopRun(interp, "Cannot rename file (NAME): " + oldPath + " -> " + newPath);
    }
    return false;
}

}  // namespace

bool executeOpen(Interpreter& interp, const OpenRecord& stmt) {
    const std::string fileName = valueOf(interp, stmt.fileName).text;
    const int64_t n = channelNumber(interp, stmt.channel);
    if (!openChannel(interp, fileName, stmt.mode, n)) {
        haltRun(interp);
        return true;
    }
    return false;
}

bool executeClose(Interpreter& interp, const CloseRecord& stmt) {
    bool written = true;
    if (stmt.channels.empty()) {
        written = closeAllChannels(interp);
    } else {
        for (const ExprCode* channel : stmt.channels) {
            written = closeChannel(interp, channelNumber(interp, channel)) && written;
        }
    }
    // Data that never reached its file is lost: the run does not go on as if it had been saved.
    if (!written) {
        haltRun(interp);
        return true;
    }
    return false;
}

bool executeFileOp(Interpreter& interp, const FileOpRecord& stmt) {
    switch (stmt.op) {
        case FileOp::Seek:
            return executeSeek(interp, stmt);
        case FileOp::Kill:
            return executeKill(interp, stmt);
        case FileOp::Name:
            return executeName(interp, stmt);
    }
    return false;
}

}  // namespace tarnwick
