/*
 * Tests COneLevel, which has two stored forms. Serialize writes the tag name, the name and the
 * level number to the project file. ExchangeCompiled moves the level, its two values and its flags
 * to or from a COneLevelPwm record or separate words, with its first argument giving the
 * direction. The names are no part of that second form.
 */
#include <gtest/gtest.h>

#include <span>

#include "designer/model/OneLevel.h"
#include "designer/model/OneLevelPwm.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Tag "T", name "Boss", level 5.
const Bytes kLevel = Cat(Hex("01"), Ascii("T"), Hex("04"), Ascii("Boss"), Hex("05 00 00 00"));

}  // namespace

TEST(OneLevel, NewLevel)
{
    // The 8-bit value starts at 10 here, whereas a new COneLevelPwm starts at 255. Both flags
    // start at 1.
    COneLevel level;
    EXPECT_EQ(level.m_level, 0);
    EXPECT_EQ(level.m_tagName, "");
    EXPECT_EQ(level.m_value16, 0);
    EXPECT_EQ(level.m_value8, 10);
    EXPECT_EQ(level.m_firstFlag, 1);
    EXPECT_EQ(level.m_secondFlag, 1);
    EXPECT_EQ(level.m_name, "");
}

TEST(OneLevel, ProjectFileRecordHoldsTagNameAndNumber)
{
    COneLevel level;
    level.m_tagName = "T";
    level.m_name = "Boss";
    level.m_level = 5;
    level.m_value16 = 300;  // the values go to the password file only
    platform::Archive out;
    level.Serialize(out);
    EXPECT_EQ(out.Bytes(), kLevel);

    COneLevel loaded;
    platform::Archive in{std::span<const uint8_t>(kLevel)};
    loaded.Serialize(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(loaded.m_tagName, "T");
    EXPECT_EQ(loaded.m_name, "Boss");
    EXPECT_EQ(loaded.m_level, 5);
    // 300 was set before storing, but the loaded level still has the 0 of a new one, since
    // Serialize does not carry the value.
    EXPECT_EQ(loaded.m_value16, 0);
}

TEST(OneLevel, EveryCutThrows)
{
    for (size_t cut = 0; cut < kLevel.size(); ++cut) {
        // The cuts fall inside the texts, between fields and inside the four-byte number; each
        // must throw instead of leaving a half-read level unnoticed.
        const Bytes prefix(kLevel.begin(), kLevel.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        COneLevel level;
        EXPECT_THROW(level.Serialize(archive), platform::ArchiveError) << "cut at " << cut;
    }
}

// Two flag values as the level holds them, and the byte they are packed into: the first is bit 0,
// the second bit 1.
struct FlagCase {
    int32_t first, second;
    uint8_t flags;
};

TEST(OneLevel, ExchangeCompiledCarriesValuesAndFlags)
{
    // A flag counts as set when it is not zero, so 5 and -1 pack to 3 like 1 and 1.
    const FlagCase cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {5, -1, 3}};
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(int(c.flags));
        COneLevel level;
        level.m_level = 4;
        level.m_value16 = 1000;
        level.m_value8 = 254;
        level.m_firstFlag = c.first;
        level.m_secondFlag = c.second;
        COneLevelPwm record;  // constructed with flags 3: storing replaces them
        level.ExchangeCompiled(true, record);
        EXPECT_EQ(record.m_level, 4);
        EXPECT_EQ(record.m_value16, 1000);
        EXPECT_EQ(record.m_value8, 254);
        EXPECT_EQ(record.m_flags, c.flags);

        COneLevel loaded;
        // With false the record is the source and the level is filled from it.
        loaded.ExchangeCompiled(false, record);
        EXPECT_EQ(loaded.m_level, 4);
        EXPECT_EQ(loaded.m_value16, 1000);
        EXPECT_EQ(loaded.m_value8, 254);
        // The original number is not restored: a flag stored as 5 or -1 comes back as 1.
        EXPECT_EQ(loaded.m_firstFlag, c.first != 0 ? 1 : 0);
        EXPECT_EQ(loaded.m_secondFlag, c.second != 0 ? 1 : 0);
    }
}

TEST(OneLevel, ExchangeCompiledThroughTheWords)
{
    COneLevel level;
    uint16_t number = 2;
    uint16_t value16 = 15;
    uint8_t value8 = 255;
    // 0xFE has bit 0 clear and bit 1 set, giving first flag 0 and second flag 1; the six higher
    // bits are ignored.
    uint8_t flags = 0xFE;  // only bits 0 and 1 mean anything
    level.ExchangeCompiled(false, number, value16, value8, flags);
    EXPECT_EQ(level.m_level, 2);
    EXPECT_EQ(level.m_value16, 15);
    EXPECT_EQ(level.m_value8, 255);
    EXPECT_EQ(level.m_firstFlag, 0);
    EXPECT_EQ(level.m_secondFlag, 1);
}
