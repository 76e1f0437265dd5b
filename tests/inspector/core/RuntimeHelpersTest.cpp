/*
 * Checks the small helpers of the runtime: copying text to fixed fields, formatting byte counts,
 * classifying characters, asking for disk space and reading the program's own version. The tests
 * are independent of each other and need no runtime state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "inspector/core/ModuleVersionInfo.h"
#include "inspector/core/RuntimeHelpers.h"
#include "support/TempDir.h"

namespace {

TEST(RuntimeHelpers, FixedFieldOfExactLengthHasNoTerminatorALongerTextLeavesItEmpty)
{
    // One byte more than the size passed to the copy, so that the ninth byte shows a write past
    // the field.
    uint8_t field[9];
    std::memset(field, 'x', sizeof field);
    CopyToFixedField("ABCDEFGH", field, 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 9), "ABCDEFGHx");
    // Nine characters don't fit in eight bytes. The field becomes an empty text, but the rest of
    // the previous copy stays behind the zero.
    CopyToFixedField("ABCDEFGHI", field, 8);
    EXPECT_EQ(field[0], 0);
    EXPECT_EQ(field[1], 'B') << "only the first byte is cleared";
    // A shorter text is padded with zeros up to the field size, which also removes the old
    // characters.
    CopyToFixedField("AB", field, 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 9), std::string("AB\0\0\0\0\0\0x", 9));
}

TEST(RuntimeHelpers, ByteCountsGetApostrophesEveryThreeDigits)
{
    EXPECT_EQ(FormatByteCount(0), "0 Bytes");
    EXPECT_EQ(FormatByteCount(999), "999 Bytes");
    EXPECT_EQ(FormatByteCount(1000), "1'000 Bytes");
    EXPECT_EQ(FormatByteCount(1234567), "1'234'567 Bytes");
    EXPECT_EQ(FormatByteCount(-123456), "-123'456 Bytes");
}

TEST(RuntimeHelpers, AlnumIsAsciiOnly)
{
    EXPECT_TRUE(IsAlnumChar('a'));
    EXPECT_TRUE(IsAlnumChar('Z'));
    EXPECT_TRUE(IsAlnumChar('5'));
    EXPECT_FALSE(IsAlnumChar('_'));
    // 0xE4 is a letter in Latin-1 and negative where char is signed.
    EXPECT_FALSE(IsAlnumChar(static_cast<char>(0xE4)));
}

TEST(RuntimeHelpers, DiskSpaceOfAnyExistingPathAndOfAFileInIt)
{
    test::TempDir folder;
    const std::string file = folder.Write("Data/x.tab", "").string();
    EXPECT_GT(GetDiskFreeBytes(file), 0u);
    EXPECT_GT(GetDiskTotalBytes(folder.Path().string()), 0u);
    EXPECT_GT(GetDiskFreeBytes(""), 0u) << "the current folder";
    EXPECT_GT(GetDiskFreeBytes(folder.Path().string() + "/missing/file"), 0u) << "its nearest existing folder";
}

TEST(ModuleVersion, TheProgramsOwnVersionIsTheRuntimeVersion)
{
    const CModuleVersionInfo version;
    EXPECT_TRUE(version.IsValid());
    EXPECT_EQ(version.GetFileVersionText(), "3.12.8");
    // With true the last part of the version is left out.
    EXPECT_EQ(version.GetFileVersionText(true), "3.12");
    EXPECT_FALSE(version.GetFolder().empty());
    EXPECT_EQ(version.GetFolder().back(), '/');
}

}  // namespace
