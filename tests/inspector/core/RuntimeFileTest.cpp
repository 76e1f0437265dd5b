/*
 * Checks CRuntimeFile against real files in a temporary folder: opening, delimited reads, reads
 * and writes at an offset, and the extension. Each test writes its file through the fixture, opens
 * it by the returned path and compares both the return values and the bytes left in the buffer or
 * on disk. The ReadUntil suite runs one test body over a table of contents and expected results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "inspector/core/RuntimeFile.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

class RuntimeFile : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& content)
    {
        return folder.Write(name, content).string();
    }
    test::TempDir folder;
};

TEST_F(RuntimeFile, OpensWhateverTheCaseOfThePath)
{
    // Folder and file name both differ in case from the path opened below. The open must find them
    // anyway, and FilePath must give the spelling on disk, not the one asked for.
    Write("APPL/Press.VFX", "abc");
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(folder.Path().string() + "/appl/PRESS.vfx", CRuntimeFile::Mode::Read));
    EXPECT_EQ(file.FilePath(), folder.Path().string() + "/APPL/Press.VFX");
    EXPECT_EQ(file.Length(), 3u);
}

TEST_F(RuntimeFile, RefusesAFolderAndAMissingFileForReading)
{
    CRuntimeFile file;
    EXPECT_FALSE(file.Open(folder.Path().string(), CRuntimeFile::Mode::Read));
    EXPECT_FALSE(file.Open(folder.Path().string() + "/none", CRuntimeFile::Mode::Read));
    EXPECT_FALSE(file.Open(folder.Path().string() + "/none", CRuntimeFile::Mode::ReadWrite));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "none")) << "read-write never creates";
}

struct ReadUntilCase {
    const char* name;
    std::string content;
    uint32_t size;
    int result;
    std::string stored;  // with its terminator when one was written
};

void PrintTo(const ReadUntilCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadUntil : public RuntimeFile, public testing::WithParamInterface<ReadUntilCase> {};

TEST_P(ReadUntil, StopsAtTheDelimiterTheSizeOrTheEnd)
{
    const ReadUntilCase& c = GetParam();
    const std::string path = Write("f", c.content);
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::Read));
    char buffer[8];
    // The x filling makes untouched bytes visible. An expected "ab\0x" therefore proves that one
    // terminator was written and nothing after it.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(file.ReadUntil(buffer, c.size, ';'), c.result);
    EXPECT_EQ(std::string(buffer, c.stored.size()), c.stored);
}

// A result of 0 or more counts the bytes before the delimiter, -1 means the file ended first and
// -2 that the size was used up. With "abcde" and size 4 all four bytes are data, so no terminator
// fits and the fifth byte stays x. Texts with an embedded zero need the explicit length, or
// std::string would stop there.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadUntil,
    testing::Values(ReadUntilCase{"FiveBytesWithoutDelimiterInFour", "abcde", 4, -2, "abcdx"},
                    ReadUntilCase{"TwoBytesAndTheDelimiter", "ab;cd", 4, 2, std::string("ab\0x", 4)},
                    ReadUntilCase{"DelimiterRightAway", ";", 4, 0, std::string("\0x", 2)},
                    ReadUntilCase{"EndOfFileFirst", "ab", 4, -1, std::string("ab\0x", 4)}),
    test::CaseName);

TEST_F(RuntimeFile, ReadLineGivesTheLengthOrMinusOneAtTheEnd)
{
    const std::string path = Write("f", "#S00#a:1\n#S01#b");
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::Read));
    std::string line = "old";
    EXPECT_EQ(file.ReadLine(line, '\n'), 8);
    EXPECT_EQ(line, "#S00#a:1");
    // The last line has no newline, so the result is -1 although the line was filled. A caller
    // that drops the text on -1 loses "#S01#b".
    EXPECT_EQ(file.ReadLine(line, '\n'), -1);
    EXPECT_EQ(line, "#S01#b");
}

TEST_F(RuntimeFile, ReadAllocAtReadsExactlyOrRefusesBeforeAllocating)
{
    const std::string path = Write("f", "0123456789");
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::Read));
    std::vector<uint8_t> buffer = {7};
    EXPECT_TRUE(file.ReadAllocAt(buffer, 0, 0));
    EXPECT_EQ(buffer, std::vector<uint8_t>{7}) << "a count of 0 leaves the buffer";
    // The count comes before the offset: 3 bytes from offset 4 are "456".
    ASSERT_TRUE(file.ReadAllocAt(buffer, 3, 4));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "456");
    // 4 + 7 = 11 is one more than the ten bytes in the file.
    EXPECT_FALSE(file.ReadAllocAt(buffer, 7, 4)) << "beyond the end";
    EXPECT_FALSE(file.ReadAllocAt(buffer, 0xFFFFFFF0u, 0)) << "refused, never allocated";
    EXPECT_FALSE(file.ReadAllocAt(buffer, 1, 10));
    uint8_t bytes[2] = {};
    EXPECT_TRUE(file.ReadAt(bytes, 2, 8));
    EXPECT_EQ(bytes[0], '8');
    EXPECT_FALSE(file.ReadAt(bytes, 2, 9));
    // A count of 0 succeeds even at an offset far beyond the end.
    EXPECT_TRUE(file.ReadAt(bytes, 0, 100));
}

TEST_F(RuntimeFile, ReadAllocReadsWhatTheFileHolds)
{
    const std::string path = Write("f", "abc");
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::Read));
    std::vector<uint8_t> buffer = {1, 2};
    EXPECT_EQ(file.ReadAlloc(buffer, 0), 0u);
    EXPECT_EQ(buffer.size(), 2u);
    // Unlike ReadAllocAt, asking for too much is no failure here: 10 are asked for, 3 are there,
    // and the buffer is sized to those 3.
    EXPECT_EQ(file.ReadAlloc(buffer, 10), 3u);
    EXPECT_EQ(buffer.size(), 3u);
}

TEST_F(RuntimeFile, WriteAtUpdatesInPlaceWithoutTruncating)
{
    const std::string path = Write("f", "0123456789");
    {
        // The scope destroys the file object before the content is read back from disk.
        CRuntimeFile file;
        ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::ReadWrite));
        EXPECT_TRUE(file.WriteAt("ab", 2, 3));
        // An empty write at 100 succeeds and must not extend the file, which still has ten bytes
        // below.
        EXPECT_TRUE(file.WriteAt("", 0, 100));
    }
    EXPECT_EQ(test::ReadFile(path), "012ab56789");
    {
        CRuntimeFile file;
        // CreateWrite drops the old content, so only the two new bytes remain.
        ASSERT_TRUE(file.Open(path, CRuntimeFile::Mode::CreateWrite));
        EXPECT_TRUE(file.WriteBlock("xy", 2));
    }
    EXPECT_EQ(test::ReadFile(path), "xy");
}

TEST_F(RuntimeFile, ExtensionOfTheFileNameOnly)
{
    // The folder name has a dot too. A search for the last dot in the whole path would find it for
    // "a.b/NAME"; the expected result is the whole file name.
    const std::string dotted = Write("a.b/SRAM.DAT", "");
    const std::string plain = Write("a.b/NAME", "");
    CRuntimeFile file;
    ASSERT_TRUE(file.Open(dotted, CRuntimeFile::Mode::Read));
    EXPECT_EQ(file.GetExtension(), ".DAT");
    ASSERT_TRUE(file.Open(plain, CRuntimeFile::Mode::Read));
    EXPECT_EQ(file.GetExtension(), "NAME");
}

}  // namespace
