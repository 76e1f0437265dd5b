/*
 * Checks the 26-byte user record of the password file: 12 bytes of name, 7 of password, one byte,
 * the level with its low byte first, and four more bytes. Serialize runs in both directions: an
 * empty archive takes the fields, one built over bytes hands them out.
 */
#include <gtest/gtest.h>

#include <span>

#include "designer/model/OneUserPwm.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

Bytes Store(COneUserPwm& record)
{
    platform::Archive archive;
    record.Serialize(archive);
    return archive.Bytes();
}

// Name "ABCDEFGHIJKL" (no terminator), password bytes 11 22 33, level 0x0102.
const Bytes kRecord = Cat(Ascii("ABCDEFGHIJKL"), Hex("11 22 33 00 00 00 00  00  02 01  00  00  00 00"));

}  // namespace

TEST(OneUserPwm, NewRecordIs26ZeroBytes)
{
    COneUserPwm record;
    EXPECT_EQ(Store(record), Bytes(26, 0));
    EXPECT_EQ(COneUserPwm::kSize, 26u);
}

TEST(OneUserPwm, StoresAndLoadsTheFields)
{
    COneUserPwm record;
    const std::string name = "ABCDEFGHIJKL";
    // Twelve characters fill the name field exactly, so there is no room for a terminating zero; a
    // longer name would be copied past its end.
    std::copy(name.begin(), name.end(), record.m_name.begin());
    record.m_password[0] = 0x11;
    record.m_password[1] = 0x22;
    record.m_password[2] = 0x33;
    record.m_level = 0x0102;
    EXPECT_EQ(Store(record), kRecord);

    // the bytes the panel uses for its own counters are read, and written 0 again
    Bytes withCounters = kRecord;
    // Offset 19 lies between the password (12 to 18) and the level (20 and 21), offset 22 right
    // behind the level.
    withCounters[19] = 3;
    withCounters[22] = 1;
    COneUserPwm loaded;
    platform::Archive archive{std::span<const uint8_t>(withCounters)};
    loaded.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(loaded.m_name, record.m_name);
    EXPECT_EQ(loaded.m_password, record.m_password);
    EXPECT_EQ(loaded.m_level, 0x0102);
    EXPECT_EQ(Store(loaded), kRecord);
}

TEST(OneUserPwm, ClearNameAndPassword)
{
    COneUserPwm record;
    record.m_name.fill('x');
    record.m_password.fill('y');
    record.ClearName();
    record.ClearPassword();
    EXPECT_EQ(Store(record), Bytes(26, 0));
}

TEST(OneUserPwm, EveryCutThrows)
{
    // Tries every length from 0 to 25 bytes.
    for (size_t cut = 0; cut < kRecord.size(); ++cut) {
        const Bytes prefix(kRecord.begin(), kRecord.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        COneUserPwm record;
        EXPECT_THROW(record.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}
