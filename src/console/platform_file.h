// The platform layer for data files: one open file with buffered text reading and writing, 1-based positions,
// and the path operations (delete, rename, existence). Lines are written with CR LF and read up to LF, CR or
// CR LF; a backslash in a path is a directory separator too.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarnwick {

enum class FileOpenMode : uint8_t { Input, Output, Append, Binary, Random };

enum class FileOpenStatus : uint8_t {
    Ok,
    NoFreeHandle,  // the system has no file handle left
    Failed,        // missing, a directory, no permission, a NUL byte in the name, ...
};

// The longest field or line one read returns; a longer one is refused instead of exhausting memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{1} << 28;

enum class ReadStatus : uint8_t {
    Ok,
    EndOfFile,  // nothing was left to read
    TooLong,    // the field or line is longer than kMaxReadBytes
    Failed,     // the system reported an error (errorNumber() says which)
};

// Written data waits in a fixed buffer and reaches the file when the buffer fills, on a read or a position
// change, on close, and from `flushAllFilesForSignal` when a signal ends the process. Each open file is listed
// in a process-wide table that the signal handler walks; the buffer never moves, and the code that empties it
// runs with the terminating signals blocked, so a handler sees every byte once: either still pending or
// already written.
class PlatformFile {
public:
    PlatformFile() = default;
    ~PlatformFile();
    PlatformFile(const PlatformFile&) = delete;
    PlatformFile& operator=(const PlatformFile&) = delete;

    FileOpenStatus open(std::string_view path, FileOpenMode mode);
    bool isOpen() const { return fd_ >= 0; }
    // Writes what is pending and closes; false when the pending data could not be written.
    bool close();

    // False when buffered data could not be written (the pending data is dropped; errorNumber() says why).
    bool write(std::string_view text);
    bool writeLineEnd() { return write("\r\n"); }
    // The 1-based column of the next character on the current line, for TAB and print zones.
    int column() const { return column_; }

    // One field: leading blanks and tabs skipped, ending at a comma or a line end (both consumed); double
    // quotes around the field are removed and commas inside them kept.
    ReadStatus readField(std::string& out);
    // One line without its line end.
    ReadStatus readLine(std::string& out);

    // True when no byte is left to read at the current position.
    bool atEnd();
    // Length in bytes, pending writes included; -1 on failure.
    int64_t length();
    // 1-based position of the next read or write; -1 on failure.
    int64_t position();
    // False when the position cannot be set (beyond what the file system allows) or pending data fails.
    bool setPosition(int64_t position);

    // Whether this open file is the file at `path` (same device and inode).
    bool isSameFile(dev_t device, ino_t inode) const { return fd_ >= 0 && device_ == device && inode_ == inode; }
    // errno of the last failure.
    int errorNumber() const { return error_; }

    // Signal handler use only: writes what is pending with async-signal-safe calls.
    void flushForSignal() noexcept;

private:
    bool flushWrites();
    // Gives unread bytes back to the file position before a write.
    bool dropReadAhead();
    // Reads more into the read buffer; false at end of file or on an error (error_ set then).
    bool fillReadBuffer();
    // The next byte without taking it; -1 at end of file or on an error.
    int peekByte();
    // Finishes a line end whose CR has been taken: a following LF belongs to it.
    void takeLfAfterCr();

    int fd_ = -1;
    bool readable_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    int error_ = 0;
    int column_ = 1;
    // Pending output; its length is read by the signal handler, so it is updated only after the bytes are in.
    std::unique_ptr<char[]> writeBuffer_;
    volatile std::size_t writeLength_ = 0;
    std::string readBuffer_;
    std::size_t readPosition_ = 0;
    bool readFailed_ = false;
};

// The path as the system opens it: every backslash becomes "/".
std::string platformPath(std::string_view path);
// Path operations; false on failure (errno set). A NUL byte in a path always fails.
bool deleteFile(std::string_view path);
// Never replaces an existing file: the rename fails when `newPath` exists.
bool renameFileNoReplace(std::string_view oldPath, std::string_view newPath);
// Whether the path names a file that can be opened for reading (directories cannot).
bool fileReadable(std::string_view path);
// The device and inode of an existing path; false when there is none.
bool fileIdentity(std::string_view path, dev_t& device, ino_t& inode);

// Called by the console's signal handler before the process ends: every open file's pending data is written.
void flushAllFilesForSignal() noexcept;

}  // namespace tarnwick
