// Whole-file reads, directory parts and the expansion of import lines, on real files in a scratch directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <thread>

#include "console/recording_console.h"
#include "driver/source_loader.h"
#include "temp_dir.h"

namespace tarnwick {
namespace {

TEST(ReadWholeFile, GivesTheBytesUnchangedOrNothing) {
    TempDir dir;
    std::string bytes("a\r\nb\0c\r", 7);
    dir.write("data.trw", bytes);
    dir.write("empty.trw", "");
    dir.write("sub/x.trw", "x");
    EXPECT_EQ(readWholeFile(dir.file("data.trw")), bytes);
    EXPECT_EQ(readWholeFile(dir.file("empty.trw")), "");
    EXPECT_EQ(readWholeFile(dir.file("missing.trw")), "");
    EXPECT_EQ(readWholeFile(dir.path), "");  // a directory reads as empty
    EXPECT_EQ(readWholeFile(dir.path + "\\sub\\x.trw"), "x");  // backslash separates directories
    EXPECT_EQ(readWholeFile(dir.file("sub/x.trw") + std::string(1, '\0') + "y"), "");
}

// Pipes and devices have no length to ask: they are read to their end, or up to the size cap.
TEST(ReadSourceFile, ReadsPipesToTheirEndAndStopsAtTheCap) {
    TempDir dir;
    const std::string fifo = dir.file("pipe.trw");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sent(200000, 'p');  // more than one read and more than a pipe buffer holds
    std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << sent; });
    const SourceFile piped = readSourceFile(fifo);
    writer.join();
    EXPECT_EQ(piped.text, sent);
    EXPECT_FALSE(piped.tooLarge);

    const SourceFile endless = readSourceFile("/dev/zero");
    EXPECT_TRUE(endless.tooLarge);
    EXPECT_EQ(endless.text, "");
    dir.write("big.trw", std::string(kMaxSourceBytes + 1, 'b'));
    EXPECT_TRUE(readSourceFile(dir.file("big.trw")).tooLarge);
    dir.write("fits.trw", std::string(kMaxSourceBytes, 'f'));
    EXPECT_EQ(readSourceFile(dir.file("fits.trw")).text.size(), kMaxSourceBytes);
}

TEST(DirectoryOf, KeepsEverythingUpToTheLastSeparator) {
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"main.trw", ""}, {"sub/a.trw", "sub/"}, {"a\\b\\c.trw", "a\\b\\"}, {"a/b\\c", "a/b\\"},
        {"/abs.trw", "/"}, {"dir/", "dir/"}, {"", ""}, {"C:x.trw", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(directoryOf(c.path), c.expected) << c.path;
}

// Expands `text` as the main script `mainName` inside `dir`, collecting console output.
struct Expansion {
    RecordingConsole console;
    Interpreter interp;
    ImportLog imported;
    std::string text;

    SourceMap map;

    // With `mapped`, the origins of the lines are kept in `map`, its first file named as the main script.
    Expansion(const TempDir& dir, const std::string& mainName, const std::string& source, bool mapped = false) {
        interp.report.console = &console;
        std::string mainPath = dir.file(mainName);
        std::string lower = mainPath;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        imported.paths.push_back(lower);
        imported.files.push_back(readSourceFile(mainPath).identity);
        map.files.push_back(mainName);
        text = expandImports(interp, source, directoryOf(mainPath), imported, mapped ? &map : nullptr);
    }
};

