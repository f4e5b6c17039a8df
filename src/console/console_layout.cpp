// Console arithmetic shared by every console: colour numbers, output column, print zones and TAB.
#include "console/console_layout.h"

#include <string>

namespace tarnwick {

int consoleColourNumber(int colour) {
    int number = colour % 16;
    return number < 0 ? number + 16 : number;
}

int columnAfter(int column, std::string_view text, int width) {
    if (width < 1) width = 1;
    for (unsigned char byte : text) {
        switch (byte) {
            case '\n':
            case '\r':
                column = 1;
                break;
            case '\t':
                column = ((column - 1) / 8 + 1) * 8 + 1;
                break;
            case '\b':
                if (column > 1) --column;
                break;
            default:
                // Other control bytes and UTF-8 continuation bytes print nothing of their own.
                if (byte >= 0x20 && (byte & 0xC0) != 0x80) ++column;
                break;
        }
        if (column > width) column = 1;
    }
    return column;
}

void advanceToNextZone(Console& console) {
    int offset = console.column() - 1;
    int nextZone = (offset / kZoneWidth + 1) * kZoneWidth;
    // A zone that would begin on the last column or beyond starts on the next line instead.
    if (nextZone + 1 >= console.width()) {
        console.lineEnd();
        return;
    }
    console.write(std::string(static_cast<size_t>(nextZone - offset), ' '));
}

void advanceToColumn(Console& console, int column) {
    int width = console.width() < 1 ? 1 : console.width();
    if (column < 1) column = 1;
    if (column > width) column = (column - 1) % width + 1;
    if (console.column() > column) console.lineEnd();
    if (column > console.column()) console.write(std::string(static_cast<size_t>(column - console.column()), ' '));
}

}  // namespace tarnwick
