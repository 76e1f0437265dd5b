/*
 * Checks how a two-part version is created, stored, compared and printed. The same 1.67 is written
 * to an archive and read back from the expected bytes, while comparison yields 0, -1 or a code
 * built from the older record.
 */
#include <gtest/gtest.h>

#include "designer/model/Version.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Bytes;
using test::Hex;

TEST(Version, NewRecordIsZero)
{
    CVersion version;
    EXPECT_EQ(version.m_major, 0);
    EXPECT_EQ(version.m_minor, 0);
    EXPECT_EQ(CVersion(1, 67), CVersion(1, 67));
}

TEST(Version, StoredAsItsTwoWordsWithoutTag)
{
    CVersion version(1, 67);
    platform::Archive storing;
    version.Serialize(storing);
    // Each word is 16 bits with its low byte first, so minor 67 (0x43) becomes 43 00.
    const Bytes golden = Hex("01 00 43 00");
    EXPECT_EQ(storing.Bytes(), golden);

    CVersion read;
    platform::Archive loading(golden);
    read.Serialize(loading);
    EXPECT_EQ(read, CVersion(1, 67));
    EXPECT_TRUE(loading.AtEnd());

    // The minor word is cut in half here, and loading has to throw.
    const Bytes truncated = Hex("01 00 43");
    platform::Archive shortInput(truncated);
    EXPECT_THROW(read.Serialize(shortInput), platform::ArchiveError);
}

struct CompareCase {
    CVersion record;
    uint16_t major;
    uint16_t minor;
    int expected;
};

TEST(Version, CompareVersion)
{
    // An older record gives major * 65536 + minor - 1, so 1.9 gives 65536 + 9 - 1 = 65544. The
    // version compared against does not enter the code.
    const CompareCase cases[] = {
        {{1, 9}, 1, 20, 65544},   // 1.9 is older than 1.20: its code
        {{1, 21}, 1, 20, -1},     // newer
        {{2, 0}, 1, 67, -1},      // newer by major
        {{1, 67}, 1, 67, 0},      // equal
        {{0, 0}, 1, 20, 0},       // a new record counts as current
        {{0, 0}, 0, 0, 0},
        {{1, 10}, 1, 20, 65545},  // the code language texts compare with
        {{1, 66}, 2, 0, 65601},   // older by major
        {{1, 99}, 2, 0, 65634},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(FormatVersion(c.record));
        EXPECT_EQ(CompareVersion(c.record, c.major, c.minor), c.expected);
        EXPECT_EQ(CompareVersion(c.record, CVersion(c.major, c.minor)), c.expected);
    }
}

TEST(Version, FormatsWithTwoMinorDigits)
{
    EXPECT_EQ(FormatVersion(CVersion(1, 9)), "1.09");
    EXPECT_EQ(FormatVersion(CVersion(1, 67)), "1.67");
    EXPECT_EQ(FormatVersion(CVersion(0, 0)), "0.00");
    // Two digits are a minimum width, so 100 keeps all three.
    EXPECT_EQ(FormatVersion(CVersion(2, 100)), "2.100");
}