TEST(ExpandImports, SplitsLinesAndEndsEachWithOneLineFeed) {
    TempDir dir;
    struct Case { std::string source, expected; };
    const Case cases[] = {
        {"", ""},
        {"a", "a\n"},
        {"a\n", "a\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"\n\n", "\n\n"},
        {"a\r\r\n", "a\r\n"},  // only one CR is taken off
        {"  x = 1\t\n", "  x = 1\t\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Expansion(dir, "main.trw", c.source).text, c.expected) << c.source;
}

TEST(ExpandImports, RecognisesImportLinesOnlyInTheirExactShape) {
    TempDir dir;
    dir.write("lib.inc", "LIB");
    struct Case { std::string line; bool imports; };
    const Case cases[] = {
        {"import \"lib.inc\"", true},
        {"   IMPORT   \"lib.inc\"   ", true},
        {"Import\"lib.inc\"", true},
        {"import\t\"lib.inc\"", false},  // the argument is trimmed of blanks only, so it starts with a tab
        {"\timport \"lib.inc\"", false},
        {"importance \"lib.inc\"", false},
        {"import_list \"lib.inc\"", false},
        {"import", false},
        {"import \"lib.inc", false},
        {"import lib.inc", false},
        {"import \"", false},
    };
    for (const Case& c : cases) {
        Expansion expansion(dir, "main.trw", c.line + "\nafter\n");
        std::string expected = c.imports ? "LIB\n\nafter\n" : c.line + "\nafter\n";
        EXPECT_EQ(expansion.text, expected) << c.line;
        EXPECT_EQ(expansion.console.output(), "") << c.line;
    }
}

TEST(ExpandImports, ResolvesRelativePathsFromTheImportingFile) {
    TempDir dir;
    dir.write("lib.inc", "top lib\n");
    dir.write("sub/lib.inc", "sub lib\n");
    dir.write("sub/a.inc", "a begins\nimport \"lib.inc\"\na ends\n");
    dir.write("sub/deeper/b.inc", "import \"../lib.inc\"\n");
    Expansion expansion(dir, "main.trw", "import \"sub/a.inc\"\nimport \"sub/deeper/b.inc\"\nimport \"lib.inc\"\n");
    // sub/deeper/../lib.inc is sub/lib.inc under another spelling: already in, so b.inc adds nothing.
    EXPECT_EQ(expansion.text, "a begins\nsub lib\n\na ends\n\n\ntop lib\n\n");
    EXPECT_EQ(expansion.console.output(), "");
}

TEST(ExpandImports, TakesAbsolutePathsUnchanged) {
    TempDir dir;
    std::string lib = dir.write("lib.inc", "LIB");
    dir.write("sub/a.inc", "import \"" + lib + "\"\n");
    Expansion expansion(dir, "main.trw", "import \"sub/a.inc\"\n");
    EXPECT_EQ(expansion.text, "LIB\n\n\n");
    // A drive colon also marks a path as absolute: no directory is put before it.
    Expansion drive(dir, "sub/main.trw", "import \"C:lib.inc\"\n");
    EXPECT_EQ(drive.console.output(), "Import error: Could not read file \"C:lib.inc\"\n");
}

TEST(ExpandImports, IncludesEachFileOnceWhateverPathNamesIt) {
    TempDir dir;
    std::string lib = dir.write("lib.inc", "LIB");
    dir.write("sub/other.inc", "");
    ASSERT_EQ(symlink(lib.c_str(), dir.file("link.inc").c_str()), 0);
    Expansion expansion(dir, "main.trw",
                        "import \"lib.inc\"\nimport \"LIB.INC\"\nimport \"./lib.inc\"\nimport \"sub/../lib.inc\"\n"
                        "import \"link.inc\"\nimport \"" + lib + "\"\nend\n");
    EXPECT_EQ(expansion.text, "LIB\n\nend\n");
    EXPECT_EQ(expansion.console.output(), "");
}

TEST(ExpandImports, SelfImportsAndCyclesEndAtTheSecondVisit) {
    TempDir dir;
    dir.write("a.inc", "in a\nimport \"b.inc\"\n");
    dir.write("b.inc", "in b\nimport \"a.inc\"\nimport \"main.trw\"\n");
    Expansion expansion(dir, "main.trw", "import \"main.trw\"\nimport \"a.inc\"\nmain\n");
    EXPECT_EQ(expansion.text, "in a\nin b\n\n\nmain\n");
    EXPECT_EQ(expansion.console.output(), "");
    // A file importing itself under ever longer paths, twice per level, once grew without end.
    dir.write("p.inc", "p\nimport \"./p.inc\"\nimport \"./p.inc\"\n");
    dir.write("main.trw", "import \"p.inc\"\nimport \"./main.trw\"\n");
    Expansion self(dir, "main.trw", "import \"p.inc\"\nimport \"./main.trw\"\n");
    EXPECT_EQ(self.text, "p\n\n");
    EXPECT_EQ(self.console.output(), "");
}

TEST(ExpandImports, RefusesAnImportThatWouldPassTheSizeCap) {
    TempDir dir;
    const std::string half(kMaxSourceBytes / 2 + 1, 'x');
    dir.write("a.inc", half);
    dir.write("b.inc", half);
    dir.write("small.inc", "SMALL");
    Expansion expansion(dir, "main.trw", "import \"a.inc\"\nimport \"b.inc\"\nimport \"small.inc\"\n");
    EXPECT_EQ(expansion.console.output(),
              "Import error: Could not read file \"" + dir.file("b.inc") + "\" (larger than 16 MB)\n");
    EXPECT_EQ(expansion.text, half + "\n\nSMALL\n\n");
}

TEST(ExpandImports, ReportsUnreadableImportsOnceAndGoesOn) {
    TempDir dir;
    dir.write("empty.inc", "");
    dir.write("folder/keep", "");
    Expansion expansion(dir, "main.trw",
                        "import \"missing.inc\"\nimport \"MISSING.inc\"\nimport \"empty.inc\"\n"
                        "import \"folder\"\nimport \"\"\nlast\n");
    std::string base = dir.path + "/";
    EXPECT_EQ(expansion.text, "last\n");
    EXPECT_EQ(expansion.console.output(), "Import error: Could not read file \"" + base + "missing.inc\"\n" +
                                              "Import error: Could not read file \"" + base + "empty.inc\"\n" +
                                              "Import error: Could not read file \"" + base + "folder\"\n" +
                                              "Import error: Could not read file \"" + base + "\"\n");
}

TEST(ExpandImports, PathsKeepTheirBlanksAndSpelling) {
    TempDir dir;
    dir.write("my lib/x y.inc", "SPACED");
    dir.write("sub/lib.inc", "BACKSLASHED");
    Expansion expansion(dir, "main.trw", "import \"my lib/x y.inc\"\nimport \"sub\\lib.inc\"\nimport \"sub/lib.inc\"\n");
    // Backslash and slash spellings open the same file, so it comes in once.
    EXPECT_EQ(expansion.text, "SPACED\n\nBACKSLASHED\n\n");
}

TEST(ExpandImports, LongChainsAndManyFilesStayFinite) {
    TempDir dir;
    // More files than a fixed list of 128 paths could record, each importing the next and the first again.
    const int files = 300;
    for (int i = 0; i < files; ++i) {
        std::string next = i + 1 < files ? "import \"f" + std::to_string(i + 1) + ".inc\"\n" : "";
        dir.write("f" + std::to_string(i) + ".inc", "line " + std::to_string(i) + "\n" + next + "import \"f0.inc\"\n");
    }
    Expansion expansion(dir, "main.trw", "import \"f0.inc\"\n");
    EXPECT_EQ(expansion.imported.paths.size(), static_cast<size_t>(files) + 1);
    EXPECT_EQ(expansion.text.substr(0, 14), "line 0\nline 1\n");
    EXPECT_NE(expansion.text.find("line 299\n"), std::string::npos);
    EXPECT_EQ(expansion.text.size(), std::string("line 0\n").size() * 10 + std::string("line 10\n").size() * 90 +
                                         std::string("line 100\n").size() * 200 + files);
}

TEST(ExpandImports, SkipsAByteOrderMarkAndAFirstInterpreterLineInEveryFile) {
    TempDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    dir.write("lib.inc", bom + "#!/usr/bin/env tarnwick\r\nLIB\n");
    struct Case { std::string source, expected; };
    const Case cases[] = {
        {bom + "PRINT 1\n", "PRINT 1\n"},
        {"#!/usr/bin/env -S tarnwick --batch\nPRINT 1\n", "\nPRINT 1\n"},  // kept as an empty line
        {bom + "#! x\nimport \"lib.inc\"\n", "\n\nLIB\n\n"},
        {"#!", "\n"},
        // Only at the very start: a later "#!" line and a later mark are source text.
        {"PRINT 1\n#!x\n", "PRINT 1\n#!x\n"},
        {"PRINT 1" + bom + "\n", "PRINT 1" + bom + "\n"},
        {" #!x\n", " #!x\n"},
        {bom + bom + "x\n", bom + "x\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Expansion(dir, "main.trw", c.source).text, c.expected) << c.source;
}

TEST(ExpandImports, MapsEveryExpandedLineToItsFileAndLine) {
    TempDir dir;
    dir.write("sub/lib.inc", "#!x\nL2\nimport \"deep.inc\"\nL4");
    dir.write("sub/deep.inc", "D1\n");
    Expansion expansion(dir, "main.trw", "M1\nimport \"sub/lib.inc\"\nM3\nimport \"gone.inc\"\n", true);
    ASSERT_EQ(expansion.text, "M1\n\nL2\nD1\n\nL4\n\nM3\n");
    std::vector<std::string> places;
    for (int64_t line = 0; line <= 9; ++line) places.push_back(expansion.map.placeOf(line));
    // The empty line after an imported text belongs to its import line; lines past the end to the last one.
    // Imports are named as their paths were resolved, here from the main script's absolute directory.
    const std::string lib = dir.path + "/sub/lib.inc:", deep = dir.path + "/sub/deep.inc:";
    EXPECT_EQ(places, (std::vector<std::string>{"main.trw:1: ", "main.trw:1: ", lib + "1: ", lib + "2: ", deep + "1: ",
                                                lib + "3: ", lib + "4: ", "main.trw:2: ", "main.trw:3: ",
                                                "main.trw:3: "}));
    // An unreadable import is reported at its own line.
    EXPECT_EQ(expansion.console.output(), "main.trw:4: Import error: Could not read file \"" + dir.path + "/gone.inc\"\n");
}

}  // namespace
}  // namespace tarnwick
