/*
 * Exercises the helpers that split a buffer into text lines, read a whole file into memory and
 * write a buffer back. Contents travel as byte vectors, so expected text goes through Bytes before
 * it is written or compared. The write test tells the two ways of saving apart by inode number: an
 * unchanged number means the old file was written in place, a changed one that another file took
 * its name. Tests that touch the disk each work in a TempDir of their own.
 */
#include "platform/FileBytes.h"

#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

TEST(FileBytes, SplitTextLinesAtLineFeedsWithoutTheirCarriageReturns)
{
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    // A line feed ends a line rather than separating two: "a\nb\n" gives two lines and no empty
    // third, while an open last line still counts.
    for (const Case& c : std::vector<Case>{
             {"empty", "", {}},
             {"one line feed", "\n", {""}},
             {"unix", "a\nb\n", {"a", "b"}},
             {"windows", "a\r\nb\r\n", {"a", "b"}},
             {"last line open", "a\nb", {"a", "b"}},
             {"last line open with CR", "a\r\nb\r", {"a", "b"}},
             {"blank lines kept", "a\n\n\r\nb\n", {"a", "", "", "b"}},
             {"only one CR goes", "a\r\r\n", {"a\r"}},
             {"CR inside stays", "a\rb\n", {"a\rb"}},
         })
        EXPECT_EQ(platform::SplitTextLines(Bytes(c.text)), c.lines) << c.what;
}

ino_t InodeOf(const std::filesystem::path& file)
{
    // stat follows links, so the number is that of the file a link leads to; 0 means that stat
    // failed.
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(FileBytes, ReadsWholeFilesOfEverySizeAndRefusesWhatIsNoRegularFile)
{
    const test::TempDir dir;
    for (const size_t size : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, size_t{300000}}) {
        std::string content(size, 'a');
        // The repeating alphabet exposes shifted or repeated blocks: 65536 % 26 is 16, so the byte
        // at 65536 is 'q' and not another 'a'.
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 26);
        const std::filesystem::path file = dir.Write("f" + std::to_string(size), content);
        const platform::FileReadResult read = platform::ReadFileBytes(file);
        ASSERT_TRUE(read.ok) << size << ": " << read.error;
        EXPECT_EQ(read.bytes, Bytes(content)) << size;
    }
    EXPECT_FALSE(platform::ReadFileBytes(dir.Path()).ok);
    EXPECT_FALSE(platform::ReadFileBytes(dir.Path() / "missing").ok);
}

// A save replaces the file by renaming a new one over it; inside a tree that is synced
// as a whole the file is written where it is, and the tree's owner syncs it once.
TEST(FileBytes, FilesOfATreeSyncedAsAWholeAreWrittenInPlaceAndOthersReplaced)
{
    const test::TempDir dir;
    const std::filesystem::path inside = dir.Write("tree/appl/project.bin", "old");
    const std::filesystem::path outside = dir.Write("other/project.bin", "old");
    const std::vector<uint8_t> fresh = Bytes("new bytes");
    {
        // The mode lasts as long as this object: past the closing brace the same path is replaced
        // again instead of overwritten.
        const platform::SyncedAsWhole tree((dir.Path() / "tree").string());
        const ino_t insideBefore = InodeOf(inside);
        const ino_t outsideBefore = InodeOf(outside);
        ASSERT_TRUE(platform::WriteFileBytes(inside, fresh).ok);
        ASSERT_TRUE(platform::WriteFileBytes(outside, fresh).ok);
        ASSERT_TRUE(platform::WriteFileBytes(dir.Path() / "tree" / "new.bin", fresh).ok);
        EXPECT_EQ(InodeOf(inside), insideBefore);
        // Old and new file exist side by side until the rename, so they cannot share an inode
        // number.
        EXPECT_NE(InodeOf(outside), outsideBefore);
        EXPECT_EQ(test::ReadFile(dir.Path() / "tree" / "new.bin"), "new bytes");
        // A folder whose name only starts like the tree's is not part of it.
        const std::filesystem::path sibling = dir.Write("tree2/x.bin", "old");
        const ino_t siblingBefore = InodeOf(sibling);
        ASSERT_TRUE(platform::WriteFileBytes(sibling, fresh).ok);
        EXPECT_NE(InodeOf(sibling), siblingBefore);
    }
    EXPECT_EQ(test::ReadFile(inside), "new bytes");
    const ino_t afterTree = InodeOf(inside);
    ASSERT_TRUE(platform::WriteFileBytes(inside, Bytes("again")).ok);
    EXPECT_NE(InodeOf(inside), afterTree);
    EXPECT_EQ(test::ReadFile(inside), "again");
}

}  // namespace
