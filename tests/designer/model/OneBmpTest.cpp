/*
 * Pins down how COneBmp and COneBmpNo are stored, byte for byte, and how a bitmap entry is matched
 * by name and size. Records pass through Store and Load and are compared with hand-written bytes.
 * Given the version numbers 1 and 52, Load reads the shorter layout. Every proper prefix of a
 * valid record must make loading throw.
 */
#include <gtest/gtest.h>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneBmp.h"
#include "designer/model/OneBmpNo.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// "pump.bmp", number 3; use count 2 and option word 1 from 1.53.
const Bytes kBmp167 = Cat(Str("pump.bmp"), Hex("03 00 00 00 02 00 00 00 01 00 00 00"));
// The older layout ends after the number, so it is eight bytes shorter than the one above.
const Bytes kBmp152 = Cat(Str("pump.bmp"), Hex("03 00 00 00"));

// Width and height default to 0 and serve Matches; they are no part of the stored record.
COneBmp Named(const std::string& name, int width = 0, int height = 0)
{
    COneBmp bitmap;
    bitmap.m_fileName = name;
    bitmap.m_width = width;
    bitmap.m_height = height;
    return bitmap;
}

}  // namespace

TEST(OneBmp, NewEntryHasNoNumber)
{
    const COneBmp bitmap;
    EXPECT_EQ(bitmap.m_number, 0xFFFF);
    EXPECT_EQ(bitmap.m_useCount, 0);
    EXPECT_EQ(bitmap.m_options, 0);
    EXPECT_EQ(bitmap.m_width, 0);
    EXPECT_EQ(bitmap.m_height, 0);
}

TEST(OneBmp, StoresNameNumberUsesAndOptions)
{
    // 40 by 30 is set here although the expected bytes have no place for it; the loaded width of 0
    // further down confirms that the size is lost.
    COneBmp bitmap = Named("pump.bmp", 40, 30);
    bitmap.m_number = 3;
    bitmap.m_useCount = 2;
    bitmap.m_options = 1;
    EXPECT_EQ(Store(bitmap), kBmp167);

    const COneBmp loaded = Load<COneBmp>(kBmp167);
    EXPECT_EQ(loaded.m_fileName, "pump.bmp");
    EXPECT_EQ(loaded.m_number, 3);
    EXPECT_EQ(loaded.m_useCount, 2);
    EXPECT_EQ(loaded.m_options, 1);
    EXPECT_EQ(loaded.m_width, 0);
}

TEST(OneBmp, Version152HasNoUseCount)
{
    const COneBmp loaded = Load<COneBmp>(kBmp152, 1, 52);
    EXPECT_EQ(loaded.m_number, 3);
    EXPECT_EQ(loaded.m_useCount, 0);
    EXPECT_EQ(loaded.m_options, 0);
    // 1.53 is the first version with the use count, so 52 and 53 test both sides of the limit.
    EXPECT_EQ(Load<COneBmp>(kBmp167, 1, 53).m_useCount, 2);
}

TEST(OneBmp, PathsUseBackslashesOnlyInTheFile)
{
    // The C++ literal holds a single backslash. Loading turns it into a slash, and storing turns
    // it back, so the bytes survive the round trip.
    const Bytes stored = Cat(Str("pics\\pump.bmp"), Hex("03 00 00 00 00 00 00 00 00 00 00 00"));
    COneBmp loaded = Load<COneBmp>(stored);
    EXPECT_EQ(loaded.m_fileName, "pics/pump.bmp");
    EXPECT_EQ(Store(loaded), stored);
}

TEST(OneBmp, Matches)
{
    const COneBmp pump = Named("pump.bmp", 40, 30);
    // The arguments are the name, the strip flag, the size flag, then width and height. Stripping
    // reduces "pump.pcx" and "pump.bmp" both to "pump".
    EXPECT_TRUE(pump.Matches("pump.pcx", true, false, 0, 0));
    EXPECT_TRUE(pump.Matches("pump", true, false, 0, 0));
    // The comparison is case-sensitive, and the whole stem must agree: "pumps" is no match for
    // "pump".
    EXPECT_FALSE(pump.Matches("Pump.bmp", true, false, 0, 0));
    EXPECT_FALSE(pump.Matches("pumps.bmp", true, false, 0, 0));
    // Without the strip flag the full names are compared, so a name with its extension is found.
    EXPECT_TRUE(pump.Matches("pump.bmp", false, false, 0, 0));
    EXPECT_FALSE(pump.Matches("pump.pcx", false, false, 0, 0));
    EXPECT_FALSE(pump.Matches("pump", false, false, 0, 0));
    EXPECT_TRUE(pump.Matches("pump.bmp", false, true, 40, 30));
    EXPECT_FALSE(pump.Matches("pump.bmp", false, true, 40, 31));
    // The stripped names agree, but width 41 is not 40: with both flags set, both conditions must
    // hold.
    EXPECT_FALSE(pump.Matches("pump.bmp", true, true, 41, 30));
}

TEST(OneBmp, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<COneBmp>(kBmp167);
    recordtest::ExpectEveryCutThrows<COneBmp>(kBmp152, 1, 52);
}

TEST(OneBmpNo, NumberTravelsAsSixteenBits)
{
    COneBmpNo entry;
    EXPECT_EQ(entry.m_number, -1);
    EXPECT_EQ(entry.m_value, 0);
    EXPECT_EQ(Store(entry), Hex("FF FF 00 00 00 00"));
    // FF FF comes back as -1, while FE FF below comes back as 65534, so the 16 bits are not simply
    // sign-extended.
    EXPECT_EQ(Load<COneBmpNo>(Hex("FF FF 00 00 00 00")).m_number, -1);

    entry.m_number = 5;
    entry.m_value = 0x10;
    EXPECT_EQ(Store(entry), Hex("05 00 10 00 00 00"));
    const COneBmpNo loaded = Load<COneBmpNo>(Hex("FE FF 10 00 00 00"));
    EXPECT_EQ(loaded.m_number, 0xFFFE);
    EXPECT_EQ(loaded.m_value, 0x10);
    recordtest::ExpectEveryCutThrows<COneBmpNo>(Hex("05 00 10 00 00 00"));
}
