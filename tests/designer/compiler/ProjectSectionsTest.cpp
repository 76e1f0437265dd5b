/*
 * Checks the writers that lay out padded strings, the signal record, the project name, the name
 * table and the driver texts of a compiled project, together with the log lines they and the
 * password check produce. The layout tests send their bytes into a platform::Archive, and where a
 * CProjHeader is passed along, it collects the offsets and lengths that the tests compare with the
 * bytes. The project has to be filled in before the CCompileContext is built on it, and the
 * context gathers the messages that FullLines returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileModel.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/compiler/ProjHeader.h"
#include "designer/compiler/ProjectSections.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneTagInfo.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"

namespace {

using compile_fixture::ErrorLine;
using test::PrintTo;

// Gives the characters without a terminating zero, so the expected data has to add the zero and
// the pad byte explicitly.
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

struct PaddedCase {
    const char* name;
    std::string text;
    std::vector<uint8_t> bytes;
};

class PaddedStringTest : public testing::TestWithParam<PaddedCase> {};

// The returned length includes the zero that ends the text, plus a second zero when text and zero
// together are odd: "abc" gives 3 + 1 = 4 bytes, "ab" gives 2 + 1 + 1 = 4, and the empty text
// still takes 2.
TEST_P(PaddedStringTest, EndsWithOneOrTwoZerosToAnEvenLength)
{
    test::EnglishTexts texts;
    platform::Archive archive;
    // One byte in front puts the string at the odd offset 1, which shows that the even length is
    // counted from the start of the string and not from the start of the archive.
    archive.WriteU8(0xAA);
    uint32_t offset = 0;
    const uint32_t length = WritePaddedString(archive, GetParam().text, &offset);
    EXPECT_EQ(offset, 1u);
    EXPECT_EQ(length, GetParam().bytes.size());
    EXPECT_EQ(std::vector<uint8_t>(archive.Bytes().begin() + 1, archive.Bytes().end()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PaddedStringTest,
    testing::Values(PaddedCase{"Empty", "", {0x00, 0x00}}, PaddedCase{"OddLength", "abc", {'a', 'b', 'c', 0x00}},
                    PaddedCase{"EvenLength", "ab", {'a', 'b', 0x00, 0x00}}),
    test::CaseName);

// The record takes 20 bytes: four for number, kind and zero, then the 16 bytes of the message set.
// The tag is found by its name, so m_name and m_systemMessageTag have to agree.
TEST(ProjectSectionsTest, SignalRecordHoldsTagNumberKindAndMessageSet)
{
    test::EnglishTexts texts;
    CProjectData project;
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = "Signal";
    tag->m_dataType = TagDataType::Bit;
    tag->m_class = 1;
    // Two different bytes make the byte order visible: 0x0203 has to appear as 03 02.
    tag->m_compiledIndex = 0x0203;
    project.m_tagLists[2].push_back(std::move(tag));
    project.m_projInfo.m_systemMessageTag = "Signal";
    // Marking the first and the last of the 16 bytes makes a shifted or shortened copy fail the
    // comparison.
    project.m_projInfo.m_systemMessageSet[0] = 0x81;
    project.m_projInfo.m_systemMessageSet[15] = 0x40;
    CCompileContext context(project);
    CProjHeader header;
    platform::Archive archive;
    archive.WriteU16(0);
    WriteSignalRecord(context, archive, header);
    const std::vector<uint8_t> golden = {0x00, 0x00,        // before the record
                                         0x03, 0x02,        // tag number 0x0203
                                         0x01,              // kind of a bit tag of class 1
                                         0x00,              // zero
                                         0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40};
    EXPECT_EQ(archive.Bytes(), golden);
    EXPECT_EQ(header.m_signalRecordOffset, 2u);
}

// An unknown tag does not suppress the record. Its number becomes 0xFFFF and its kind byte 1, so
// whatever follows in the archive keeps its place; the message set behind these four bytes is not
// compared.
TEST(ProjectSectionsTest, SignalRecordOfAMissingTagLogs977AndHoldsNone)
{
    test::EnglishTexts texts;
    CProjectData project;
    project.m_projInfo.m_systemMessageTag = "Ghost";
    CCompileContext context(project);
    CProjHeader header;
    platform::Archive archive;
    WriteSignalRecord(context, archive, header);
    EXPECT_EQ(std::vector<uint8_t>(archive.Bytes().begin(), archive.Bytes().begin() + 4),
              (std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00}));
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{ErrorLine(FormatResString(977, {"Ghost"}))});
}

// Both parts share one archive, so the table starts at 10, right after the project name. m_count
// means bytes for the project name (9 + 1 = 10) but entries for the name table, whose two records
// take 64 bytes.
TEST(ProjectSectionsTest, ProjectNameAndNameTableRecords)
{
    test::EnglishTexts texts;
    CProjectData project;
    CCompileContext context(project);
    context.m_names = {"hh:mm", std::string(40, 'x')};
    CProjHeader header;
    platform::Archive archive;
    WriteProjectName(archive, header, "Plant.prj");
    WriteNameTable(context, archive, header);
    std::vector<uint8_t> golden = Bytes("Plant.prj");
    golden.push_back(0);                   // 9 characters and a zero: even, no pad
    std::vector<uint8_t> first = Bytes("hh:mm");
    first.resize(32, 0);                   // record of 32 bytes
    std::vector<uint8_t> second(31, 'x');  // a long name keeps 31 characters and its zero
    second.push_back(0);
    golden.insert(golden.end(), first.begin(), first.end());
    golden.insert(golden.end(), second.begin(), second.end());
    EXPECT_EQ(archive.Bytes(), golden);
    EXPECT_EQ(header.m_projectName.m_offset, 0u);
    EXPECT_EQ(header.m_projectName.m_count, 10u);
    EXPECT_EQ(header.m_nameTable.m_offset, 10u);
    EXPECT_EQ(header.m_nameTable.m_count, 2u);
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{FormatResString(193, {2, LoadResString(197)})});
}

// A plain line loses the LF of its CR LF and keeps the CR. Where a comment is cut, the CR goes
// with it and the LF stays, while the blank before the comment survives. That makes 4 + 5 + 3 = 12
// characters.
TEST(ProjectSectionsTest, ParameterTextKeepsCarriageReturnsAndCutsComments)
{
    test::EnglishTexts texts;
    CProjectData project;
    CCompileContext context(project);
    const DriverParamText converted = ConvertDriverParamText(context, "A=1\r\nB=2 // comment\r\nC=3", "PLC");
    EXPECT_EQ(converted.text, "A=1\rB=2 \nC=3");
    EXPECT_EQ(converted.text.size(), 12u);
    EXPECT_EQ(converted.lineCount, 3);
    platform::Archive archive;
    // 12 characters and a zero make 13, padded to 14. A null offset pointer is accepted when the
    // position is not needed.
    EXPECT_EQ(WritePaddedString(archive, converted.text, nullptr), 14u);
}

TEST(ProjectSectionsTest, DriverTextsAndNamesGoIntoTheChannelEntries)
{
    test::CompileModel model;
    CProjectData project;
    auto link = test::CompileModel::Link(test::CompileModel::kDriverPlc);
    link->m_script = "X=1";
    project.m_projInfo.m_links.push_back(std::move(link));
    project.m_projInfo.m_links.push_back(test::CompileModel::Link(test::CompileModel::kEpromPlc));
    project.m_projInfo.m_links[1]->m_port = 1;
    CCompileContext context(project);
    CProjHeader header;
    // The slots have to be filled before the writers run. WriteSlotStrings receives no context, so
    // the driver name it writes must already be in the header.
    header.FillSlotTable(context);
    platform::Archive archive;
    archive.WriteU16(0);
    WriteDriverParamTexts(context, archive, header);
    WriteSlotStrings(archive, header);
    std::vector<uint8_t> golden = {0x00, 0x00};
    for (uint8_t byte : Bytes("X=1"))
        golden.push_back(byte);
    golden.push_back(0);  // 4 bytes, even
    for (uint8_t byte : Bytes("DRIVE7.BIN"))
        golden.push_back(byte);
    golden.insert(golden.end(), {0, 0});  // 11 bytes, padded to 12
    EXPECT_EQ(archive.Bytes(), golden);
    EXPECT_EQ(header.m_slots[0].m_paramTextOffset, 2u);
    EXPECT_EQ(header.m_slots[0].m_paramTextLength, 4u);
    // A link without a script writes nothing, not even the two zeros of an empty padded string.
    // Its offset is just the position reached, 2 + 4 = 6, which is also where the first driver
    // name begins.
    EXPECT_EQ(header.m_slots[1].m_paramTextOffset, 6u);
    EXPECT_EQ(header.m_slots[1].m_paramTextLength, 0u);
    EXPECT_EQ(header.m_slots[0].m_driverNameOffset, 6u);
    // No name was written for this slot, and its offset stays 0.
    EXPECT_EQ(header.m_slots[1].m_driverNameOffset, 0u);
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{"\t" + FormatResString(987, {"Line PLC", 1})});
}

// The last line ends in a line feed too, and this must not count as one more line: Lines(200) is
// still within a limit of 200.
std::string Lines(int count, size_t length = 3)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(length, 'a') + "\n";
    return text;
}

struct ParamCase {
    const char* name;
    std::string script;
    // A function and not a ready list, so that the resource texts are formatted inside the test
    // body and not while the parameters are being built.
    std::vector<std::string> (*log)();
};

class ParamTextTest : public testing::TestWithParam<ParamCase> {};

TEST_P(ParamTextTest, LimitsLinesAndLineLengths)
{
    test::CompileModel model;
    CProjectData project;
    auto link = test::CompileModel::Link(test::CompileModel::kDriverPlc);
    link->m_script = GetParam().script;
    project.m_projInfo.m_links.push_back(std::move(link));
    CCompileContext context(project);
    CProjHeader header;
    platform::Archive archive;
    WriteDriverParamTexts(context, archive, header);
    EXPECT_EQ(context.FullLines(), GetParam().log());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ParamTextTest,
    testing::Values(ParamCase{"TwoHundredLines", Lines(200),
                              [] { return std::vector<std::string>{"\t" + FormatResString(987, {"Line PLC", 200})}; }},
                    ParamCase{"TwoHundredOneLines", Lines(201),
                              [] {
                                  return std::vector<std::string>{
                                      ErrorLine(FormatResString(809, {"Line PLC", 201, 200}))};
                              }},
                    ParamCase{"LineOf256Characters", "a=1\n" + std::string(256, 'b'),
                              [] {
                                  return std::vector<std::string>{
                                      ErrorLine(FormatResString(824, {2, "Line PLC", 256, 255})),
                                      "\t" + FormatResString(987, {"Line PLC", 2})};
                              }},
                    ParamCase{"LineOf255Characters", std::string(255, 'b'),
                              [] { return std::vector<std::string>{"\t" + FormatResString(987, {"Line PLC", 1})}; }}),
    test::CaseName);

// The return value is the index of the pattern in the list, whether it was found or appended.
// Without a function list the result is -1 and the names stay as they are.
TEST(ProjectSectionsTest, AddNameToTableStoresEachPatternOnce)
{
    test::CompileModel model;
    std::vector<std::string> names;
    bool added = false;
    EXPECT_EQ(AddNameToTable(&model.m_funcs, 2, names, &added), 0);
    EXPECT_TRUE(added);
    EXPECT_EQ(AddNameToTable(&model.m_funcs, 3, names), 1);
    // The flag is still true from the first call, so this also shows that finding an existing
    // pattern sets it back to false.
    EXPECT_EQ(AddNameToTable(&model.m_funcs, 2, names, &added), 0);
    EXPECT_FALSE(added);
    // An unknown number takes the first format.
    EXPECT_EQ(AddNameToTable(&model.m_funcs, 77, names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"hh:mm", "dd.MM.yyyy hh:mm", "dd.MM.yy"}));
    EXPECT_EQ(AddNameToTable(nullptr, 2, names), -1);
}

struct PasswordCase {
    const char* name;
    void (*breakSettings)(CProjectData&);
    std::vector<std::string> (*expected)();
};

class PasswordSettingsTest : public testing::TestWithParam<PasswordCase> {};

// Starts from a project whose password settings are untouched, which must pass without a message,
// and then names one unsuitable item per case. The change is made before the context is built.
// "Words" does exist, but as a block of type 2, so for error 743 the type counts and not just the
// name.
TEST_P(PasswordSettingsTest, NamedItemsMustExist)
{
    test::EnglishTexts texts;
    CProjectData project;
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = "Words";
    block->m_type = 2;
    project.m_blocks.push_back(std::move(block));
    GetParam().breakSettings(project);
    CCompileContext context(project);
    CheckPasswordSettings(context);
    EXPECT_EQ(context.FullLines(), GetParam().expected());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PasswordSettingsTest,
    testing::Values(
        PasswordCase{"NothingNamed", [](CProjectData&) {}, [] { return std::vector<std::string>{}; }},
        PasswordCase{"BlockOfAnotherType",
                     [](CProjectData& project) { project.m_projInfo.m_passwordSettings.m_blockName = "Words"; },
                     [] { return std::vector<std::string>{ErrorLine(FormatResString(743, {"Words"}))}; }},
        PasswordCase{"UnlistedLoginMask",
                     [](CProjectData& project) { project.m_projInfo.m_passwordSettings.m_maskNumber = 4; },
                     [] { return std::vector<std::string>{ErrorLine(LoadResString(744))}; }},
        PasswordCase{"UnknownTag",
                     [](CProjectData& project) { project.m_projInfo.m_passwordSettings.m_tagName = "Ghost"; },
                     [] { return std::vector<std::string>{ErrorLine(FormatResString(745, {"Ghost"}))}; }}),
    test::CaseName);

}  // namespace
