// The channel operations every file statement and function goes through: opening, closing, the checks of
// PRINT # and INPUT #, and the messages for files that fail to read or write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exec/interpreter.h"

namespace tarnwick {

// OPEN: false after the message when the channel cannot be opened.
bool openChannel(Interpreter& interp, const std::string& fileName, std::string_view mode, int64_t n);

// CLOSE of one channel: a number outside 1 to 32 is reported and skipped, a closed channel skipped. False
// (after the message) when data still pending could not be written.
bool closeChannel(Interpreter& interp, int64_t n);

// Closes every open channel (CLOSE alone, CLEAR, SYSTEM, the end of the run). False (after a message for each
// channel) when pending data of any channel could not be written.
bool closeAllChannels(Interpreter& interp);

enum class ChannelAccess : uint8_t { Read, Write };

// The file of channel n for PRINT # (Write) or INPUT # (Read), or nullptr after the message that says why.
PlatformFile* checkChannel(Interpreter& interp, int64_t n, ChannelAccess access);

// The file of an open channel for the functions and SEEK, or nullptr after "Bad file number: #" or
// "File channel not open: #".
PlatformFile* openChannelFile(Interpreter& interp, int64_t n);

// "File write failed on channel # n: reason" (or read), with the system's reason for the file's last error.
void reportFileFailure(Interpreter& interp, const PlatformFile& file, std::string_view operation, int64_t n);

}  // namespace tarnwick
