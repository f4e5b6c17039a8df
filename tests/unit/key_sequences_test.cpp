// Terminal escape sequences turned into extended keys.
#include <gtest/gtest.h>

#include "console/key_sequences.h"

namespace tarnwick {
namespace {

// Builds the two-byte form that an extended key takes: a zero byte, then the scan code as a char.
// For example, extended(72) gives "\0" followed by 'H'.
std::string extended(int code) { return std::string(1, '\0') + static_cast<char>(code); }

TEST(KeySequences, KnownSequencesGiveScanCodes) {
    struct Case { const char* sequence; int code; };
    const Case cases[] = {
        {"\x1b[A", 72}, {"\x1b[B", 80}, {"\x1b[D", 75}, {"\x1b[C", 77},
        {"\x1bOA", 72}, {"\x1bOD", 75},                    // application cursor mode
        {"\x1b[H", 71}, {"\x1b[F", 79}, {"\x1bOH", 71}, {"\x1bOF", 79},
        {"\x1b[1~", 71}, {"\x1b[7~", 71}, {"\x1b[4~", 79}, {"\x1b[8~", 79},
        {"\x1b[5~", 73}, {"\x1b[6~", 81}, {"\x1b[2~", 82}, {"\x1b[3~", 83},
        {"\x1b[1;5A", 72}, {"\x1b[3;2~", 83},              // modifiers are ignored
        {"\x1bOP", 59}, {"\x1b[15~", 63}, {"\x1b[21~", 68}, {"\x1b[24~", 134},
        {"\x1b[[A", 59}, {"\x1b[[E", 63},                  // Linux console function keys
    };
    for (const Case& c : cases) {
        std::string sequence = c.sequence;
        // The failure message drops the leading escape byte so that the printed sequence stays
        // readable.
        EXPECT_TRUE(isCompleteKeySequence(sequence)) << sequence.substr(1);
        EXPECT_EQ(decodeKeySequence(sequence), extended(c.code)) << sequence.substr(1);
    }
}

TEST(KeySequences, UnknownOrShortSequencesGiveNoKey) {
    // The cases are an unknown final byte, an unknown number, truncated prefixes, input that does
    // not start with escape, and a number far beyond any key code. Each must decode to the empty
    // string.
    for (const char* sequence : {"\x1b[Z", "\x1b[99~", "\x1b[", "\x1bO", "\x1b", "x[A", "\x1b[999999999999~"})
        EXPECT_EQ(decodeKeySequence(sequence), "") << (sequence + 1);
}

TEST(KeySequences, SequenceIsCompleteOnlyAtItsFinalByte) {
    // Each string is a prefix of a sequence the first test accepts, such as "\x1b[1;5" of
    // "\x1b[1;5A". A sequence must not count as complete until its final byte has arrived.
    for (const char* partial : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1b[[", "\x1bO"})
        EXPECT_FALSE(isCompleteKeySequence(partial)) << (partial + 1);
}

}  // namespace
}  // namespace tarnwick
