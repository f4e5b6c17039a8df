// Terminal key sequences: escape sequences of cursor, editing and function keys as extended keys.
#include "console/key_sequences.h"

namespace tarnwick {

namespace {

// Scan codes of the console keyboard: scripts compare INKEY$ against CHR$(0) + CHR$(code).
enum ScanCode : unsigned char {
    F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
    Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81,
    Insert = 82, Delete = 83, F11 = 133, F12 = 134,
};

std::string extendedKey(unsigned char code) { return std::string(1, '\0') + static_cast<char>(code); }

// The letter that ends "ESC [ A" or "ESC O A" (with or without modifier parameters).
int codeOfFinalLetter(char letter) {
    switch (letter) {
        case 'A': return Up;
        case 'B': return Down;
        case 'C': return Right;
        case 'D': return Left;
        case 'H': return Home;
        case 'F': return End;
        case 'P': return F1;
        case 'Q': return F2;
        case 'R': return F3;
        case 'S': return F4;
        default: return -1;
    }
}

// The number in "ESC [ n ~" (modifiers after a ';' are ignored).
int codeOfTildeNumber(int number) {
    switch (number) {
        case 1: case 7: return Home;
        case 2: return Insert;
        case 3: return Delete;
        case 4: case 8: return End;
        case 5: return PageUp;
        case 6: return PageDown;
        case 11: return F1;
        case 12: return F2;
        case 13: return F3;
        case 14: return F4;
        case 15: return F5;
        case 17: return F6;
        case 18: return F7;
        case 19: return F8;
        case 20: return F9;
        case 21: return F10;
        case 23: return F11;
        case 24: return F12;
        default: return -1;
    }
}

}  // namespace

bool isCompleteKeySequence(std::string_view bytes) {
    if (bytes.size() < 3) return false;
    if (bytes[1] == 'O') return true;
    // The Linux console sends "ESC [ [ A" to "ESC [ [ E" for F1 to F5.
    if (bytes[2] == '[') return bytes.size() >= 4;
    // A CSI sequence ends with its first byte in the range '@' to '~'.
    unsigned char last = static_cast<unsigned char>(bytes.back());
    return last >= 0x40 && last <= 0x7E;
}

std::string decodeKeySequence(std::string_view bytes) {
    if (bytes.size() < 3 || bytes[0] != '\x1b') return "";
    char introducer = bytes[1];
    char last = bytes.back();
    int code = -1;
    if (introducer == 'O' && bytes.size() == 3) {
        code = codeOfFinalLetter(last);
    } else if (introducer == '[' && bytes[2] == '[') {
        if (bytes.size() == 4 && last >= 'A' && last <= 'E') code = F1 + (last - 'A');
    } else if (introducer == '[' && last == '~') {
        int number = 0;
        for (size_t i = 2; i + 1 < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && number < 1000; ++i)
            number = number * 10 + (bytes[i] - '0');
        code = codeOfTildeNumber(number);
    } else if (introducer == '[') {
        code = codeOfFinalLetter(last);
    }
    return code < 0 ? "" : extendedKey(static_cast<unsigned char>(code));
}

}  // namespace tarnwick
