#include <gtest/gtest.h>

#include <span>
#include <string>

#include "ProjectDataTestSupport.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"

using projecttest::ProjectContext;
using test::Ascii;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

Bytes Str(std::string_view text)
{
    return Cat(Bytes{uint8_t(text.size())}, Ascii(text));
}

// A class record: the new-class tag, schema 1, the name's 16-bit length and the name.
Bytes NewClass(std::string_view name)
{
    return Cat(Hex("FF FF 01 00"), Bytes{uint8_t(name.size()), 0}, Ascii(name));
}

// Object indexes of the file: COneTagInfo 1, its tags 2 to 4 (the later ones tagged
// 0x8001), COneBlockInfo 5 and 6, COneLink 7 and 8, COneLevel 9 and 10, CMaskData 11
// and 12, CFormList 13 and 14, COneFormEntry 15 and 16, CGraphBlock 17 and 18.
const Bytes kTagLevel = Cat(
    NewClass("COneTagInfo"),
    Hex("01 00 03 00"),                                // usage list: mask 3
    Str("Level"),                                      // name
    Hex("01 00 00 00 01 00 00 00"),                    // word, unsigned decimal
    Hex("01 00 00 00 00 00 00 00"),                    // class 1, bit preset 0
    Hex("00 00 00 00"),                                // limit mode 0
    Hex("00 00 00 00"),                                // four limit tag names ""
    Hex("02 00 00 00 01 00 00 00 00 00 00 00"),        // unit set 2, decimals 1 and 0
    Hex("00 00"),                                      // reserved strings
    Hex("64 00 00 00 00 00 00 00"),                    // maximum 100
    Hex("5A 00 00 00 00 00 00 00"),                    // upper limit 90
    Hex("05 00 00 00 00 00 00 00"),                    // preset 5
    Hex("0A 00 00 00 00 00 00 00"),                    // lower limit 10
    Hex("00 00 00 00 00 00 00 00"),                    // minimum 0
    Hex("03 00 00 00 04 00 00 00"),                    // digits 3 and 4
    Hex("07 00 00 00 00 00 00 00"),                    // unit texts 7 and 0
    Hex("00 00 00 00 00 00 00 00"),                    // error number, error and help text
    Hex("00"),                                         // reserved text
    Hex("00 00 00 00 01 00 00 00"),                    // reserved word, changed flag 1
    Hex("01 00 00 00 0A 00 00 00 01 00 00 00 00 00 00 00"),   // scaling 1: mode 1, 10/1
    Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"));  // scaling 2: none

const Bytes kTagAlarm = Cat(
    Hex("01 80"),                                      // known class COneTagInfo
    Hex("00 00"),                                      // usage list empty
    Str("Alarm"),
    Hex("03 00 00 00 00 00 00 00"),                    // error bit, signed decimal
    Hex("02 00 00 00 00 00 00 00 00 00 00 00"),        // class 2, bit preset 0, limit mode 0
    Hex("00 00 00 00"),                                // limit tag names
    Hex("00 00 00 00 00 00 00 00 00 00 00 00"),        // unit set, decimals
    Hex("00 00"),                                      // reserved strings
    test::Repeat(0, 40),                               // the five values
    Hex("00 00 00 00 00 00 00 00"),                    // digits
    Hex("00 00 00 00 00 00 00 00"),                    // unit texts
    Hex("2A 00 00 00 03 00 04 00"),                    // error number 42, error text 3, help text 4
    Str("x"),                                          // reserved text "x"
    Hex("09 00 00 00 00 00 00 00"),                    // reserved word 9, changed flag 0
    Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"),
    Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"));

const Bytes kTagRun = Cat(
    Hex("01 80"),
    Hex("02 00 03 00 03 00"),                          // usage list: mask 3 twice
    Str("Run"),
    Hex("04 00 00 00 00 00 00 00"),                    // bit, signed decimal
    Hex("00 00 00 00 01 00 00 00 00 00 00 00"),        // class 0, bit preset 1, limit mode 0
    Hex("00 00 00 00"),
    Hex("00 00 00 00 00 00 00 00 00 00 00 00"),
    Hex("00 00"),
    test::Repeat(0, 40),
    Hex("00 00 00 00 00 00 00 00"),
    Hex("00 00 00 00 00 00 00 00"),
    Hex("00 00 00 00 00 00 00 00"),
    Hex("00"),
    Hex("00 00 00 00 00 00 00 00"),
    Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"),
    Hex("00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00"));

const Bytes kBlock = Cat(
    NewClass("COneBlockInfo"),
    Hex("02 00"), Str("Level"), Str("Run"),            // tag names
    Str("DB1"),                                        // name
    Hex("00 00 00 00 07 00 00 00"),                    // reserved word, type 7
    Hex("02 00 00 00 0A 00 00 00"),                    // interval choice 2, value 10
    Hex("02 00 00 00"),                                // option bits: slot 0
    Str("M10"), Hex("00 00 00"),                       // start addresses
    Hex("00 00 FF FF FF FF FF FF"));                   // connection 0 on slot 0

const Bytes kInfo = Cat(
    Hex("01 00"), NewClass("COneLink"),                // connections
    Hex("2A 00 00 00 03 00 00 00 01 00 00 00"),        //   PLC 42, baud 3, mode 1
    Hex("02 00 00 00 04 00 00 00 05 00 00 00"),        //   station A 2, parameters 4 and 5
    Hex("06 00 00 00"), Str("S"),                      //   station B 6, script "S"
    Hex("00 00 00 00 00 00 00 00"),                    //   flags 0, port 0
    Hex("05 00 00 00 E8 FD 00 00"),                    // password settings: 5 users, no mask
    Str("PWD"), Hex("00"),                             //   data block "PWD", no tag
    Hex("00 00 00 00 03 00 00 00"),                    //   mode 0, flags 3
    Hex("01 00"), NewClass("COneLevel"),               // levels
    Str("Level"), Str("Boss"), Hex("01 00 00 00"),     //   tag, name, level 1
    Hex("0B 00 00 00 0E 00 00 00"),                    // reserved words 1 and 4
    Str("Notes"),                                      // project notes
    Hex("02 00 00 00 08 00 00 00"),                    // memory choice 2, 8 MB
    Hex("01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00"),  // error colours 1-3
    Hex("04 00 00 00"),                                // error background
    Hex("05 00 00 00 01 00 00 00"),                    // error colour 4, error flags 1
    Hex("05 00 00 00 05 00 00 00 00 00 00 00"),        // touch values, touch choice
    Hex("00 00 00 00 0C 00 00 00"),                    // keyboard font 0, size 12
    Hex("06 00 00 00 07 00 00 00"),                    // keyboard colours 1 and 2
    Hex("FF FF FF FF FF FF FF FF"),                    // resolution of the panel
    test::Repeat(0, 20),                               // five reserved words
    Hex("03 00 00 00 08 00 00 00 09 00 00 00 0A 00 00 00 08 00 00 00"),  // start mask 3, keyboard 3-5, panel 8
    Hex("0B 00 00 00 0C 00 00 00 0D 00 00 00"),        // system colours 1-3
    Hex("0E 00 00 00 0F 00 00 00 10 00 00 00"),        // system colours 4-6
    Hex("01 00 00 00 14 00 00 00 11 00 00 00 01 00 00 00 0A 00 00 00"),  // grid and snap
    Hex("02 00 00 00"),                                // grid style
    Str("default"),                                    // printer definition
    Hex("00 00 00 00 00 00 00 00"),                    // transfer size and file count
    Hex("01 00 00 00"),                                // compile option
    Hex("00 00 00 00 00 00 00 00"),                    // reserved words 2 and 3
    Str("Run"), Hex("20"), test::Repeat(0, 15));       // system-message tag, message 5 set

const Bytes kMasks = Cat(
    Hex("01 00"), NewClass("CMaskData"),
    Str("image\\main.msk"),                            // stored with a backslash
    Hex("03 00 00 00"),                                // number 3, id 0
    Hex("00 00 00 00 01 00 00 00"));                   // not open, mode 1

const Bytes kPresets = Cat(Str("100"), Str("90"), Str("50"), Str("10"), Str("0"));  // preset 0

Bytes OtherPresets()
{
    Bytes bytes;
    for (int preset = 1; preset < 20; ++preset)
        for (int text = 0; text < 5; ++text) {
            bytes.push_back(0x01);
            bytes.push_back('0');
        }
    return bytes;
}

const Bytes kPrintForms = Cat(
    Hex("01 00"), NewClass("CFormList"),
    Hex("01 00"), NewClass("COneFormEntry"),           // entries first
    Hex("0C 00 00 00"), Str("Level"),                  //   text 12, tag "Level"
    Hex("01 00 00 00 02 00 00 00"),                    // form number 1, type 2
    Hex("01 00 00 00 00 00 00 00 01 00 00 00"),        // options 1, 3, 2
    Hex("03 00 00 00 0B 00 00 00"));                   // date/time format 3, title text 11

const Bytes kGraphBlocks = Cat(
    Hex("01 00"), NewClass("CGraphBlock"),
    Str("Trend"), Hex("01 00 00 00"),                  // name, number 1
    Hex("64 00 00 00 05 00 00 00"),                    // 100 samples every 5 s
    Hex("10 00 00 00 02 00 00 00"),                    // tag group 1 in use, mask 1 switch
    Hex("03 00 00 00 E8 FD 00 00 E8 FD 00 00"),        // masks 3, none, none
    Hex("00 00 00 00"), Str("Level"), Hex("01 00 00 00"),  // tag group 1
    Hex("00 00 00 00 00"),                             // tag group 2 value, tag ""
    Hex("00 00 00 00 00 00 00 00 00"),                 // selector 2, time format, file path ""
    Hex("00 00 00 00"),                                // file byte
    Hex("00 00 00 00 00 00 00 00"),                    // group extras
    Hex("01 00 00 00"),                                // archive option 1
    Hex("01 00"), Str("Level"));                       // tag names

const Bytes kGolden = Cat(
    Hex("01 00 43 00"),                                // 1 version 1.67
    Hex("01 00"), kTagLevel,                           // 2 tag list 0
    Hex("01 00"), kTagAlarm,                           // 3 tag list 1
    Hex("01 00"), kTagRun,                             // 4 tag list 2
    Hex("01 00"), kBlock,                              // 5 data blocks
    kInfo,                                             // 6 project information
    kMasks,                                            // 7 mask directory
    Hex("02 00 00"), Str("bar"),                       // 8 unit set names "" and "bar"
    kPresets, OtherPresets(),                          // 9 limit presets
    Str("std.pal"),                                    // 10 palette file
    Hex("05 00 00 00"),                                // 11 compile counter
    Hex("00 01 00 00"),                                // 12 256 colours
    kPrintForms,                                       // 13 print forms
    kGraphBlocks);                                     // 14 curve archive blocks

// The project the bytes describe.
void FillSmallProject(CProjectData& project)
{
    auto level = std::make_unique<COneTagInfo>();
    level->m_usage = {3};
    level->m_name = "Level";
    level->m_dataType = TagDataType::Word;
    level->m_format = TagFormat::UnsignedDecimal;
    level->m_class = 1;
    level->m_unitSet = 2;
    level->m_decimals1 = 1;
    level->m_maximum = 100;
    level->m_upperLimit = 90;
    level->m_preset = 5;
    level->m_lowerLimit = 10;
    level->m_digits1 = 3;
    level->m_digits2 = 4;
    level->m_unitText1 = 7;
    level->m_scale1Mode = 1;
    level->m_scale1Numerator = 10;
    project.m_tagLists[0].push_back(std::move(level));

    auto alarm = std::make_unique<COneTagInfo>();
    alarm->m_name = "Alarm";
    alarm->m_dataType = TagDataType::ErrorBit;
    alarm->m_class = 2;
    alarm->m_errorNumber = 42;
    alarm->m_errorTextNumber = 3;
    alarm->m_helpTextNumber = 4;
    alarm->m_reservedText = "x";
    alarm->m_reservedWord = 9;
    alarm->m_changed = 0;
    project.m_tagLists[1].push_back(std::move(alarm));

    auto run = std::make_unique<COneTagInfo>();
    run->m_usage = {3, 3};
    run->m_name = "Run";
    run->m_dataType = TagDataType::Bit;
    run->m_bitPreset = 1;
    run->m_changed = 0;
    project.m_tagLists[2].push_back(std::move(run));

    auto block = std::make_unique<COneBlockInfo>();
    block->m_tagNames = {"Level", "Run"};
    block->m_name = "DB1";
    block->m_type = 7;
    block->m_intervalChoice = 2;
    block->m_intervalValue = 10;
    block->m_startAddresses[0] = "M10";
    block->m_links[0] = 0;
    project.m_blocks.push_back(std::move(block));

    CProjInfo& info = project.m_projInfo;
    auto link = std::make_unique<COneLink>();
    link->m_plcId = 42;
    link->m_baudId = 3;
    link->m_mode = 1;
    link->m_stationA = 2;
    link->m_param1 = 4;
    link->m_param2 = 5;
    link->m_stationB = 6;
    link->m_script = "S";
    info.m_links.push_back(std::move(link));
    info.m_passwordSettings.m_userLimit = 5;
    info.m_passwordSettings.m_blockName = "PWD";
    auto boss = std::make_unique<COneLevel>();
    boss->m_tagName = "Level";
    boss->m_name = "Boss";
    boss->m_level = 1;
    info.m_levels.push_back(std::move(boss));
    info.m_reserved1 = 11;
    info.m_reserved4 = 14;
    info.m_notes = "Notes";
    info.m_errorColor1 = 1;
    info.m_errorColor2 = 2;
    info.m_errorColor3 = 3;
    info.m_errorBackColor = 4;
    info.m_errorColor4 = 5;
    info.m_errorFlags = 1;
    info.m_keyboardFont = 0;
    info.m_keyboardFontSize = 12;
    info.m_keyboardColors = {6, 7, 8, 9, 10};
    info.m_startMask = 3;
    info.m_systemColors = {11, 12, 13, 14, 15, 16};
    info.m_gridFlags = 1;
    info.m_gridColor = 17;
    info.m_systemMessageTag = "Run";
    info.SetSystemMessage(5, true);

    auto mask = std::make_unique<CMaskData>();
    mask->m_fileName = "image/main.msk";
    mask->m_maskNumber = 3;
    mask->m_maskId = 0;
    mask->m_mode = 1;
    project.m_masks.push_back(std::move(mask));

    project.m_unitSetNames = {"", "bar"};
    project.m_limitPresets[0].m_maximum = "100";
    project.m_limitPresets[0].m_upperLimit = "90";
    project.m_limitPresets[0].m_preset = "50";
    project.m_limitPresets[0].m_lowerLimit = "10";
    project.m_paletteFile = "std.pal";
    project.m_compileCounter = 5;

    auto form = std::make_unique<CFormList>();
    auto line = std::make_unique<COneFormEntry>();
    line->m_textNumber = 12;
    line->m_tagName = "Level";
    form->m_entries.push_back(std::move(line));
    form->m_formNumber = 1;
    form->m_formType = 2;
    form->m_option1 = 1;
    form->m_option2 = 1;
    form->m_dateTimeFormat = 3;
    form->m_titleText = 11;
    project.m_printForms.push_back(std::move(form));

    auto trend = std::make_unique<CGraphBlock>();
    trend->m_name = "Trend";
    trend->m_number = 1;
    trend->m_sampleCount = 100;
    trend->m_samplingPeriod = 5;
    trend->m_options = CGraphBlock::kOptionGroup1;
    trend->m_maskSwitches = CGraphBlock::kSwitchMask1;
    trend->m_mask1 = 3;
    trend->m_group1Tag = "Level";
    trend->m_group1Selector = 1;
    trend->m_archiveOption = 1;
    trend->m_tagNames = {"Level"};
    project.m_graphBlocks.push_back(std::move(trend));
}

}  // namespace

TEST(ProjectDataGolden, StoresTheSmallProjectByteForByte)
{
    ProjectContext context;
    CProjectData project;
    FillSmallProject(project);
    EXPECT_EQ(projecttest::Store(project), kGolden);
    EXPECT_EQ(context.GetLoadState(), 0);
}

TEST(ProjectDataGolden, LoadsTheSmallProjectFieldByField)
{
    ProjectContext context;
    context.SetLoadState(1);
    CProjectData loaded;
    projecttest::Load(loaded, kGolden);
    CProjectData expected;
    FillSmallProject(expected);
    projecttest::ExpectProjectsEqual(loaded, expected);
    EXPECT_EQ(loaded.m_fileVersionCode, 0);
    EXPECT_EQ(context.GetLoadState(), 0);
    // The mask name is held with "/" and the tags' samples are rebuilt.
    EXPECT_EQ(loaded.m_masks[0]->m_fileName, "image/main.msk");
    EXPECT_FALSE(loaded.m_tagLists[0][0]->m_sample1.empty());
    // Stored again, the file is the same and ends with the curve archive blocks.
    EXPECT_EQ(projecttest::Store(loaded), kGolden);
}

TEST(ProjectDataGolden, EveryCutOfTheFileIsRefused)
{
    ProjectContext context;
    // Cuts inside the version record and at every later byte: the archive reports damage.
    for (size_t cut = 0; cut < kGolden.size(); ++cut) {
        const Bytes prefix(kGolden.begin(), kGolden.begin() + static_cast<std::ptrdiff_t>(cut));
        platform::Archive archive{std::span<const uint8_t>(prefix)};
        CProjectData project;
        EXPECT_THROW(project.Serialize(archive, {}, {}), platform::ArchiveError) << "cut at " << cut;
    }
}

TEST(ProjectDataGolden, ANullElementInAListIsDamage)
{
    ProjectContext context;
    // Tag list 0, and the curve archive blocks, of one element that is a null reference.
    const Bytes nullTag = Cat(Hex("01 00 43 00"), Hex("01 00 00 00"));
    Bytes nullBlock(kGolden.begin(), kGolden.end() - static_cast<std::ptrdiff_t>(kGraphBlocks.size()));
    nullBlock = Cat(nullBlock, Hex("01 00 00 00"));
    for (const Bytes& file : {nullTag, nullBlock}) {
        platform::Archive archive{std::span<const uint8_t>(file)};
        CProjectData project;
        EXPECT_THROW(project.Serialize(archive, {}, {}), platform::ArchiveError);
        EXPECT_TRUE(project.m_graphBlocks.empty());
    }
}
