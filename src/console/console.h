// The console services every part of the interpreter prints and reads through: colours, cursor, columns, keys.
// `TerminalConsole` reaches a real Linux terminal (or a pipe); `RecordingConsole` records calls for unit tests.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// Passed for a colour that must stay as it is.
inline constexpr int kKeepColour = -1;

class Console {
public:
    virtual ~Console() = default;

    // Colours 0..15 (taken modulo 16); kKeepColour leaves that one unchanged.
    virtual void setColours(int foreground, int background) = 0;
    virtual void clear() = 0;
    // 1-based row and column.
    virtual void moveCursor(int row, int column) = 0;
    // Text without a line end; the console tracks the output column.
    virtual void write(std::string_view text) = 0;
    virtual void lineEnd() = 0;
    // 1-based column where the next character goes.
    virtual int column() const = 0;
    virtual int width() const = 0;
    // Moves with blanks to the next 14-column print zone, or to a new line when it would start at the width.
    virtual void nextZone() = 0;
    // Moves with blanks to 1-based column n (TAB), beginning a new line first when already past it.
    virtual void moveToColumn(int n) = 0;
    // Reads one line without its line end. False when input has ended and nothing was read.
    virtual bool readLine(std::string& line, bool moveToNewLine) = 0;
    // Waits for one key press; returns at once when input has ended.
    virtual void waitKey() = 0;
    // "" when no key is pending, one byte for an ordinary key, lead byte 0 or 255 plus scan code for an extended key.
    virtual std::string pollKey() = 0;
    // Discards pending key presses.
    virtual void drainKeys() = 0;
    // Sends buffered output on its way; due before input, waits, and process exit (SYSTEM included).
    virtual void flush() = 0;
};

}  // namespace tarnwick
