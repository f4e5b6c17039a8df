// The platform file's reading rules where its 64 KiB read buffer ends: a CR LF split over two reads is one
// line end, and fields and lines run on across reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/platform_file.h"
#include "temp_dir.h"

namespace tarnwick {
namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;

struct SplitCase {
    std::string content;
    bool fields;  // read with readField instead of readLine
    std::vector<std::string> expected;
};

TEST(PlatformFile, ReadsAcrossTheEndOfItsBuffer) {
    const std::string longText(kBuffer - 1, 'x');
    const std::vector<SplitCase> cases = {
        {longText + "\r\ny", false, {longText, "y"}},            // CR last in the first read, LF first in the next
        {longText + "\r\r\ny", false, {longText, "", "y"}},      // a lone CR, then a split CR LF
        {longText + "xx\nz\r", false, {longText + "xx", "z"}},   // a line longer than one read
        {longText + ",\"a,b\"\r\n7", true, {longText, "a,b", "7"}},
        {std::string(kBuffer, ' ') + "5,6", true, {"5", "6"}},   // blanks before a field fill a whole read
    };
    TempDir dir;
    for (const SplitCase& test : cases) {
        const std::string path = dir.write("split.txt", test.content);
        PlatformFile file;
        ASSERT_EQ(file.open(path, FileOpenMode::Input), FileOpenStatus::Ok);
        std::vector<std::string> read;
        std::string text;
        while ((test.fields ? file.readField(text) : file.readLine(text)) == ReadStatus::Ok) read.push_back(text);
        EXPECT_EQ(read, test.expected) << test.content.substr(kBuffer - 2);
        EXPECT_TRUE(file.atEnd());
    }
}

// Reads fetch ahead and writes wait in the buffer; positions, lengths and the bytes on disk must not show it.
TEST(PlatformFile, ReadsAndWritesMeetAtTheSamePosition) {
    TempDir dir;
    const std::string path = dir.write("pos.txt", "abc\r\ndef");
    PlatformFile file;
    ASSERT_EQ(file.open(path, FileOpenMode::Binary), FileOpenStatus::Ok);
    std::string line;
    ASSERT_EQ(file.readLine(line), ReadStatus::Ok);
    EXPECT_EQ(line, "abc");
    EXPECT_EQ(file.position(), 6);
    ASSERT_TRUE(file.write("XYZW"));
    EXPECT_EQ(file.position(), 10);
    EXPECT_EQ(file.length(), 9);
    ASSERT_TRUE(file.setPosition(1));
    ASSERT_EQ(file.readLine(line), ReadStatus::Ok);
    ASSERT_EQ(file.readLine(line), ReadStatus::Ok);
    EXPECT_EQ(line, "XYZW");
    EXPECT_EQ(file.readLine(line), ReadStatus::EndOfFile);
    EXPECT_TRUE(file.close());
}

}  // namespace
}  // namespace tarnwick
