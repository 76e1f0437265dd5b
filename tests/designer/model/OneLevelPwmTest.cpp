/*
 * Tests COneLevelPwm, a fixed record of ten bytes: level, 16-bit value, 8-bit value, flags and two
 * spare words. The bytes are checked for a new and a filled record, and any shorter input must
 * throw.
 */
#include <gtest/gtest.h>

#include <span>

#include "designer/model/OneLevelPwm.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Bytes;
using test::Hex;

namespace {

// The parameter is not const because Serialize also loads into the object.
Bytes Store(COneLevelPwm& record)
{
    platform::Archive archive;
    record.Serialize(archive);
    return archive.Bytes();
}

// Level 3, 16-bit value 0x1234, 8-bit value 10, flag byte 2.
const Bytes kRecord = Hex("03 00  34 12  0A  02  00 00  00 00");

}  // namespace

TEST(OneLevelPwm, NewRecordIsOffWithBothFlags)
{
    COneLevelPwm record;
    // A new record has 255 as its 8-bit value and both flag bits set, which makes 3.
    EXPECT_EQ(Store(record), Hex("00 00  00 00  FF  03  00 00  00 00"));
    EXPECT_EQ(Store(record).size(), COneLevelPwm::kSize);
}

TEST(OneLevelPwm, StoresAndLoadsTheTenBytes)
{
    COneLevelPwm record;
    record.m_level = 3;
    record.m_value16 = 0x1234;
    record.m_value8 = 10;
    record.m_flags = 2;
    EXPECT_EQ(Store(record), kRecord);

    // the spare words are read and not kept
    const Bytes withSpare = Hex("03 00  34 12  0A  02  55 55  66 66");
    // The spare words 0x5555 and 0x6666 must be read so that the archive reaches its end, yet
    // storing again writes zeros for them.
    COneLevelPwm loaded;
    platform::Archive archive{std::span<const uint8_t>(withSpare)};
    loaded.Serialize(archive);
    EXPECT_TRUE(archive.AtEnd());
    EXPECT_EQ(loaded.m_level, 3);
    EXPECT_EQ(loaded.m_value16, 0x1234);
    EXPECT_EQ(loaded.m_value8, 10);
    EXPECT_EQ(loaded.m_flags, 2);
    EXPECT_EQ(Store(loaded), kRecord);
}

TEST(OneLevelPwm, EveryCutThrows)
{
    // Cuts run from 0 to 9 bytes; the full ten are left out because they load.
    for (size_t cut = 0; cut < kRecord.size(); ++cut) {
        const Bytes prefix(kRecord.begin(), kRecord.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        COneLevelPwm record;
        EXPECT_THROW(record.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}
