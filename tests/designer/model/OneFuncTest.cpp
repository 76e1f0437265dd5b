/*
 * Tests COneFunc, the description of a key function: its stored bytes, its flag word, and the
 * texts shown for its parameters. Tests with date-time parameters need a catalogue, which the
 * fixture builds, stores and loads again at a fixed time. The remaining tests work on a COneFunc
 * alone or on its static name table.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <string>

#include "designer/model/Funcs.h"
#include "designer/model/ModelRecordGolden.h"
#include "platform/Archive.h"

using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// The given flags are added to those of a new record, so bits 13 to 20 stay set in each function
// made here.
COneFunc MakeFunction(uint32_t flags, int32_t first, int32_t second, int32_t tags = 0)
{
    COneFunc function;
    function.m_name = "Time at the ruler";
    function.m_flags = COneFunc::kNewFlags | flags;
    function.m_param1Kind = first;
    function.m_param2Kind = second;
    function.m_tagSelection = tags;
    return function;
}

// Holds the two parameter texts that GetParameterText reads and the text it writes. The "stale"
// start value shows that an empty result really overwrites what was there.
struct KeyRecord {
    std::string m_param1;
    std::string m_param2;
    std::string m_text = "stale";
};

// A catalogue with formats 4 "hh:mm" and 9 "DD.MM.YYYY", made at a known time.
class FuncsWithFormats : public ::testing::Test {
protected:
    // The formats go through an archive instead of straight into m_funcs, because loading the
    // catalogue is what makes the examples.
    void SetUp() override
    {
        CFuncs built;
        built.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 4));
        built.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YYYY", 9));
        platform::Archive out;
        built.Serialize(out);
        // The clock has to be set before Serialize: the examples are made during the load and
        // would otherwise not show the known time.
        m_funcs.SetClock([] { return QDateTime(QDate(2001, 3, 5), QTime(14, 7, 9)); });
        ASSERT_EQ(platform::LoadArchive(out.Bytes(), [this](platform::Archive& in) {
                      m_funcs.Serialize(in);
                      return 0;
                  }),
                  0);
    }

    CFuncs m_funcs;
};

}  // namespace

TEST(OneFunc, NewRecordHas255InBits13To20)
{
    const COneFunc function;
    // 0x001FE000 is 255 shifted left by 13.
    EXPECT_EQ(function.m_flags, 0x001FE000u);
    EXPECT_EQ(function.GetAvailability(), 0);
    EXPECT_EQ(function.m_param1Kind, 0);
}

TEST(OneFunc, StoredFieldByField)
{
    // The flag word becomes 0x009FE002: 0x001FE000 from the new record plus 0x00800002 for the
    // first-parameter flag and availability 2. In the file it reads 02 E0 9F 00.
    COneFunc function = MakeFunction(COneFunc::kFirstParameter | (2u << COneFunc::kAvailabilityShift), 1, 0, 0x27);
    function.m_name = "Tag";
    function.m_number = 0x91;
    function.m_category = 6;
    const Bytes golden = Cat(recordtest::Str("Tag"), Hex("91 06 02 E0 9F 00 01 00 00 00 27 00 00 00 00 00 00 00"));
    EXPECT_EQ(recordtest::Store(function), golden);
    const COneFunc loaded = recordtest::Load<COneFunc>(golden);
    // The category is the high byte and the number the low byte: 6 * 256 + 145 = 1681.
    EXPECT_EQ(loaded.GetFunctionCode(), 6 * 256 + 0x91);
    EXPECT_EQ(loaded.GetAvailability(), 2);
    EXPECT_EQ(loaded.m_tagSelection, 0x27);
    recordtest::ExpectEveryCutThrows<COneFunc>(golden);
}

// The first parameter of kind date-time supplies the format number. With a curve diagram in front,
// "9" from the second is used; with two date-time parameters, " 4" wins in spite of its blank.
// Without such a parameter the function's name is shown. Without the kParameterText flag the
// result is 0 and the text is emptied.
TEST_F(FuncsWithFormats, ParameterTextOfADateTimeParameterIsItsExample)
{
    const uint32_t text = COneFunc::kParameterText;
    const struct {
        COneFunc function;
        const char* param1;
        const char* param2;
        int result;
        const char* display;
    } cases[] = {
        {MakeFunction(text, COneFunc::kKindCurveDiagram, COneFunc::kKindDateTime), "3", "9", 1, "05.03.2001"},
        {MakeFunction(text, COneFunc::kKindDateTime, COneFunc::kKindDateTime), " 4", "9", 1, "14:07"},
        {MakeFunction(text, COneFunc::kKindDateTime, 0), "77", "", 1, "14:07"},    // unknown: the first format
        {MakeFunction(text, COneFunc::kKindDateTime, 0), "-1", "", 1, ""},
        {MakeFunction(text, COneFunc::kKindDateTime, 0), "none", "", 1, ""},
        {MakeFunction(text, 0, 0), "4", "9", 1, "Time at the ruler"},
        {MakeFunction(0, COneFunc::kKindDateTime, 0), "4", "", 0, ""},
    };
    for (const auto& c : cases) {
        // A fresh record for each case brings back the "stale" text.
        KeyRecord record{c.param1, c.param2};
        EXPECT_EQ(c.function.GetParameterText(record, m_funcs), c.result) << c.param1 << "/" << c.param2;
        EXPECT_EQ(record.m_text, c.display) << c.param1 << "/" << c.param2;
    }
}

TEST(OneFunc, ParameterKindTexts)
{
    // With both flags set, the two kind names are joined by a slash; the second flag alone still
    // gives the slash, as in "/tag". The other text is the tag selection in hex with at least two
    // digits, or three blanks if no tag parameter is used. Kind 12 has no name and appears as its
    // number.
    const uint32_t both = COneFunc::kFirstParameter | COneFunc::kSecondParameter;
    const struct {
        COneFunc function;
        const char* text;
        const char* second;
    } cases[] = {
        {MakeFunction(0, 0, 0), "", "   "},
        {MakeFunction(COneFunc::kFirstParameter, COneFunc::kKindTag, 0, 0x27), "tag", "0x27"},
        {MakeFunction(both, COneFunc::kKindCurveDiagram, COneFunc::kKindPercent), "gObj/%", "   "},
        {MakeFunction(COneFunc::kSecondParameter, 0, COneFunc::kKindTag, 0x3), "/tag", "0x03"},
        {MakeFunction(both, COneFunc::kKindLevel, COneFunc::kKindScript), "level/script", "   "},
        {MakeFunction(COneFunc::kFirstParameter, 12, 0), "12", "   "},
    };
    for (const auto& c : cases) {
        std::string text;
        std::string second;
        c.function.GetParameterKindText(text, &second);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(second, c.second) << c.text;
    }
}

TEST(OneFunc, KindShortNamesBothWays)
{
    // The list is indexed by kind up to kKindCount without a check, so a new kind needs its name
    // here, in the same position.
    const char* names[] = {"std", "tag", "rcp", "kbd", "prt", "gObj", "gBlo", "%", "time", "word", "level", "script"};
    for (int32_t kind = 0; kind < COneFunc::kKindCount; ++kind) {
        EXPECT_EQ(COneFunc::KindShortName(kind), names[kind]);
        EXPECT_EQ(COneFunc::KindOfShortName(names[kind]), kind);
    }
    // The lookup is case-sensitive and answers -1 for an unknown or empty name.
    EXPECT_EQ(COneFunc::KindOfShortName("Tag"), -1);
    EXPECT_EQ(COneFunc::KindOfShortName(""), -1);
}
