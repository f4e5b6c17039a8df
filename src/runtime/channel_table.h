// The 32 file channels of a run: each holds its open platform file and the mode it was opened in.
#pragma once

#include <array>
#include <cstdint>

#include "console/platform_file.h"

namespace tarnwick {

// The language's own mode numbers; 0 is a closed channel.
enum class ChannelMode : uint8_t { Closed = 0, Input = 1, Output = 2, Append = 3, Binary = 4, Random = 5 };

inline constexpr int64_t kFileChannelCount = 32;

struct FileChannel {
    PlatformFile file;
    ChannelMode mode = ChannelMode::Closed;
};

// Channel n (1 to 32) is entries[n - 1]. The entries never move: the signal handler reaches their files.
struct ChannelTable {
    std::array<FileChannel, kFileChannelCount> entries;

    static bool isValidNumber(int64_t n) { return n >= 1 && n <= kFileChannelCount; }
    FileChannel& at(int64_t n) { return entries[static_cast<std::size_t>(n - 1)]; }
};

}  // namespace tarnwick
