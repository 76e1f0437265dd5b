/*
 * Pins down how a project's tags become nine tables of binary records, what is logged on the way,
 * and how the tables and the level references are laid out in an archive. The tests fill a
 * CProjectData, make a CCompileContext over it and call BuildTagTables, then read records,
 * counters and log lines out of the context. Two parameterised suites do this over lists of cases,
 * one comparing the exact bytes of a lone record, the other the problem lines. BuildTagTables has
 * to run before the section writers, which work from the records and compiled numbers it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

#include "../editor/EnglishTexts.h"
#include "CompileFixtures.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/TagTables.h"
#include "support/CaseNames.h"

using namespace compile_fixture;

namespace {

// Returns one record of a built table as the bytes it serializes to. The table counts from 1 and
// must be 1 to 9, so table 7 is m_tagTables[6], while index counts from 0. The at() call throws
// when the table has no such record.
std::vector<uint8_t> RecordBytes(const CCompileContext& context, int table, size_t index)
{
    platform::Archive archive;
    context.m_tagTables[static_cast<size_t>(table - 1)].at(index)->Serialize(archive);
    return archive.Bytes();
}

// A project with a single tag and the record expected from it. The table is the one the tag must
// land in and equals the kind in the first byte of the record. The bytes cover the whole record,
// so an added, dropped or moved field fails the comparison.
struct GoldenCase {
    const char* name;
    std::function<void(CProjectData&)> build;
    int table;
    std::vector<uint8_t> bytes;
};

// The case by its name, so the listed test names stay readable.
void PrintTo(const GoldenCase& value, std::ostream* out)
{
    *out << value.name;
}

// Gives unit sets A and B different values throughout, so that swapping the two sets anywhere
// changes the bytes.
void WordTagWithEverySet(CProjectData& project)
{
    // Unit texts are named by number but written as positions: number 7 is the second text, so the
    // record holds 1. Text 3 occupies position 0, which keeps this result apart from the 0 written
    // for a missing text.
    AddText(project, 0, 3, "m");
    AddText(project, 0, 7, "kg");
    COneTagInfo& tag = AddTag(project, "W", TagDataType::Word, 0);
    tag.m_format = TagFormat::SignedDecimal;
    tag.m_unitSet = 1;
    // Both modes share one byte, set A in the low four bits and set B in the high four, so 1 and 2
    // give 0x21.
    tag.m_scale1Mode = 1;
    tag.m_scale2Mode = 2;
    tag.m_digits1 = 5;
    tag.m_digits2 = 6;
    tag.m_decimals1 = 1;
    tag.m_decimals2 = 2;
    tag.m_unitText1 = 7;
    tag.m_unitText2 = 99;
    tag.m_scale1Numerator = 3;
    tag.m_scale1Denominator = 2;
    tag.m_scale1Offset = -5;
    tag.m_scale2Numerator = 1;
    tag.m_scale2Denominator = 10;
    tag.m_scale2Offset = 100;
    // The five values run downward from maximum to minimum with the start value in the middle.
    // Each is written as a little-endian 16-bit two's complement number, so -100 becomes 9C FF.
    tag.m_maximum = 1000;
    tag.m_upperLimit = 900;
    tag.m_preset = 10;
    tag.m_lowerLimit = -100;
    tag.m_minimum = -1000;
}

void HexDoubleWordTag(CProjectData& project)
{
    COneTagInfo& tag = AddTag(project, "D", TagDataType::DoubleWord, 1);
    tag.m_format = TagFormat::Hexadecimal;
    tag.m_digits1 = 4;
    tag.m_decimals1 = 3;  // not kept for a hexadecimal tag
    // Four different bytes make the byte order visible, as the record holds 78 56 34 12. A double
    // word tag spends four bytes on each limit where a word tag spends two.
    tag.m_maximum = 0x12345678;
    tag.m_upperLimit = 0x100;
}

void ErrorTagWithTexts(CProjectData& project)
{
    AddText(project, 2, 40, "first");
    AddText(project, 2, 41, "second");
    AddText(project, 1, 12, "help");
    COneTagInfo& tag = AddTag(project, "E", TagDataType::ErrorBit, 0);
    tag.m_errorTextNumber = 41;
    tag.m_helpTextNumber = 13;  // no such help text
    // Wider than its field on purpose: 0x12345 is cut to 0x2345 and stored as 45 23, with nothing
    // logged.
    tag.m_errorNumber = 0x12345;
}

// The record sizes can be added up from these lists. After the 6-byte head come 2 bytes for a bit
// tag, 10 for an error tag, or 36 and five limits for the word and double word tags. That makes 52
// bytes with 2-byte limits and 62 with 4-byte ones, and the limits start at offset 42 in both.
// Tests further down rely on these offsets and sizes.
std::vector<GoldenCase> GoldenCases()
{
    return {
        {"BitTagOfClassOneWithStartValue",
         [](CProjectData& p) { AddTag(p, "B", TagDataType::Bit, 1).m_bitPreset = 1; },
         1,
         {
             0x01, 0x00, 0x00, 0x00, 0x00, 0x00,  // head: kind 1, no block, message 0, entry 0
             0x01,                                // start value set
             0x00,                                // reserved
         }},
        {"BitTagOfClassZero",
         [](CProjectData& p) { AddTag(p, "B", TagDataType::Bit, 0); },
         2,
         {
             0x02, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // head: kind 2, no block, no message
             0x00, 0x00,                          // start value clear, reserved
         }},
        {"ErrorTagFindsItsTextsByNumber",
         ErrorTagWithTexts,
         3,
         {
             0x03, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // head: kind 3
             0x01, 0x00,                          // error text 41 is at position 1
             0x00, 0x00,                          // help text 13 is missing
             0x45, 0x23,                          // error number, low 16 bits
             0x00, 0x00, 0x00, 0x00,              // reserved
         }},
        {"WordTagOfClassZeroWithBothUnitSets",
         WordTagWithEverySet,
         7,
         {
             0x07, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // head: kind 7
             0x00,                                // format signed decimal
             0x00,                                // limit mode
             0x01,                                // unit switch
             0x21,                                // offset modes: B 2, A 1
             0x05, 0x06,                          // widths A, B
             0x01, 0x02,                          // decimals A, B
             0x01, 0x00,                          // unit text A: text 7 at position 1
             0x00, 0x00,                          // unit text B: text 99 is missing
             0x03, 0x00, 0x00, 0x00,              // numerator A
             0x02, 0x00, 0x00, 0x00,              // denominator A
             0xFB, 0xFF, 0xFF, 0xFF,              // offset A -5
             0x01, 0x00, 0x00, 0x00,              // numerator B
             0x0A, 0x00, 0x00, 0x00,              // denominator B
             0x64, 0x00, 0x00, 0x00,              // offset B 100
             0xE8, 0x03,                          // maximum 1000
             0x84, 0x03,                          // upper limit 900
             0x0A, 0x00,                          // start value 10
             0x9C, 0xFF,                          // lower limit -100
             0x18, 0xFC,                          // minimum -1000
         }},
        {"HexDoubleWordTagOfClassOne",
         HexDoubleWordTag,
         8,
         {
             0x08, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // head: kind 8
             0x02,                                // format hexadecimal
             0x00, 0x00, 0x00,                    // limit mode, unit switch, offset modes
             0x04, 0x00,                          // widths A, B
             0x00, 0x00,                          // decimals dropped for hexadecimal
             0x00, 0x00, 0x00, 0x00,              // no unit texts
             0x01, 0x00, 0x00, 0x00,              // numerator A
             0x01, 0x00, 0x00, 0x00,              // denominator A
             0x00, 0x00, 0x00, 0x00,              // offset A
             0x01, 0x00, 0x00, 0x00,              // numerator B
             0x01, 0x00, 0x00, 0x00,              // denominator B
             0x00, 0x00, 0x00, 0x00,              // offset B
             0x78, 0x56, 0x34, 0x12,              // maximum
             0x00, 0x01, 0x00, 0x00,              // upper limit
             0x00, 0x00, 0x00, 0x00,              // start value
             0x00, 0x00, 0x00, 0x00,              // lower limit
             0x00, 0x00, 0x00, 0x00,              // minimum
         }},
        {"WordMaximumIsCutToSixteenBits",
         [](CProjectData& p) {
             COneTagInfo& tag = AddTag(p, "U", TagDataType::Word, 1);
             tag.m_format = TagFormat::UnsignedDecimal;
             // 40000 is 0x9C40, which reads as -25536 when taken as a signed 16-bit number. Times
             // 100000 that is negative and cannot pass the upper end, so no warning is due. The
             // double word tag in ScaledMaximumTooLargeInSetA has the same numbers, is not cut,
             // and does get one.
             tag.m_maximum = 40000;
             tag.m_upperLimit = 40000;
             // Scaled as written (40000 - 65536) the maximum stays in range.
             tag.m_scale1Numerator = 100000;
         },
         6,
         {
             0x06, 0x00, 0xFF, 0xFF, 0x00, 0x00,  // head: kind 6
             0x01, 0x00, 0x00, 0x00,              // format unsigned, limit mode, unit switch, offset modes
             0x00, 0x00, 0x00, 0x00,              // widths, decimals
             0x00, 0x00, 0x00, 0x00,              // unit texts
             0xA0, 0x86, 0x01, 0x00,              // numerator A 100000
             0x01, 0x00, 0x00, 0x00,              // denominator A
             0x00, 0x00, 0x00, 0x00,              // offset A
             0x01, 0x00, 0x00, 0x00,              // numerator B
             0x01, 0x00, 0x00, 0x00,              // denominator B
             0x00, 0x00, 0x00, 0x00,              // offset B
             0x40, 0x9C,                          // maximum 40000
             0x40, 0x9C,                          // upper limit 40000
             0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // start, lower, minimum
         }},
    };
}

class TagRecordGoldenTest : public testing::TestWithParam<GoldenCase> {
protected:
    // Built before the test body and destroyed after it, so it is in place for the build as well
    // as for the checks.
    test::EnglishTexts m_english;
};

TEST_P(TagRecordGoldenTest, WritesTheRecordFieldByField)
{
    CProjectData project;
    GetParam().build(project);
    CCompileContext context(project);
    BuildTagTables(context);
    // Stops the test if the tag went to another table or got no record, because RecordBytes would
    // then throw on record 0.
    ASSERT_EQ(context.m_tagTables[static_cast<size_t>(GetParam().table - 1)].size(), 1u);
    EXPECT_EQ(RecordBytes(context, GetParam().table, 0), GetParam().bytes);
    // Missing texts, dropped decimals and cut numbers in these cases are all accepted without a
    // log entry.
    EXPECT_EQ(context.m_errorCount, 0);
    EXPECT_EQ(context.m_warningCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, TagRecordGoldenTest, testing::ValuesIn(GoldenCases()),
                         test::CaseName);

// A project and the problem lines its build must log, in order. The lines are a function, so the
// resource texts are loaded inside the test body with the fixture's m_english in place. gtest
// collects the parameter list before any fixture exists.
struct BrokenCase {
    const char* name;
    std::function<void(CProjectData&)> build;
    std::function<std::vector<std::string>()> lines;
};

// The case by its name, so the listed test names stay readable.
void PrintTo(const BrokenCase& value, std::ostream* out)
{
    *out << value.name;
}

// Adds a tag that takes its four limits from other tags, at first all from limitTag, so a mismatch
// with that tag is reported four times. A case that wants a single report changes the other names
// afterwards. Only the name is stored, so limitTag may be added later or not at all.
COneTagInfo& LimitsFromTags(CProjectData& project, const std::string& name, int dataType, int tagClass,
                            const std::string& limitTag)
{
    COneTagInfo& tag = AddTag(project, name, dataType, tagClass);
    tag.m_limitMode = COneTagInfo::kLimitsFromTags;
    tag.m_maxTagName = limitTag;
    tag.m_upperTagName = limitTag;
    tag.m_lowerTagName = limitTag;
    tag.m_minTagName = limitTag;
    return tag;
}

// The cases cover limits named by tag, scaled limits that leave the signed 32-bit range, unit
// texts, and limits that fail the tag's own check. An empty list of lines means the build must
// stay silent.
std::vector<BrokenCase> BrokenCases()
{
    return {
        {"EmptyLimitTagName",
         [](CProjectData& p) {
             LimitsFromTags(p, "A", TagDataType::Byte, 0, "L");
             // The other three names still lead to L, so only the empty one is reported.
             p.m_tagLists[0][0]->m_minTagName.clear();
             AddTag(p, "L", TagDataType::Byte, 0);
         },
         [] { return std::vector<std::string>{ErrorLine(FormatResString(539, {"A"}))}; }},
        {"UnknownLimitTag",
         [](CProjectData& p) {
             LimitsFromTags(p, "A", TagDataType::Byte, 0, "L");
             AddTag(p, "M", TagDataType::Byte, 0);
             // The minimum keeps the name L, which no tag has, while the other three now find M.
             // That leaves one error, naming A and the missing L.
             p.m_tagLists[0][0]->m_maxTagName = "M";
             p.m_tagLists[0][0]->m_upperTagName = "M";
             p.m_tagLists[0][0]->m_lowerTagName = "M";
         },
         [] { return std::vector<std::string>{ErrorLine(FormatResString(540, {"A", "L"}))}; }},
        {"LimitTagCompiledLater",
         [](CProjectData& p) {
             AddTag(p, "Z", TagDataType::Byte, 0);
             LimitsFromTags(p, "A", TagDataType::Byte, 0, "B");
             LimitsFromTags(p, "B", TagDataType::Byte, 0, "Z");
             // Entry 0 is A although Z was added first, because the list is in name order. A's
             // minimum still names B. Z has plain limits and is compiled first, then A, then B, so
             // B has no number yet when A's record is made. The warning shows the 65535 that is
             // written instead.
             p.m_tagLists[0][0]->m_maxTagName = "Z";
             p.m_tagLists[0][0]->m_upperTagName = "Z";
             p.m_tagLists[0][0]->m_lowerTagName = "Z";
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(179, {"A", "B", 65535}))}; }},
        {"LimitTagOfOtherWidth",
         [](CProjectData& p) {
             AddTag(p, "L", TagDataType::Byte, 0);
             LimitsFromTags(p, "A", TagDataType::Word, 0, "L");
         },
         [] {
             // One line for each of the four limits, naming the limit tag first and the tag that
             // uses it second.
             const std::string line = ErrorLine(FormatResString(393, {"L", "A"}));
             return std::vector<std::string>{line, line, line, line};
         }},
        {"LimitTagOfOtherFormat",
         [](CProjectData& p) {
             AddTag(p, "L", TagDataType::Byte, 0).m_format = TagFormat::Hexadecimal;
             LimitsFromTags(p, "A", TagDataType::Byte, 0, "L");
         },
         [] {
             // A different format is only a warning, whereas a different width or class is an
             // error.
             const std::string line = WarningLine(FormatResString(186, {"L", "A"}));
             return std::vector<std::string>{line, line, line, line};
         }},
        {"LimitTagOfOtherDefinition",
         [](CProjectData& p) {
             // The unit switch belongs to the definition that is compared: it is on for L and off
             // for A.
             AddTag(p, "L", TagDataType::Byte, 0).m_unitSet = 1;
             LimitsFromTags(p, "A", TagDataType::Byte, 0, "L");
         },
         [] {
             const std::string line = WarningLine(FormatResString(375, {"L", "A"}));
             return std::vector<std::string>{line, line, line, line};
         }},
        {"LimitTagOfOtherClass",
         [](CProjectData& p) {
             // Class 1 puts L into another table than A. A limit is written as a bare 16-bit
             // number with no table beside it, so the number alone could not tell the two tables
             // apart.
             AddTag(p, "L", TagDataType::Byte, 1);
             LimitsFromTags(p, "A", TagDataType::Byte, 0, "L");
         },
         [] {
             const std::string line = ErrorLine(FormatResString(44151, {"L", "A"}));
             return std::vector<std::string>{line, line, line, line};
         }},
        {"ScaledMaximumTooLargeInSetA",
         [](CProjectData& p) {
             COneTagInfo& tag = AddTag(p, "A", TagDataType::DoubleWord, 0);
             // Set A starts out as 1/1/0, so only the numerator matters: 40000 * 100000 =
             // 4,000,000,000, above the signed 32-bit maximum of 2,147,483,647. The upper limit
             // scales to the same value but adds no line of its own.
             tag.m_maximum = 40000;
             tag.m_upperLimit = 40000;
             tag.m_scale1Numerator = 100000;
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(395, {"A"}))}; }},
        {"ScaledMinimumTooSmallInSetA",
         [](CProjectData& p) {
             COneTagInfo& tag = AddTag(p, "A", TagDataType::DoubleWord, 0);
             // -3 plus the offset of -2,147,483,648 is -2,147,483,651, just below the signed
             // 32-bit range. The check needs wider arithmetic than 32 bits, where this sum would
             // wrap round to a positive number.
             tag.m_minimum = -3;
             tag.m_scale1Offset = std::numeric_limits<int32_t>::min();
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(397, {"A"}))}; }},
        {"ScaledLimitsOutOfRangeInSetB",
         [](CProjectData& p) {
             COneTagInfo& tag = AddTag(p, "A", TagDataType::DoubleWord, 0);
             // Turns on set B and with it the check of its scaling. The limits become
             // 4,000,000,000 and -4,000,000,000, one beyond each end, and the maximum is reported
             // first. Set A stays at 1/1/0 and adds nothing.
             tag.m_unitSet = 1;
             tag.m_maximum = 40000;
             tag.m_upperLimit = 40000;
             tag.m_minimum = -40000;
             tag.m_scale2Numerator = 100000;
         },
         [] {
             return std::vector<std::string>{WarningLine(FormatResString(396, {"A"})),
                                             WarningLine(FormatResString(398, {"A"}))};
         }},
        {"SetBUncheckedWithoutUnitSwitch",
         [](CProjectData& p) {
             // The same numbers as in the case before, but m_unitSet stays off, so the overflow in
             // set B goes unreported.
             COneTagInfo& tag = AddTag(p, "A", TagDataType::DoubleWord, 0);
             tag.m_maximum = 40000;
             tag.m_upperLimit = 40000;
             tag.m_minimum = -40000;
             tag.m_scale2Numerator = 100000;
         },
         [] { return std::vector<std::string>{}; }},
        {"ZeroDenominatorScalesAsOne",
         [](CProjectData& p) {
             COneTagInfo& tag = AddTag(p, "A", TagDataType::DoubleWord, 0);
             tag.m_maximum = 40000;
             tag.m_upperLimit = 40000;
             tag.m_scale1Numerator = 100000;
             // Taken as 1, so the scaled maximum is still 4,000,000,000 and draws the same warning
             // as with a denominator of 1.
             tag.m_scale1Denominator = 0;
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(395, {"A"}))}; }},
        {"LongUnitText",
         [](CProjectData& p) {
             // One character over the limit, as the case with 20 characters passes without a line.
             AddText(p, 0, 5, std::string(21, 'u'));
             AddTag(p, "A", TagDataType::Word, 0).m_unitText1 = 5;
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(409, {std::string(21, 'u'), "A"}))}; }},
        {"UnitTextOfTwoLines",
         [](CProjectData& p) {
             // Only four characters long, so it is the line break that draws the warning. The text
             // belongs to set B, which shows that unit texts are checked even while the unit
             // switch is off.
             AddText(p, 0, 5, "k\r\ng");
             AddTag(p, "A", TagDataType::Word, 0).m_unitText2 = 5;
         },
         [] { return std::vector<std::string>{WarningLine(FormatResString(409, {"k\r\ng", "A"}))}; }},
        {"UnitTextOfTwentyCharactersIsFine",
         [](CProjectData& p) {
             AddText(p, 0, 5, std::string(20, 'u'));
             AddTag(p, "A", TagDataType::Word, 0).m_unitText1 = 5;
         },
         [] { return std::vector<std::string>{}; }},
        {"LimitsOutOfOrder",
         [](CProjectData& p) {
             COneTagInfo& tag = AddTag(p, "A", TagDataType::Byte, 0);
             tag.m_maximum = 300;
             tag.m_upperLimit = 100;
         },
         [] {
             // The expected lines come from running the tag's own check on an identical project.
             // The case therefore holds BuildTagTables to passing on whatever that check logs, and
             // does not fix the wording.
             CProjectData p;
             COneTagInfo& tag = AddTag(p, "A", TagDataType::Byte, 0);
             tag.m_maximum = 300;
             tag.m_upperLimit = 100;
             CCompileContext expected(p);
             tag.CheckLimitsForCompile(expected);
             return ProblemLines(expected.SummaryLines());
         }},
    };
}

class TagTableLogTest : public testing::TestWithParam<BrokenCase> {
protected:
    test::EnglishTexts m_english;
};

TEST_P(TagTableLogTest, ReportsTheProblemAndGoesOn)
{
    CProjectData project;
    GetParam().build(project);
    CCompileContext context(project);
    BuildTagTables(context);
    EXPECT_EQ(ProblemLines(context.SummaryLines()), GetParam().lines());
    // A problem must not cost a tag its record: the nine tables together hold as many records as
    // the three lists hold tags.
    size_t records = 0;
    for (const auto& table : context.m_tagTables)
        records += table.size();
    EXPECT_EQ(records, project.m_tagLists[0].size() + project.m_tagLists[1].size() + project.m_tagLists[2].size());
}

INSTANTIATE_TEST_SUITE_P(BrokenProjects, TagTableLogTest, testing::ValuesIn(BrokenCases()),
                         test::CaseName);

class TagTablesTest : public testing::Test {
protected:
    test::EnglishTexts m_english;
};

TEST_F(TagTablesTest, LimitsThatFailTheCheckKeepPlainScaling)
{
    CProjectData project;
    COneTagInfo& tag = AddTag(project, "A", TagDataType::Byte, 0);
    // 300 does not fit into a byte, so the limits fail their check and the scaling values set
    // below must not reach the record.
    tag.m_maximum = 300;
    tag.m_upperLimit = 100;
    tag.m_scale1Mode = 1;
    tag.m_scale1Numerator = 7;
    tag.m_scale2Offset = 9;
    CCompileContext context(project);
    BuildTagTables(context);
    const std::vector<uint8_t> bytes = RecordBytes(context, 5, 0);
    const std::vector<uint8_t> scaling = {
        0x00,                    // offset modes
        0x00, 0x00, 0x00, 0x00,  // widths, decimals
        0x00, 0x00, 0x00, 0x00,  // unit texts
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // set A 1/1/0
        0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // set B 1/1/0
    };
    // Offset 9 comes after the 6-byte head, the format, the limit mode and the unit switch, and
    // the limits begin at 42. The 33 bytes between are exactly the fields listed above.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 9, bytes.begin() + 42), scaling);
    EXPECT_GT(context.m_errorCount, 0);
}

TEST_F(TagTablesTest, TagsWithLimitsFromTagsFollowTheOthersOfTheirTable)
{
    CProjectData project;
    // A stands first in the list but needs the number of B. Tags with plain limits are therefore
    // compiled first, which gives B number 0 and A number 1.
    LimitsFromTags(project, "A", TagDataType::Byte, 0, "B");
    COneTagInfo& b = AddTag(project, "B", TagDataType::Byte, 0);
    CCompileContext context(project);
    BuildTagTables(context);
    EXPECT_EQ(b.m_compiledIndex, 0);
    EXPECT_EQ(project.m_tagLists[0][0]->m_compiledIndex, 1);
    // Every limit but the start value names B, compiled number 0.
    const std::vector<uint8_t> bytes = RecordBytes(context, 5, 1);
    // Five 16-bit words: maximum, upper limit, start value, lower limit and minimum.
    const std::vector<uint8_t> limits = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 42, bytes.end()), limits);
    // Byte 7 follows the format and holds the limit mode, which tells whether the limit words are
    // values or tag numbers.
    EXPECT_EQ(bytes[7], COneTagInfo::kLimitsFromTags);
    EXPECT_EQ(context.m_errorCount + context.m_warningCount, 0);
}

TEST_F(TagTablesTest, UnresolvedLimitTagIsWrittenAsNoTag)
{
    CProjectData project;
    LimitsFromTags(project, "A", TagDataType::Word, 1, "B");
    // A depends on B and B on C. Only plain C goes ahead, and the other two keep their list order
    // instead of being sorted by dependency. The order is C, A, B, so B is still without a number
    // when A is written.
    LimitsFromTags(project, "B", TagDataType::Word, 1, "C");
    AddTag(project, "C", TagDataType::Word, 1);
    CCompileContext context(project);
    BuildTagTables(context);
    const std::vector<uint8_t> bytes = RecordBytes(context, 6, 1);  // A, after C
    // 0xFFFF marks a limit without a tag, since 0 would mean the tag with number 0. The start
    // value in the middle names no tag and stays 0.
    const std::vector<uint8_t> limits = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 42, bytes.end()), limits);
}

TEST_F(TagTablesTest, EveryTagLosesTheNumberOfAnEarlierRunFirst)
{
    CProjectData project;
    COneTagInfo& other = AddTag(project, "X", TagDataType::Byte, 2);
    COneTagInfo& misplaced = AddTag(project, "Y", TagDataType::Word, 0);
    // Changed only after AddTag has filed the tag as a word, which is what leaves a bit tag in the
    // data list.
    misplaced.m_dataType = TagDataType::Bit;  // a bit tag in the data list is not compiled
    COneTagInfo& kept = AddTag(project, "Z", TagDataType::Byte, 0);
    // Numbers as an earlier run could have left them. A tag that is skipped this time must not
    // keep one, or a reference to it would look resolved.
    other.m_compiledIndex = 5;
    misplaced.m_compiledIndex = 6;
    kept.m_compiledIndex = 7;
    CCompileContext context(project);
    BuildTagTables(context);
    EXPECT_EQ(other.m_compiledIndex, COneTagInfo::kNotCompiled);
    EXPECT_EQ(misplaced.m_compiledIndex, COneTagInfo::kNotCompiled);
    // Z is the only tag compiled here, so its numbering starts at 0 again.
    EXPECT_EQ(kept.m_compiledIndex, 0);
}

TEST_F(TagTablesTest, TagsAreNumberedByTableInListOrder)
{
    CProjectData project;
    // Tags of the same table are added against their name order, so the numbers checked below
    // cannot come from the order of the calls.
    AddTag(project, "b2", TagDataType::Bit, 1);
    AddTag(project, "b1", TagDataType::Bit, 1);
    AddTag(project, "b0", TagDataType::Bit, 0);
    AddTag(project, "e", TagDataType::ErrorBit, 1);
    AddTag(project, "d", TagDataType::DoubleWord, 0);
    AddTag(project, "c", TagDataType::DoubleWord, 0);
    CCompileContext context(project);
    BuildTagTables(context);
    std::vector<size_t> sizes;
    for (const auto& table : context.m_tagTables)
        sizes.push_back(table.size());
    // Bit tags of class 1 and class 0 fill tables 1 and 2, the error tag goes to table 3, and the
    // double words of class 0 go to table 9. Numbers start at 0 in each table, which is why b1,
    // b0, e and c all have number 0.
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1, 1, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(project.FindTagByName("b1")->m_compiledIndex, 0);
    EXPECT_EQ(project.FindTagByName("b2")->m_compiledIndex, 1);
    EXPECT_EQ(project.FindTagByName("b0")->m_compiledIndex, 0);
    EXPECT_EQ(project.FindTagByName("e")->m_compiledIndex, 0);
    EXPECT_EQ(project.FindTagByName("c")->m_compiledIndex, 0);
    EXPECT_EQ(project.FindTagByName("d")->m_compiledIndex, 1);
}

TEST_F(TagTablesTest, ProjectWithoutTagsWritesNineEmptyTablesAtOnePlace)
{
    CProjectData project;
    CCompileContext context(project);
    BuildTagTables(context);
    platform::Archive archive;
    // Two bytes already present show that places are counted from the start of the archive, not
    // from the first table.
    archive.WriteU16(0xABCD);
    const auto places = WriteTagTables(archive, context);
    // An empty table writes nothing, not even a count, so all nine share offset 2.
    for (const SectionPlace& place : places) {
        EXPECT_EQ(place.m_offset, 2u);
        EXPECT_EQ(place.m_count, 0u);
    }
    EXPECT_EQ(archive.Bytes().size(), 2u);
}

TEST_F(TagTablesTest, TablesFollowEachOtherWithTheirCountsLogged)
{
    CProjectData project;
    AddTag(project, "b", TagDataType::Bit, 1);
    AddTag(project, "w", TagDataType::Word, 0);
    AddTag(project, "x", TagDataType::Word, 0);
    CCompileContext context(project);
    BuildTagTables(context);
    platform::Archive archive;
    archive.WriteU8(0);
    const auto places = WriteTagTables(archive, context);
    // The leading byte and one bit record of 8 bytes put table 2 at 9, where the empty tables
    // stay. Two word records of 52 bytes then move table 8 to 9 + 104 = 113.
    const std::vector<uint32_t> offsets = {1, 9, 9, 9, 9, 9, 9, 113, 113};
    const std::vector<uint32_t> counts = {1, 0, 0, 0, 0, 0, 2, 0, 0};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].m_offset, offsets[i]) << "table " << i + 1;
        EXPECT_EQ(places[i].m_count, counts[i]) << "table " << i + 1;
    }
    EXPECT_EQ(archive.Bytes().size(), 113u);
    const std::vector<std::string> full = context.FullLines();
    // A heading and then one line per table, empty tables included. Table n uses text 128 + n, so
    // the 2 records of table 7 are logged with text 135.
    ASSERT_EQ(full.size(), 10u);
    EXPECT_EQ(full[0], LoadResString(1622));
    EXPECT_EQ(full[1], "\t" + FormatResString(129, {1}));
    EXPECT_EQ(full[7], "\t" + FormatResString(135, {2}));
    EXPECT_EQ(full[9], "\t" + FormatResString(137, {0}));
}

TEST_F(TagTablesTest, LevelSignalTagReferencesHoldOneEntryPerLevel)
{
    CProjectData project;
    AddTag(project, "s0", TagDataType::Bit, 0);
    AddTag(project, "s1", TagDataType::Bit, 1);
    AddTag(project, "w", TagDataType::Word, 0);
    // Entries follow the order of the levels, so s1 comes before s0 here.
    AddLevel(project, "s1");
    AddLevel(project, "w");  // not a bit tag
    AddLevel(project, "s0");
    CCompileContext context(project);
    // Hands out the compiled numbers that the references below are made of.
    BuildTagTables(context);
    platform::Archive archive;
    archive.WriteU8(0);
    const SectionPlace place = WriteTagRefSection(context, archive);
    EXPECT_EQ(place.m_offset, 1u);
    EXPECT_EQ(place.m_count, 3u);
    // An entry is two little-endian 16-bit words, the compiled number and the kind. The kind is
    // needed because s0 and s1 both have number 0, each in its own table.
    const std::vector<uint8_t> expected = {
        0x00,                    // what was there before
        0x00, 0x00, 0x01, 0x00,  // s1: number 0, kind 1
        0xFF, 0xFF, 0x00, 0x00,  // level 1 names no bit tag
        0x00, 0x00, 0x02, 0x00,  // s0: number 0, kind 2
    };
    EXPECT_EQ(archive.Bytes(), expected);
    // The message counts levels from 0, so w is level 1. Its entry is still written and counted,
    // which keeps entry i belonging to level i.
    EXPECT_EQ(ProblemLines(context.SummaryLines()), (std::vector<std::string>{ErrorLine(FormatResString(498, {1}))}));
    EXPECT_EQ(context.SummaryLines().back(), FormatResString(193, {3, LoadResString(198)}));
}

}  // namespace
