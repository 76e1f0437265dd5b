/*
 * Tests COneLink, a connection record that has grown over several file versions. The golden
 * records are joined from pieces, so each older layout is a prefix of the newer ones. Loading with
 * an older minor version must stop at the right field and leave the later ones at their defaults.
 */
#include <gtest/gtest.h>

#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneLink.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// PLC 42, baud 3, mode 1, station A 5, parameters 7 and 8 ...
const Bytes kFirstSix = Hex("2A 00 00 00 03 00 00 00 01 00 00 00 05 00 00 00 07 00 00 00 08 00 00 00");
// ... station B 6 (1.20), script "ab" (1.51), flags 3 and port 1 (1.54).
const Bytes kStationB = Hex("06 00 00 00");
// The two characters are preceded by their length, as in the other stored texts.
const Bytes kScript = Str("ab");
const Bytes kPort = Hex("03 00 00 00 01 00 00 00");

// These four must stay below the pieces they join, because constants in one file are initialised
// from top to bottom.
const Bytes kLink167 = Cat(kFirstSix, kStationB, kScript, kPort);
const Bytes kLink153 = Cat(kFirstSix, kStationB, kScript);
const Bytes kLink150 = Cat(kFirstSix, kStationB);
const Bytes kLink119 = kFirstSix;

// The values match kLink167 field by field. The first six differ from one another, so two swapped
// fields would show.
COneLink Sample()
{
    COneLink link;
    link.m_plcId = 42;
    link.m_baudId = 3;
    link.m_mode = 1;
    link.m_stationA = 5;
    link.m_stationB = 6;
    link.m_param1 = 7;
    link.m_param2 = 8;
    link.m_flags = 3;
    link.m_port = 1;
    link.m_script = "ab";
    return link;
}

// Checks the fields present in all four layouts. Station B is left to the callers, since records
// of 1.19 do not have it.
void ExpectFirstSix(const COneLink& link)
{
    EXPECT_EQ(link.m_plcId, 42);
    EXPECT_EQ(link.m_baudId, 3);
    EXPECT_EQ(link.m_mode, 1);
    EXPECT_EQ(link.m_stationA, 5);
    EXPECT_EQ(link.m_param1, 7);
    EXPECT_EQ(link.m_param2, 8);
}

}  // namespace

TEST(OneLink, NewConnectionIsAllZero)
{
    const COneLink link;
    EXPECT_EQ(link.m_plcId, 0);
    EXPECT_EQ(link.m_baudId, 0);
    EXPECT_EQ(link.m_stationB, 0);
    EXPECT_EQ(link.m_flags, 0);
    EXPECT_EQ(link.m_port, 0);
    EXPECT_EQ(link.m_script, "");
}

TEST(OneLink, StoresStationBAfterTheParameters)
{
    COneLink link = Sample();
    EXPECT_EQ(Store(link), kLink167);
}

TEST(OneLink, LoadsTheCurrentRecord)
{
    const COneLink link = Load<COneLink>(kLink167);
    ExpectFirstSix(link);
    EXPECT_EQ(link.m_stationB, 6);
    EXPECT_EQ(link.m_script, "ab");
    EXPECT_EQ(link.m_flags, 3);
    EXPECT_EQ(link.m_port, 1);
}

TEST(OneLink, OlderFilesLackTheLaterFields)
{
    struct Case {
        uint16_t minor;
        const Bytes& bytes;
        int stationB;
        const char* script;
    };
    // Each row is the last version before a new piece: 53 has no flags and port, 50 no script, and
    // 19 no station B either. The missing fields are expected as 0 or empty.
    const Case cases[] = {{53, kLink153, 6, "ab"}, {50, kLink150, 6, ""}, {19, kLink119, 0, ""}};
    for (const Case& c : cases) {
        const COneLink link = Load<COneLink>(c.bytes, 1, c.minor);
        ExpectFirstSix(link);
        EXPECT_EQ(link.m_stationB, c.stationB) << "1." << c.minor;
        EXPECT_EQ(link.m_script, c.script) << "1." << c.minor;
        EXPECT_EQ(link.m_flags, 0) << "1." << c.minor;
        EXPECT_EQ(link.m_port, 0) << "1." << c.minor;
    }
}

TEST(OneLink, AssignmentCopiesEveryField)
{
    COneLink copy;
    // Assigns to an existing object, so this runs the assignment operator and not the copy
    // constructor.
    copy = Sample();
    // Comparing the stored bytes covers all ten fields at once.
    EXPECT_EQ(Store(copy), kLink167);
}

TEST(OneLink, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<COneLink>(kLink167);
    // The version has to fit the layout. Read as the current version, the uncut older record would
    // already be too short, and the cuts would prove nothing about the old layout.
    recordtest::ExpectEveryCutThrows<COneLink>(kLink153, 1, 53);
    recordtest::ExpectEveryCutThrows<COneLink>(kLink119, 1, 19);
}
