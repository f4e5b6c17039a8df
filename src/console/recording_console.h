// A console that keeps a log of everything done to it and takes its input from scripted lines and keys,
// so that tests can check colours, cursor moves and output without a terminal.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace tarnwick {

enum class ConsoleEventKind { Text, LineEnd, Colours, Clear, MoveCursor, ReadLine, WaitKey, PollKey, DrainKeys };

struct ConsoleEvent {
    ConsoleEventKind kind;
    // Text: what was written. ReadLine: the line handed out. PollKey and WaitKey: the key handed out.
    std::string text;
    // Text and LineEnd: the colours in effect. Colours: the colours after the change.
    int foreground = 7;
    int background = 0;
    // MoveCursor: the target.
    int row = 0;
    int column = 0;
};

class RecordingConsole final : public Console {
public:
    explicit RecordingConsole(int width = 80) : width_(width) {}

    void setColours(int foreground, int background) override;
    void clear() override;
    void moveCursor(int row, int column) override;
    void write(std::string_view text) override;
    void lineEnd() override;
    int column() const override { return column_; }
    int width() const override { return width_; }
    void nextZone() override;
    void moveToColumn(int n) override;
    bool readLine(std::string& line, bool moveToNewLine) override;
    void waitKey() override;
    std::string pollKey() override;
    void drainKeys() override;
    void flush() override {}

    // Everything written, with "\n" for each line end.
    std::string output() const;
    // The console colours now.
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    std::vector<ConsoleEvent> events;
    // Handed out by readLine, one per call; readLine reports the end of input once they are used up.
    std::deque<std::string> inputLines;
    // Handed out by pollKey and waitKey; drainKeys discards them all.
    std::deque<std::string> keys;

private:
    int width_;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
};

}  // namespace tarnwick
