/*
 * Fills a project header from small projects and checks its fields, its serialized bytes and the
 * errors it logs. Settings go from the project through a CCompileContext into CProjHeader, by
 * FillFromProject or, for the connections alone, by FillSlotTable; Serialize then writes an
 * archive whose bytes can be compared with a Golden image. Further tests break one setting at a
 * time and look at the error line and the value the field keeps. Each test builds a CompileModel
 * first, and the header uses its font values although the model is never passed to it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/ProjHeader.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneTagInfo.h"
#include "designer/compiler/CompileModel.h"
#include "designer/compiler/CompileFixtures.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"

namespace {

using compile_fixture::AddBlock;
using compile_fixture::AddMask;
using compile_fixture::ErrorLine;
using test::PrintTo;

// Bytes written by hand: zeros, then each field put at its offset, little-endian.
class Golden {
public:
    // Bytes that no call sets stay zero, so comparing the whole image also checks the gaps between
    // fields.
    explicit Golden(size_t size) : m_bytes(size, 0) {}
    Golden& U8(size_t offset, uint8_t value)
    {
        // at() throws beyond the size, so a wrong offset ends the test instead of writing past the
        // buffer.
        m_bytes.at(offset) = value;
        return *this;
    }
    // Low byte first: 512 = 0x0200 puts 0x00 at 82 and 0x02 at 83.
    Golden& U16(size_t offset, uint16_t value) { return U8(offset, value & 0xFF).U8(offset + 1, value >> 8); }
    Golden& U32(size_t offset, uint32_t value)
    {
        return U16(offset, static_cast<uint16_t>(value)).U16(offset + 2, static_cast<uint16_t>(value >> 16));
    }
    Golden& Text(size_t offset, const std::string& text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            U8(offset + i, static_cast<uint8_t>(text[i]));
        return *this;
    }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Sets the compiled number directly, so a test can look the tag up without building the tag
// tables.
void AddTag(CProjectData& project, int list, const std::string& name, int dataType, uint16_t number)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = dataType;
    tag->m_compiledIndex = number;
    project.m_tagLists[static_cast<size_t>(list)].push_back(std::move(tag));
}

// The settings every field of the golden header comes from.
void FillSettings(CProjectData& project)
{
    CProjInfo& info = project.m_projInfo;
    info.m_errorBackColor = 7;
    // The numbers from 11 to 17 alternate between colour and value, the order in which they stand
    // at 49 to 55.
    info.m_errorColor1 = 11;
    info.m_errorValue1 = 12;
    info.m_errorColor2 = 13;
    info.m_errorValue2 = 14;
    info.m_errorColor3 = 15;
    info.m_errorValue3 = 16;
    info.m_errorColor4 = 17;
    info.m_errorFlags = 1;
    // Split in the file: the first two go to 56 and 57, the other three to 96 to 98.
    info.m_keyboardColors = {21, 22, 23, 24, 25};
    info.m_systemColors = {31, 32, 33, 34, 35, 36};
    info.m_touchValue1 = 3;
    info.m_touchChoice = 2;
    info.m_touchValue2 = 4;
    AddMask(project, "start.msk", 1, 5);
    AddMask(project, "login.msk", 12, 6);
    // The start mask is stored by id: 5 belongs to the mask added with number 1.
    info.m_startMask = 5;
    info.m_passwordSettings.m_userLimit = 20;
    // The login mask is given by number and looked up: 12 belongs to login.msk, so its id 6 is
    // written.
    info.m_passwordSettings.m_maskNumber = 12;
    info.m_passwordSettings.m_blockName = "PWD";
    info.m_passwordSettings.m_mode = 0;
    AddBlock(project, "PWD", 13, 3, 1);
    auto link = test::CompileModel::Link(test::CompileModel::kDriverPlc);
    link->m_baudId = 4;
    // The header puts these in another order: mode at 196, station A at 197, the two parameters at
    // 198 and 199 and station B last at 201.
    link->m_mode = 6;
    link->m_stationA = 8;
    link->m_stationB = 9;
    link->m_param1 = 10;
    link->m_param2 = 11;
    // Shares byte 200 with other fields: 0x25 is generation 2 in the high nibble, with option 1
    // and the system port making up the 5.
    link->m_flags = 1;
    info.m_links.push_back(std::move(link));
}

TEST(ProjHeaderTest, SerializesEveryFieldAtItsOffset)
{
    test::CompileModel model;
    COneFont& font = *model.m_funcs.m_fonts.at(0);
    font.m_attribute1 = 3;
    font.m_attribute2 = 4;
    CProjectData project;
    FillSettings(project);
    CCompileContext context(project);
    context.m_maxMaskDynObjects = 1;
    context.m_maxFormEntries = 2;
    context.m_maxMaskCurves = 3;
    context.m_maxListEntries = 4;
    context.m_maxMaskCurveData = 5;
    // The only total among these counts; it is written apart from the five maxima, at 174 instead
    // of 102 to 121.
    context.m_totalCurves = 6;

    CProjHeader header;
    SetFileHeaderFields(header.m_fileHead, "PRJVF1", 600, GetCompiledFormatVersion(), 42, 0);
    header.FillFromProject(context);
    header.TakeMaxima(context);
    // Each pair is offset, then count, but the file has the two-byte count first: {0x101, 1}
    // becomes 1 at 150 and 0x101 at 152.
    header.m_levelSignalRefs = {0x101, 1};
    header.m_recipes = {0x102, 2};
    header.m_curveBlocks = {0x103, 3};
    header.m_curveTags = {0x104, 4};
    header.m_fontFiles = {0x105, 5};
    header.m_nameTable = {0x106, 6};
    header.m_projectName = {0x107, 10};
    header.m_tagTables[0] = {0x108, 8};
    // Tables lie 6 bytes apart, so number 8 is at 320 + 8 x 6 = 368.
    header.m_tagTables[8] = {0x109, 9};
    header.m_messageTexts = {0x10A, 10};
    header.m_messageLists[0] = {0x10B, 11};
    header.m_messageLists[8] = {0x10C, 12};
    // The lists are not written in index order: list 15 follows list 8 at 442, and list 9 starts
    // only at 454, with list 14 at 454 + 5 x 6 = 484.
    header.m_messageLists[15] = {0x10D, 13};
    header.m_messageLists[9] = {0x10E, 14};
    header.m_messageLists[14] = {0x10F, 15};
    header.m_trueTypeFonts = {0x110, 16};
    header.m_languageCount = 3;
    header.m_fontCount = 4;
    header.m_languageFontMapOffset = 0x111;
    header.m_languageFontTableOffset = 0x112;
    header.m_signalRecordOffset = 0x113;
    platform::Archive archive;
    header.Serialize(archive);

    Golden golden(528);
    golden.Text(0, "PRJVF1")    // signature, zero-padded to 8
        .U32(8, 600)            // file size
        .U32(12, 221)           // format version
        .U32(16, 42)            // compile counter
        .U32(32, 0)             // file head offset
        .U16(36, 32)            // file head length
        .U8(48, 7)              // error display background
        .U8(49, 11).U8(50, 12).U8(51, 13).U8(52, 14).U8(53, 15).U8(54, 16).U8(55, 17)
        .U8(56, 21).U8(57, 22)  // system colours A and B: keyboard colours 1 and 2
        .U8(58, 0)              // system font index
        .U8(59, 3).U8(60, 4)    // the two values of the catalogue font
        .U8(61, 3).U8(62, 2).U8(63, 4)  // touch time A, beep, touch time B
        .U16(64, 320).U16(66, 240)      // screen
        .U8(72, 31).U8(73, 32).U8(74, 33)  // frame colours A: system colours 1 to 3
        .U8(75, 34).U8(76, 35).U8(77, 36)  // frame colours B: system colours 4 to 6
        .U8(78, 1)              // error display option
        .U16(80, 5)             // start mask id
        .U16(82, 512)           // constant
        .U8(96, 23).U8(97, 24).U8(98, 25)  // key colours: keyboard colours 3 to 5
        .U32(102, 1).U32(106, 2).U32(110, 3).U32(114, 4).U32(118, 5)
        .U16(134, 20)           // users
        .U16(136, 6)            // login mask id of mask number 12
        .U16(138, 3)            // password data block
        .U16(140, 0xFFFF)       // password tag: none
        .U8(142, 0)
        .U8(143, 0x07)          // block flag, mode not 1, digit passwords; 12-character free names
        .U16(150, 1).U32(152, 0x101)
        .U16(156, 2).U32(158, 0x102)
        .U16(162, 3).U32(164, 0x103)
        .U16(168, 4).U32(170, 0x104)
        .U16(174, 6)            // total curve diagrams
        .U8(190, 1)             // channel count
        // channel 0 at 192
        .U8(192, 7)             // interface of the PLC (a COMDRV one)
        .U8(193, 101)           // protocol code
        .U8(194, 5)             // protocol value
        .U8(195, 4)             // baud id of the connection
        .U8(196, 6)             // third parameter: mode
        .U8(197, 8)             // first parameter: station A
        .U8(198, 10).U8(199, 11)  // fourth and fifth parameters
        .U8(200, 0x25)          // option 1, system port, generation 2 in the high nibble
        .U8(201, 9)             // second parameter: station B
        .U32(202, 0)            // driver name offset (written by its section)
        .U8(206, 0)             // first COMDRV connection
        .U32(208, 0).U16(212, 0)
        .U16(288, 5).U32(290, 0x105)
        .U16(304, 6).U32(306, 0x106)
        .U16(310, 10).U32(312, 0x107)
        .U16(320, 8).U32(322, 0x108)
        .U16(368, 9).U32(370, 0x109)
        .U16(382, 10).U32(384, 0x10A)
        .U16(388, 11).U32(390, 0x10B)
        .U16(436, 12).U32(438, 0x10C)
        .U16(442, 13).U32(444, 0x10D)
        .U16(454, 14).U32(456, 0x10E)
        .U16(484, 15).U32(486, 0x10F)
        .U16(490, 16).U32(492, 0x110)
        .U16(496, 3).U16(498, 4)
        .U32(500, 0x111).U32(504, 0x112).U32(508, 0x113);
    EXPECT_EQ(archive.Bytes(), golden.Bytes());
    EXPECT_EQ(context.m_errorCount, 0) << (context.FullLines().empty() ? "" : context.FullLines()[0]);
}

// Four slots of 22 bytes each fill 192 to 279, and unused ones are written as zeros.
TEST(ProjHeaderTest, ProjectWithoutConnectionsHasFourZeroChannels)
{
    test::CompileModel model;
    CProjectData project;
    CCompileContext context(project);
    CProjHeader header;
    header.FillSlotTable(context);
    platform::Archive archive;
    header.Serialize(archive);
    ASSERT_EQ(archive.Size(), CProjHeader::kSize);
    EXPECT_EQ(archive.Bytes()[190], 0);
    for (size_t offset = 192; offset < 280; ++offset)
        EXPECT_EQ(archive.Bytes()[offset], 0) << offset;
    // FillFromProject was not called, so no setting has been looked up and the fields stand at
    // their none values: 65000 for a mask, 0xFFFF for a block or tag.
    EXPECT_EQ(header.m_loginMask, 65000);
    EXPECT_EQ(header.m_passwordBlock, 0xFFFF);
    EXPECT_EQ(header.m_passwordTag, 0xFFFF);
}

TEST(ProjHeaderTest, EpromDriverLeavesTheDriverNameEmptyAndCountsInterfacesApart)
{
    test::CompileModel model;
    CProjectData project;
    project.m_projInfo.m_links.push_back(test::CompileModel::Link(test::CompileModel::kEpromPlc));
    project.m_projInfo.m_links.push_back(test::CompileModel::Link(test::CompileModel::kDriverPlc));
    project.m_projInfo.m_links.push_back(test::CompileModel::Link(test::CompileModel::kEpromPlc));
    project.m_projInfo.m_links[1]->m_port = 1;
    project.m_projInfo.m_links[2]->m_port = 2;
    CCompileContext context(project);
    CProjHeader header;
    header.FillSlotTable(context);
    EXPECT_EQ(header.m_channelCount, 3);
    EXPECT_EQ(header.m_slots[0].m_driverFile, "");
    EXPECT_EQ(header.m_slots[1].m_driverFile, "DRIVE7.BIN");
    EXPECT_EQ(header.m_slots[0].m_interfaceIndex, 0);
    // The COMDRV connection counts on its own; the other two count from 0 among themselves.
    EXPECT_EQ(header.m_slots[1].m_interfaceIndex, 0);
    EXPECT_EQ(header.m_slots[2].m_interfaceIndex, 1);
}

// A broken setting and the error line it gives.
struct HeaderErrorCase {
    const char* name;
    void (*breakProject)(CProjectData&);
    // A function and not a string: the table is built before main, while the text is loaded when
    // the test runs.
    std::string (*expected)();
};

// A byte tag reaches 255 at most, too little for the 256 levels. The error is logged, yet the tag
// is still entered with its number 4 and kind 5.
TEST(ProjHeaderTest, PasswordTagWithTooSmallARangeAndFoundTagNumber)
{
    test::CompileModel model;
    CProjectData project;
    // With a start mask present the log holds the range error alone, and the whole log is
    // compared.
    AddMask(project, "start.msk", 1, 0);
    AddTag(project, 0, "Level", TagDataType::Byte, 4);
    project.m_projInfo.m_passwordSettings.m_tagName = "Level";
    for (int i = 0; i < 256; ++i)
        project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>());
    CCompileContext context(project);
    CProjHeader header;
    header.FillFromProject(context);
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{ErrorLine(FormatResString(487, {"Level", 256}))});
    EXPECT_EQ(header.m_passwordTag, 4);
    EXPECT_EQ(header.m_passwordTagKind, 5);
}

// Each case has one fault. The cases that are not about the start mask add one with id 0, so that
// its error does not join theirs.
const HeaderErrorCase kHeaderErrors[] = {
    {"MissingStartMask", [](CProjectData& project) { project.m_projInfo.m_startMask = 9; },
     [] { return ErrorLine(LoadResString(436)); }},
    {"UnknownPasswordTag",
     [](CProjectData& project) {
         AddMask(project, "start.msk", 1, 0);
         project.m_projInfo.m_passwordSettings.m_tagName = "Ghost";
     },
     [] { return ErrorLine(FormatResString(486, {"Ghost"})); }},
    {"ProtocolThePanelRefuses",
     [](CProjectData& project) {
         AddMask(project, "start.msk", 1, 0);
         auto link = test::CompileModel::Link(test::CompileModel::kDriverPlc);
         // The same driver and flag pass in the golden test; the refusal comes from the panel
         // without system ports that the test sets up.
         link->m_flags = 1;
         project.m_projInfo.m_links.push_back(std::move(link));
     },
     [] { return ErrorLine(FormatResString(983, {0, "Line PLC"})); }},
};

class HeaderErrorTest : public testing::TestWithParam<HeaderErrorCase> {};

// Only the last log line is compared. In two cases no tag is named and in one it is not found, so
// the tag fields have to stay at none each time.
TEST_P(HeaderErrorTest, LogsTheErrorAndKeepsTheNoneValues)
{
    test::CompileModel model;
    // Protocol 101 needs a system port; this panel has none.
    model.m_panel.m_systemPorts = 0;
    CProjectData project;
    GetParam().breakProject(project);
    CCompileContext context(project);
    CProjHeader header;
    header.FillFromProject(context);
    // back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(context.FullLines().empty());
    EXPECT_EQ(context.FullLines().back(), GetParam().expected());
    EXPECT_EQ(header.m_passwordTag, 0xFFFF);
    EXPECT_EQ(header.m_passwordTagKind, 0);
}

INSTANTIATE_TEST_SUITE_P(Broken, HeaderErrorTest, testing::ValuesIn(kHeaderErrors),
                         test::CaseName);

}  // namespace
