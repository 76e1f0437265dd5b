/*
 * Checks the functions that turn an object's edited properties into the fields of its compiled
 * record. The fixture fills a project with tags, masks, blocks and help texts whose compiled
 * numbers are known; a case sets properties, calls one Fill function and compares the record and
 * the log. Names are resolved through the project, and one that cannot be resolved is logged in
 * the context while the record keeps a value meaning none. The functions run here without a
 * document or an archive, so the byte layout plays no part.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/CompileFixtures.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjBar.h"
#include "designer/compiler/DObjBtn.h"
#include "designer/compiler/DObjErrorWnd.h"
#include "designer/compiler/DObjFDisplay.h"
#include "designer/compiler/DObjHelpBtn.h"
#include "designer/compiler/DObjMask.h"
#include "designer/compiler/DObjPlcText.h"
#include "designer/compiler/DObjSwitch.h"
#include "designer/compiler/DObjVEntry.h"
#include "designer/compiler/DynamicObjectFields.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;
using compile_fixture::ErrorLine;
using compile_fixture::WarningLine;

// Handed to the Fill functions as finished text and expected back unchanged in their messages.
const std::string kPlace = "(10, 20)";

// A project with value, bit and error tags with compiled numbers, three masks, message
// and text blocks and two help texts.
class DynamicFieldsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the case body, so no messages are compared
        // without their texts.
        ASSERT_TRUE(texts.Loaded());
        // The order counts: cases reach into the first list by index, with Limit at 1 and Speed at
        // 2.
        AddTag(0, "Level", TagDataType::Byte, 4);
        AddTag(0, "Limit", TagDataType::Word, 6);
        AddTag(0, "Speed", TagDataType::Word, 2);
        AddTag(2, "Motor", TagDataType::Bit, 7);
        AddMask("start.msk", 0, 10, 0);
        // The two numbers differ on purpose: other objects name a mask by its number 5, while the
        // compiled record must carry the file number 11.
        AddMask("setup.msk", 5, 11, 0);
        AddMask("popup.msk", 6, 12, 1);
        // The types steer the error window: type 0 goes to its first list, 1 to the second and 2
        // to the third. Type 13 is the one a text display accepts.
        AddBlock("Faults", 0, 3, 0);
        AddBlock("Notes", 2, 4, 0);
        AddBlock("Events", 1, 5, 0);
        AddBlock("Faults2", 0, 8, 0);
        AddBlock("Names", 13, 9, 1);
        // Help texts are looked up by their numbers 40 and 41, but written as their positions 0
        // and 1.
        project.m_textLists[1].push_back(std::make_unique<COneText>("first", 40, 0));
        project.m_textLists[1].push_back(std::make_unique<COneText>("second", 41, 0));
    }
    void AddTag(int list, const std::string& name, int dataType, uint16_t number)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = dataType;
        tag->m_class = 0;
        tag->m_compiledIndex = number;
        // The same limits for every tag; the bargraph cases expect them as marks.
        tag->m_minimum = -100;
        tag->m_maximum = 2500;
        project.m_tagLists[static_cast<size_t>(list)].push_back(std::move(tag));
    }
    void AddMask(const std::string& name, uint16_t number, uint16_t fileNumber, int mode)
    {
        compile_fixture::AddMask(project, name, number, fileNumber, mode);
    }
    void AddBlock(const std::string& name, int type, uint16_t number, int options)
    {
        compile_fixture::AddBlock(project, name, type, number, options);
    }
    std::vector<std::string> Lines() const { return context.FullLines(); }

    test::EnglishTexts texts;
    CProjectData project;
    CCompileContext context{project};
    // Passed to the Fill functions that take a drawn object, whatever kind of record they fill.
    CDrawRect object{MaskRect{10, -20, 50, -40}, ObjectKind::Button};
};

// Expected log lines are made when the case runs, after the language library is loaded.
using LineMaker = std::function<std::string()>;

// A case without a line maker, given as nullptr, expects an empty log.
std::vector<std::string> ErrorLines(const LineMaker& line)
{
    return line ? std::vector<std::string>{ErrorLine(line())} : std::vector<std::string>{};
}

// One target mask number with the field value it must give. The line is a function and not a
// string, since the cases are built before the texts are loaded.
struct MaskChangeCase {
    const char* name;
    int target;
    uint16_t expected;
    LineMaker line;
};

class MaskChangeFieldsTest : public DynamicFieldsTest, public testing::WithParamInterface<MaskChangeCase> {};

// The second argument, 0, is the number of the mask being compiled, so target 0 means the mask
// itself and is refused. A refused target leaves 65000, the record's default.
TEST_P(MaskChangeFieldsTest, TakesTheTargetsFileNumberOrLogs)
{
    CVfMaskChange properties;
    properties.m_targetMask = GetParam().target;
    CDObjMask record;
    FillMaskChangeFields(context, 0, properties, kPlace, &record);
    EXPECT_EQ(record.m_targetMask, GetParam().expected);
    EXPECT_EQ(Lines(), ErrorLines(GetParam().line));
}

// Target 5 gives 11, the file number of setup.msk. Target 6 exists too, but its mask was added
// with mode 1, so it is refused with a message of its own that names the mask.
INSTANTIATE_TEST_SUITE_P(
    Targets, MaskChangeFieldsTest,
    testing::Values(MaskChangeCase{"OtherMaskGivesFileNumber", 5, 11, nullptr},
                    MaskChangeCase{"OwnMask", 0, 65000, [] { return FormatResString(365, {kPlace}); }},
                    MaskChangeCase{"UnlistedMask", 9, 65000, [] { return FormatResString(365, {kPlace}); }},
                    MaskChangeCase{"NoMask", -1, 65000, [] { return FormatResString(365, {kPlace}); }},
                    MaskChangeCase{"PopupMask", 6, 65000,
                                   [] { return FormatResString(815, {LoadResString(33076), kPlace, "popup.msk"}); }}),
    test::CaseName);

TEST_F(DynamicFieldsTest, ButtonTakesItsBitTagAndOptions)
{
    CVfBtn properties;
    properties.m_tag = "Motor";
    properties.m_polarity = 1;
    properties.m_setOnly = 1;
    CDObjBtn record;
    FillButtonFields(context, object, properties, &record);
    EXPECT_EQ(record.m_tag, 7);
    EXPECT_EQ(record.m_tagKind, 2);
    // Polarity sets bit 0 and set-only bit 1, together 3.
    EXPECT_EQ(record.m_options, 3);
    EXPECT_TRUE(Lines().empty());
}

// Speed exists in the project but is a word, and a button needs a bit tag. The lookup therefore
// fails like one for an unknown name, and 0xFFFF stands for no tag.
TEST_F(DynamicFieldsTest, ButtonWithAValueTagIsLoggedAndKeepsNoTag)
{
    CVfBtn properties;
    properties.m_tag = "Speed";
    CDObjBtn record;
    FillButtonFields(context, object, properties, &record);
    EXPECT_EQ(record.m_tag, 0xFFFF);
    EXPECT_EQ(record.m_options, 0);
    EXPECT_EQ(context.m_errorCount, 1);
}

// Type 0 uses one bit per position, and a byte has 8 for the 9 asked for. The error does not stop
// the filling: tag, position count and caption count come out as set.
TEST_F(DynamicFieldsTest, StepSwitchWithMorePositionsThanBitsIsLoggedAndWritten)
{
    CVfSwitch properties;
    properties.m_tag = "Level";
    properties.m_switchType = 0;
    properties.m_number = 9;
    CDObjSwitch record;
    FillSwitchFields(context, object, properties, kPlace, &record);
    EXPECT_EQ(Lines(), std::vector<std::string>{ErrorLine(FormatResString(218, {kPlace, 9, "Level", 8}))});
    EXPECT_EQ(record.m_tag, 4);
    EXPECT_EQ(record.m_value1, 9u);
    // For this type m_number is the count in m_value1, so the bit number and second value stay
    // zero.
    EXPECT_EQ(record.m_value2, 0u);
    EXPECT_EQ(record.m_bitNumber, 0);
    EXPECT_EQ(SwitchCaptionCount(properties), 9);
}

// Type 3 uses m_number as the bit number and takes its two values from the on and off masks. It
// has two captions whatever m_number is.
TEST_F(DynamicFieldsTest, ToggleSwitchWritesBitAndBothValues)
{
    CVfSwitch properties;
    properties.m_tag = "Level";
    properties.m_switchType = 3;
    properties.m_wrapAround = 1;
    properties.m_number = 12;
    properties.m_maskOn = 0x10;
    properties.m_maskOff = 0x20;
    CDObjSwitch record;
    FillSwitchFields(context, object, properties, kPlace, &record);
    EXPECT_TRUE(Lines().empty());
    // The type 3 in the low bits and 0x80 for wrap around.
    EXPECT_EQ(record.m_options, 0x83);
    EXPECT_EQ(record.m_bitNumber, 12);
    EXPECT_EQ(record.m_value1, 0x10u);
    EXPECT_EQ(record.m_value2, 0x20u);
    EXPECT_EQ(SwitchCaptionCount(properties), 2);
}

TEST_F(DynamicFieldsTest, MaskValueSwitchWritesNoOffValue)
{
    CVfSwitch properties;
    properties.m_tag = "Level";
    properties.m_switchType = 2;
    properties.m_number = 3;
    // Set so that the zero expected in m_value2 shows that this type ignores it.
    properties.m_maskOff = 0x20;
    CDObjSwitch record;
    FillSwitchFields(context, object, properties, kPlace, &record);
    EXPECT_EQ(record.m_options, 2);
    EXPECT_EQ(record.m_bitNumber, 3);
    EXPECT_EQ(record.m_value1, 1u);
    EXPECT_EQ(record.m_value2, 0u);
}

// Unlike a button, a flag display accepts a value tag such as Speed.
TEST_F(DynamicFieldsTest, FlagDisplayFindsBitsAndValuesAndCountsStates)
{
    CVfFlagDisplay properties;
    properties.m_tag = "Speed";
    // Wider than the one-byte option field; just the 1 of the low byte arrives.
    properties.m_indexMode = 0x101;
    properties.m_states = MakeStates(4);
    CDObjFDisplay record;
    FillFlagDisplayFields(context, object, properties, &record);
    EXPECT_EQ(record.m_tag, 2);
    EXPECT_EQ(record.m_options, 1);
    EXPECT_EQ(record.m_stateCount, 4);
}

TEST_F(DynamicFieldsTest, ValueEntryCarriesItsFunctionColoursAndBlinkFlags)
{
    CVfValueEntry properties;
    properties.m_tagName = "Speed";
    properties.m_displayByte = 2;
    properties.m_displayFlag = 1;
    // The low byte, 4, becomes the function; the upper byte does not reach the record.
    properties.m_inputSwitch = 0x0104;
    properties.m_states = MakeStates(3);
    for (int i = 0; i < 3; ++i) {
        // Above 255 on purpose: colours are stored as single bytes, so 0x100 to 0x102 arrive as 0
        // to 2.
        properties.m_states[static_cast<size_t>(i)]->m_foreColor = 0x100 + i;
        properties.m_states[static_cast<size_t>(i)]->m_backColor = 20 + i;
    }
    // The alignment expected in the record is that of the first state.
    properties.m_states[0]->m_align = 2;
    properties.m_states[0]->m_blinkText = 1;
    properties.m_states[1]->m_blinkBack = 1;
    properties.m_states[2]->m_blinkText = 1;
    properties.m_states[2]->m_blinkBack = 1;
    CDObjVEntry record;
    FillValueEntryFields(context, object, properties, &record);
    EXPECT_EQ(record.m_tag, 2);
    EXPECT_EQ(record.m_tagKind, context.MapTagKindCode(*project.m_tagLists[0][2]));
    // Display byte 2, with the display flag as 0x80.
    EXPECT_EQ(record.m_options, 0x82);
    EXPECT_EQ(record.m_function, 4);
    EXPECT_EQ(record.m_align, 2);
    EXPECT_EQ(record.m_foreColor0, 0);
    EXPECT_EQ(record.m_backColor0, 20);
    EXPECT_EQ(record.m_foreColor2, 2);
    EXPECT_EQ(record.m_backColor2, 22);
    // Two bits per state, text then background: state 0 text is bit 0, state 1 background bit 3,
    // state 2 both bits 4 and 5. That is 1 + 8 + 16 + 32 = 0x39.
    EXPECT_EQ(record.m_blinkFlags, 0x39);
}

// Colours, alignment and blinking come from the states, so an empty state list must leave them at
// their defaults and not be indexed.
TEST_F(DynamicFieldsTest, ValueEntryWithoutStatesKeepsItsDefaults)
{
    CVfValueEntry properties;
    properties.m_tagName = "Speed";
    CDObjVEntry record;
    FillValueEntryFields(context, object, properties, &record);
    EXPECT_EQ(record.m_align, 0);
    EXPECT_EQ(record.m_blinkFlags, 0);
    EXPECT_EQ(record.m_function, 0);
}

// Builds a bargraph whose three marks have both a constant and a tag name, so the result shows
// which source was used. The sources take two bits per mark, lower mark first: 0 is the limit of
// the bargraph's own tag, 1 the constant, 2 the named tag.
CVfBargraph Bargraph(int32_t sources)
{
    CVfBargraph properties;
    properties.m_tagName = "Speed";
    properties.m_markSources = sources;
    properties.m_markValue1 = 11;
    properties.m_markValue2 = 22;
    properties.m_markValue3 = 33;
    properties.m_markTag1 = "Limit";
    properties.m_markTag2 = "Limit";
    // Not in the project; a lookup of it would log an error, so a clean log proves that an unused
    // mark tag is not looked up.
    properties.m_markTag3 = "Nope";
    return properties;
}

TEST_F(DynamicFieldsTest, BargraphMarksFromTagLimitTagAndConstant)
{
    // Lower mark from the tag's limit, middle from a tag, upper a constant.
    CVfBargraph properties = Bargraph(0 | (2 << 2) | (1 << 4));
    properties.m_styleByte = 3;
    properties.m_positionSwitchB = 1;
    properties.m_countByte = 10;
    properties.m_inputSwitch = 0x0203;
    CDObjBar record;
    FillBargraphFields(context, object, properties, &record);
    EXPECT_EQ(record.m_tag, 2);
    EXPECT_EQ(record.m_direction, 3);
    // The switch value 1 is written as side 2.
    EXPECT_EQ(record.m_scaleSide, 2);
    EXPECT_EQ(record.m_scaleDivisions, 10);
    EXPECT_EQ(record.m_function, 3);
    // The minimum of Speed, kept as its two's complement pattern in an unsigned field.
    EXPECT_EQ(record.m_mark1, static_cast<uint32_t>(-100));
    // Limit is at index 1 and has the number 6. A mark from a tag packs the kind into the upper 16
    // bits and the number into the lower ones.
    const uint32_t kind = context.MapTagKindCode(*project.m_tagLists[0][1]);
    EXPECT_EQ(record.m_mark2, (kind << 16) | 6u);
    EXPECT_EQ(record.m_mark3, 33u);
    // 0x88 is set once the sources are not zero; a mark from a tag adds its bit, here bit 1 for
    // the middle one.
    EXPECT_EQ(record.m_markFlags, 0x8A);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DynamicFieldsTest, BargraphUpperMarkFromTheTagsMaximumAndUnknownMarkTag)
{
    // Lower mark from an unknown tag, upper from the tag's maximum.
    CVfBargraph properties = Bargraph(2);
    properties.m_markTag1 = "Nope";
    CDObjBar record;
    FillBargraphFields(context, object, properties, &record);
    // An unknown tag gives 0xFFFF with no kind above it.
    EXPECT_EQ(record.m_mark1, 0xFFFFu);
    // The middle mark with source 0 takes the minimum, as the lower one does; the upper takes the
    // maximum.
    EXPECT_EQ(record.m_mark2, static_cast<uint32_t>(-100));
    EXPECT_EQ(record.m_mark3, 2500u);
    EXPECT_EQ(record.m_markFlags, 0x89);
    EXPECT_EQ(context.m_errorCount, 1);
}

// Without a known tag of its own the bargraph skips the marks: the lower one stays 0 although its
// source is the constant 11. The flags depend on the sources alone and are set all the same.
TEST_F(DynamicFieldsTest, BargraphWithoutMarksOrTagLeavesTheMarks)
{
    CVfBargraph properties = Bargraph(0);
    properties.m_tagName = "Nope";
    properties.m_markSources = 1;
    CDObjBar record;
    FillBargraphFields(context, object, properties, &record);
    EXPECT_EQ(record.m_mark1, 0u);
    EXPECT_EQ(record.m_markFlags, 0x88);
    properties.m_markSources = 0;
    // A fresh record, since the first already carries 0x88.
    CDObjBar plain;
    FillBargraphFields(context, object, properties, &plain);
    EXPECT_EQ(plain.m_markFlags, 0);
}

// The names are mixed on purpose. Blocks are sorted by type and keep their order within a list, so
// Faults and Faults2 give 3 and 8. The unknown name is logged and skipped, and the ones after it
// are still handled.
TEST_F(DynamicFieldsTest, ErrorWindowSortsItsBlocksIntoTheThreeLists)
{
    CVfErrWindow properties;
    properties.m_blockNames = {"Faults", "Notes", "Missing", "Faults2", "Events"};
    CDObjErrorWnd record;
    FillErrorWindowFields(context, properties, kPlace, &record);
    EXPECT_EQ(record.m_list1, (std::vector<uint16_t>{3, 8}));
    EXPECT_EQ(record.m_list2, (std::vector<uint16_t>{5}));
    EXPECT_EQ(record.m_list3, (std::vector<uint16_t>{4}));
    EXPECT_EQ(record.m_options, 0x17);
    EXPECT_EQ(Lines(), std::vector<std::string>{ErrorLine(FormatResString(904, {kPlace, "Missing"}))});
}

TEST_F(DynamicFieldsTest, ErrorWindowWithoutBlocksIsLogged)
{
    CVfErrWindow properties;
    properties.m_columnSwitch1 = 0;
    properties.m_columnSwitch3 = 0;
    CDObjErrorWnd record;
    FillErrorWindowFields(context, properties, kPlace, &record);
    // Bits 1 and 2 remain; bits 0 and 4 of the case above are clear.
    EXPECT_EQ(record.m_options, 6);
    EXPECT_EQ(Lines(), std::vector<std::string>{ErrorLine(LoadResString(741))});
}

// One block name with the number and flags it must give. An empty line maker also tells the case
// that the block is found.
struct TextBlockCase {
    const char* name;
    std::string block;
    uint16_t number;
    uint8_t flags;
    LineMaker line;
};

class TextDisplayFieldsTest : public DynamicFieldsTest, public testing::WithParamInterface<TextBlockCase> {};

TEST_P(TextDisplayFieldsTest, FindsTheTextBlockOrLogs)
{
    CVfTextDisplay properties;
    properties.m_dataBlockName = GetParam().block;
    // The option field takes the low byte, 5, whether or not the block is found.
    properties.m_inputSwitch = 0x0105;
    CDObjPlcText record;
    FillTextDisplayFields(context, properties, kPlace, &record);
    EXPECT_EQ(record.m_blockNumber, GetParam().number);
    EXPECT_EQ(record.m_blockFlags, GetParam().flags);
    EXPECT_EQ(record.m_options, 5);
    const bool found = !GetParam().line;
    EXPECT_EQ(Lines(), ErrorLines(GetParam().line));
    // The context collects the names of the blocks this mask uses; a name that failed must not get
    // in.
    EXPECT_EQ(context.m_maskBlockNames,
              found ? std::vector<std::string>{GetParam().block} : std::vector<std::string>{});
}

// Names has the right type 13 and gives its number 9 and its options 1. Faults exists but has type
// 0, so it is reported with the same message 190 as an unknown name.
INSTANTIATE_TEST_SUITE_P(
    Blocks, TextDisplayFieldsTest,
    testing::Values(TextBlockCase{"TextBlock", "Names", 9, 1, nullptr},
                    TextBlockCase{"NoBlockNamed", "", 0xFFFF, 0, [] { return FormatResString(219, {kPlace}); }},
                    TextBlockCase{"UnknownBlock", "Other", 0xFFFF, 0,
                                  [] { return FormatResString(190, {kPlace, "Other"}); }},
                    TextBlockCase{"BlockOfAnotherType", "Faults", 0xFFFF, 0,
                                  [] { return FormatResString(190, {kPlace, "Faults"}); }}),
    test::CaseName);

// One help text number, the list position it must become and whether the warning appears.
struct HelpCase {
    const char* name;
    int text;
    uint16_t position;
    bool warned;
};

// Position 0 also means none, so it draws warning 843 for the first text and for an unknown number
// alike. The warning is not an error and the record is still filled.
class HelpButtonFieldsTest : public DynamicFieldsTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpButtonFieldsTest, TakesTheHelpTextsPosition)
{
    CVfHelpBtn properties;
    properties.m_helpText = GetParam().text;
    CDObjHelpBtn record;
    FillHelpButtonFields(context, properties, kPlace, &record);
    EXPECT_EQ(record.m_helpText, GetParam().position);
    const std::vector<std::string> lines = GetParam().warned
                                               ? std::vector<std::string>{WarningLine(FormatResString(843, {kPlace}))}
                                               : std::vector<std::string>{};
    EXPECT_EQ(Lines(), lines);
}

// The first help text sits at position 0, which the record cannot tell from none.
INSTANTIATE_TEST_SUITE_P(Texts, HelpButtonFieldsTest,
                         testing::Values(HelpCase{"SecondText", 41, 1, false}, HelpCase{"FirstTextWarns", 40, 0, true},
                                         HelpCase{"MissingText", 99, 0, true}),
                         test::CaseName);

}  // namespace
