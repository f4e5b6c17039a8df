// Data files on a POSIX system: buffered reads and writes on a file descriptor, CR LF line ends written and
// LF, CR or CR LF read, and the process-wide list of open files that a terminating signal flushes.
#include "console/platform_file.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "console/console_layout.h"
#include "console/signal_block.h"

namespace tarnwick {

namespace {

// Large enough that a run writing or reading lines makes one system call per many thousand lines.
constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

// Every open file, for the signal handler. More slots than channels, so registration never fails in practice.
constexpr int kMaxOpenFiles = 64;
std::atomic<PlatformFile*> gOpenFiles[kMaxOpenFiles];

void registerOpenFile(PlatformFile* file) {
    for (auto& slot : gOpenFiles) {
        PlatformFile* expected = nullptr;
        if (slot.compare_exchange_strong(expected, file)) return;
    }
}

void unregisterOpenFile(PlatformFile* file) {
    for (auto& slot : gOpenFiles) {
        PlatformFile* expected = file;
        if (slot.compare_exchange_strong(expected, nullptr)) return;
    }
}

// Writes everything or gives the errno of the failure (0 on success); safe in a signal handler.
int writeAll(int fd, const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

bool hasNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

}  // namespace

std::string platformPath(std::string_view path) {
    std::string converted(path);
    for (char& c : converted) {
        if (c == '\\') c = '/';
    }
    return converted;
}

PlatformFile::~PlatformFile() { close(); }

FileOpenStatus PlatformFile::open(std::string_view path, FileOpenMode mode) {
    close();
    error_ = 0;
    // The system would read a name with a NUL byte as a shorter name: a different file.
    if (hasNul(path)) {
        error_ = EINVAL;
        return FileOpenStatus::Failed;
    }
    const std::string name = platformPath(path);
    int flags = O_CLOEXEC;
    switch (mode) {
        case FileOpenMode::Input: flags |= O_RDONLY; break;
        case FileOpenMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
        case FileOpenMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
        case FileOpenMode::Binary:
        case FileOpenMode::Random: flags |= O_RDWR | O_CREAT; break;
    }
    int fd = ::open(name.c_str(), flags, 0666);
    // A read-only file still opens for byte access; writing to it then fails and is reported.
    if (fd < 0 && (flags & O_RDWR) != 0 && (errno == EACCES || errno == EROFS)) {
        flags = O_RDONLY | O_CLOEXEC;
        fd = ::open(name.c_str(), flags);
    }
    if (fd < 0) {
        error_ = errno;
        return error_ == EMFILE || error_ == ENFILE ? FileOpenStatus::NoFreeHandle : FileOpenStatus::Failed;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error_ = EISDIR;
        ::close(fd);
        return FileOpenStatus::Failed;
    }
    if (mode == FileOpenMode::Append) lseek(fd, 0, SEEK_END);
    fd_ = fd;
    readable_ = (flags & O_ACCMODE) != O_WRONLY;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    column_ = 1;
    readFailed_ = false;
    readBuffer_.clear();
    readPosition_ = 0;
    if (!writeBuffer_) writeBuffer_ = std::make_unique<char[]>(kBufferBytes);
    writeLength_ = 0;
    registerOpenFile(this);
    return FileOpenStatus::Ok;
}

bool PlatformFile::close() {
    if (fd_ < 0) return true;
    bool written = flushWrites();
    unregisterOpenFile(this);
    if (::close(fd_) != 0 && errno != EINTR && written) {
        error_ = errno;
        written = false;
    }
    fd_ = -1;
    readBuffer_.clear();
    readPosition_ = 0;
    return written;
}

bool PlatformFile::flushWrites() {
    if (writeLength_ == 0) return true;
    TerminatingSignalsBlocked blocked;
    const int failure = writeAll(fd_, writeBuffer_.get(), writeLength_);
    // Pending data that failed is dropped: the failure is reported once, not again at every later write.
    writeLength_ = 0;
    if (failure != 0) error_ = failure;
    return failure == 0;
}

bool PlatformFile::dropReadAhead() {
    const std::size_t unread = readBuffer_.size() - readPosition_;
    readBuffer_.clear();
    readPosition_ = 0;
    if (unread == 0) return true;
    if (lseek(fd_, -static_cast<off_t>(unread), SEEK_CUR) < 0) {
        error_ = errno;
        return false;
    }
    return true;
}

bool PlatformFile::write(std::string_view text) {
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    if (!readBuffer_.empty() && !dropReadAhead()) return false;
    column_ = columnAfter(column_, text, INT_MAX);
    if (writeLength_ + text.size() > kBufferBytes && !flushWrites()) return false;
    if (text.size() >= kBufferBytes) {
        TerminatingSignalsBlocked blocked;
        const int failure = writeAll(fd_, text.data(), text.size());
        if (failure != 0) error_ = failure;
        return failure == 0;
    }
    std::memcpy(writeBuffer_.get() + writeLength_, text.data(), text.size());
    // The bytes are in place before the handler can see the longer length.
    std::atomic_signal_fence(std::memory_order_release);
    writeLength_ = writeLength_ + text.size();
    return true;
}

bool PlatformFile::fillReadBuffer() {
    if (fd_ < 0 || readFailed_) return false;
    if (!flushWrites()) {
        readFailed_ = true;
        return false;
    }
    readBuffer_.erase(0, readPosition_);
    readPosition_ = 0;
    const std::size_t kept = readBuffer_.size();
    readBuffer_.resize(kept + kBufferBytes);
    ssize_t count;
    do {
        count = ::read(fd_, readBuffer_.data() + kept, kBufferBytes);
    } while (count < 0 && errno == EINTR);
    if (count <= 0) {
        readBuffer_.resize(kept);
        if (count < 0) {
            error_ = errno;
            readFailed_ = true;
        }
        return false;
    }
    readBuffer_.resize(kept + static_cast<std::size_t>(count));
    return true;
}

int PlatformFile::peekByte() {
    if (readPosition_ == readBuffer_.size() && !fillReadBuffer()) return -1;
    return static_cast<unsigned char>(readBuffer_[readPosition_]);
}

void PlatformFile::takeLfAfterCr() {
    if (peekByte() == '\n') ++readPosition_;
}

ReadStatus PlatformFile::readLine(std::string& out) {
    out.clear();
    if (peekByte() < 0) return readFailed_ ? ReadStatus::Failed : ReadStatus::EndOfFile;
    for (;;) {
        const char* begin = readBuffer_.data() + readPosition_;
        const char* end = readBuffer_.data() + readBuffer_.size();
        const char* stop = begin;
        while (stop != end && !isLineEnd(*stop)) ++stop;
        if (out.size() + static_cast<std::size_t>(stop - begin) > kMaxReadBytes) return ReadStatus::TooLong;
        out.append(begin, stop);
        readPosition_ += static_cast<std::size_t>(stop - begin);
        if (stop != end) {
            ++readPosition_;
            if (*stop == '\r') takeLfAfterCr();
            return ReadStatus::Ok;
        }
        // The last line of a file may lack its line end.
        if (peekByte() < 0) return readFailed_ ? ReadStatus::Failed : ReadStatus::Ok;
    }
}

ReadStatus PlatformFile::readField(std::string& out) {
    out.clear();
    int c = peekByte();
    while (c == ' ' || c == '\t') {
        ++readPosition_;
        c = peekByte();
    }
    if (c < 0) return readFailed_ ? ReadStatus::Failed : ReadStatus::EndOfFile;
    bool quoted = false;
    for (;;) {
        c = peekByte();
        if (c < 0) return readFailed_ ? ReadStatus::Failed : ReadStatus::Ok;
        ++readPosition_;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        // A line end always ends the field, so that a stray quote cannot swallow the rest of the file.
        if (c == '\r') {
            takeLfAfterCr();
            return ReadStatus::Ok;
        }
        if (c == '\n') return ReadStatus::Ok;
        if (c == ',' && !quoted) return ReadStatus::Ok;
        if (out.size() == kMaxReadBytes) return ReadStatus::TooLong;
        out.push_back(static_cast<char>(c));
    }
}

bool PlatformFile::atEnd() {
    if (fd_ < 0) return true;
    if (readPosition_ < readBuffer_.size()) return false;
    // A file open for writing only cannot be read ahead: it is at its end when the position is.
    if (!readable_) {
        const int64_t here = position();
        return here < 0 || here > length();
    }
    return peekByte() < 0;
}

int64_t PlatformFile::length() {
    if (fd_ < 0 || !flushWrites()) return -1;
    struct stat info {};
    if (fstat(fd_, &info) != 0) {
        error_ = errno;
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

int64_t PlatformFile::position() {
    if (fd_ < 0) return -1;
    const off_t offset = lseek(fd_, 0, SEEK_CUR);
    if (offset < 0) {
        error_ = errno;
        return -1;
    }
    return static_cast<int64_t>(offset) - static_cast<int64_t>(readBuffer_.size() - readPosition_) +
           static_cast<int64_t>(writeLength_) + 1;
}

bool PlatformFile::setPosition(int64_t position) {
    if (fd_ < 0 || position < 1 || !flushWrites()) return false;
    readBuffer_.clear();
    readPosition_ = 0;
    readFailed_ = false;
    if (lseek(fd_, static_cast<off_t>(position - 1), SEEK_SET) < 0) {
        error_ = errno;
        return false;
    }
    column_ = 1;
    return true;
}

void PlatformFile::flushForSignal() noexcept {
    const std::size_t length = writeLength_;
    if (fd_ < 0 || length == 0) return;
    writeAll(fd_, writeBuffer_.get(), length);
    writeLength_ = 0;
}

void flushAllFilesForSignal() noexcept {
    for (auto& slot : gOpenFiles) {
        if (PlatformFile* file = slot.load()) file->flushForSignal();
    }
}

bool deleteFile(std::string_view path) {
    if (hasNul(path)) {
        errno = EINVAL;
        return false;
    }
    return ::unlink(platformPath(path).c_str()) == 0;
}

bool renameFileNoReplace(std::string_view oldPath, std::string_view newPath) {
    if (hasNul(oldPath) || hasNul(newPath)) {
        errno = EINVAL;
        return false;
    }
    const std::string from = platformPath(oldPath);
    const std::string to = platformPath(newPath);
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: test first, then rename.
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool fileReadable(std::string_view path) {
    if (hasNul(path)) return false;
    const int fd = ::open(platformPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    const bool readable = fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
    ::close(fd);
    return readable;
}

bool fileIdentity(std::string_view path, dev_t& device, ino_t& inode) {
    if (hasNul(path)) return false;
    struct stat info {};
    if (stat(platformPath(path).c_str(), &info) != 0) return false;
    device = info.st_dev;
    inode = info.st_ino;
    return true;
}

}  // namespace tarnwick
