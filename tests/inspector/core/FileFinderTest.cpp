/*
 * Checks the file search against temporary folders: which names a pattern matches, in what order,
 * and how a name is split into title and extension. A search opens with FindFile, and FindNextFile
 * must then run before an entry's details are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector/core/FileFinder.h"
#include "support/TempDir.h"

namespace {

// FindNextFile steps onto an entry and returns whether another follows, so the name is taken after
// the call even when it returned false. Testing the result first would lose the last match.
std::vector<std::string> Found(const std::string& pattern)
{
    std::vector<std::string> names;
    CFileFinder finder;
    bool more = finder.FindFile(pattern);
    while (more) {
        more = finder.FindNextFile();
        names.push_back(finder.GetFileName());
    }
    return names;
}

TEST(FileFinder, VisitsEveryMatchOnceInSortedOrderWhateverTheCase)
{
    test::TempDir folder;
    folder.Write("b.gdb", "");
    folder.Write("A.GDB", "");
    folder.Write("C.GDBK", "");
    folder.Write("d.txt", "");
    const std::vector<std::string> expected = {"A.GDB", "b.gdb"};
    EXPECT_EQ(Found(folder.Path().string() + "/*.GDB"), expected);
}

TEST(FileFinder, PatternWithoutMatchRunsNoLoop)
{
    test::TempDir folder;
    EXPECT_TRUE(Found(folder.Path().string() + "/*.VFX").empty());
    // A missing folder counts as no match.
    EXPECT_TRUE(Found(folder.Path().string() + "/missing/*.*").empty());
}

TEST(FileFinder, StarDotStarMatchesNamesWithoutADot)
{
    test::TempDir folder;
    folder.Write("NAME", "");
    folder.Write("sub/x", "");
    CFileFinder finder;
    ASSERT_TRUE(finder.FindFile(folder.Path().string() + "/*.*"));
    EXPECT_TRUE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "NAME");
    EXPECT_FALSE(finder.IsDirectory());
    // Without a dot, the whole name is returned as the extension.
    EXPECT_EQ(finder.GetExtension(), "NAME");
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "sub") << "the last entry is still valid";
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_EQ(finder.GetFilePath(), folder.Path().string() + "/sub");
}

TEST(FileFinder, ExtensionOfANumberedArchiveFile)
{
    test::TempDir folder;
    folder.Write("GRAPH3.0007.GDB", "");
    CFileFinder finder;
    ASSERT_TRUE(finder.FindFile(folder.Path().string() + "/*.gdb"));
    finder.FindNextFile();
    // The split is at the last dot, and the extension keeps its dot.
    EXPECT_EQ(finder.GetExtension(), ".GDB");
    EXPECT_EQ(finder.GetFileTitle(), "GRAPH3.0007");
}

}  // namespace
