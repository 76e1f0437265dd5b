#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/app/PictureImport.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/compiler/CompilerFixture.h"
#include "designer/compiler/DObjRecipe.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/compiler/OneRcpDef.h"
#include "designer/compiler/RecipeObjectCompile.h"
#include "designer/editor/DrawRect.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/VfRecipe.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"
#include "support/CompileTestSupport.h"

namespace {

using Bytes = std::vector<uint8_t>;
using test::PrintTo;

TEST(DObjRecipeTest, WritesGoldenBytes)
{
    CDObjRecipe record;
    record.m_header.m_length = 23;
    record.m_header.m_prevLength = 0x0102;
    record.m_header.m_rect = {10, 20, 300, 40};
    record.m_header.m_frameStyle = 3;
    record.m_header.m_inputMode = 1;
    record.m_header.m_objectIndex = 7;
    record.m_defIndex = 0x0203;
    record.m_text.m_textIndex = 0x0405;
    record.m_text.m_fontIndex = 6;
    record.m_text.m_fontAttrA = 0x11;
    record.m_text.m_fontAttrB = 0x12;
    record.m_text.m_foreColor = 0x21;
    record.m_text.m_backColor = 0x22;
    record.m_text.m_align = 2;
    record.m_text.m_flags = 0x05;
    record.m_color1 = 0x31;
    record.m_color2 = 0x32;
    record.m_mode = 1;
    record.m_enable = 0x05;
    const Bytes expected = {
        0x17, 0x00,              // 0  m_length 23 words
        0x02, 0x01,              // 2  m_prevLength
        0xF0, 0x03,              // 4  m_type 1008
        0x0A, 0x00, 0x14, 0x00,  // 6  m_rect left 10, top 20
        0x2C, 0x01, 0x28, 0x00,  //    right 300, bottom 40
        0x03,                    // 14 m_frameStyle
        0x01,                    // 15 m_inputMode
        0x00,                    // 16 m_displayMode
        0x00,                    // 17 m_condFlags
        0xFF, 0xFF,              // 18 m_disableTag none
        0xFF, 0xFF,              // 20 m_hideTag none
        0x00, 0x00,              // 22 kinds
        0x00, 0x00,              // 24 disable colour and mode
        0x07, 0x00,              // 26 m_objectIndex
        0x03, 0x02,              // 28 m_defIndex
        0x05, 0x04,              // 30 m_text: text position
        0x06, 0x11, 0x12,        // 32 font index and attribute bytes
        0x21, 0x22,              // 35 colours
        0x02, 0x05, 0x00,        // 37 alignment, flags, spare
        0x31, 0x32,              // 40 m_color1, m_color2
        0x01,                    // 42 m_mode
        0x05,                    // 43 m_enable
        0x00, 0x00,              // 44 reserved
    };
    platform::Archive archive;
    record.Serialize(archive);
    EXPECT_EQ(archive.Bytes(), expected);
    EXPECT_EQ(expected.size(), 2u * CCompTypeSizes().Get(20));
}

TEST(DObjRecipeTest, ConstructorValues)
{
    const CDObjRecipe record;
    EXPECT_EQ(record.m_header.m_type, 1008);
    EXPECT_EQ(record.m_defIndex, 0);
    EXPECT_EQ(record.m_mode, 0);
    EXPECT_EQ(record.m_enable, 7);
    EXPECT_EQ(record.m_color1, record.m_color2);
}

// A project with value tags Index (byte, unsigned) and Speed (word), masks 20 and 21
// (file numbers 3 and 4), text blocks RcpText (option bit 0, message 6) and Other
// (message 9), a byte block Bytes, the seven recipe functions of the catalogue named
// after their numbers, and a panel of system kind 0 unless a case says otherwise.
class RecipeObjectFixture : public test::CompilerFixture {
protected:
    RecipeObjectFixture()
    {
        appl = dir.Path() / "out" / "appl";
        std::filesystem::create_directories(appl);
        app.m_strOutputDir = appl.string() + "/";
        test::AddCompiledTag(project, 0, "Index", TagDataType::Byte, 0, 5);
        project.m_tagLists[0].back()->m_format = 1;
        test::AddCompiledTag(project, 0, "Speed", TagDataType::Word, 0, 8);
        compile_fixture::AddMask(project, "m20.msk", 20, 3);
        compile_fixture::AddMask(project, "m21.msk", 21, 4);
        compile_fixture::AddBlock(project, "Bytes", 3, 2, 0);
        compile_fixture::AddBlock(project, "Other", 13, 9, 0);
        compile_fixture::AddBlock(project, "RcpText", 13, 6, 1);
        for (int number : {1, 2, 4, 5, 6, 15, 19}) {
            auto function = std::make_unique<COneFunc>();
            function->m_category = 8;
            function->m_number = static_cast<uint8_t>(number);
            function->m_name = "Fn" + std::to_string(number);
            app.Funcs().m_functions.push_back(std::move(function));
        }
        SetSystemKind(0);
        app.SetCurrentPanelCache(&panel);
    }

    void SetSystemKind(uint32_t kind) { panel.m_features = (panel.m_features & ~3u) | kind; }

    // A recipe object of that name over Speed, 10 records, in recipe mode 1 without
    // functions; its state shows text 10 in font slot 0.
    std::unique_ptr<CDrawRect> MakeRecipe(const std::string& name)
    {
        auto object = std::make_unique<CDrawRect>(MaskRect{10, -20, 110, -60}, ObjectKind::Recipe);
        CVfRecipe& recipe = Recipe(*object);
        recipe.m_recipeName = name;
        recipe.m_tagNames = {"Speed"};
        recipe.m_recordCount = 10;
        if (recipe.m_states.empty())
            recipe.m_states.push_back(std::make_unique<CStateVfObject>(10));
        CStateVfObject& state = *recipe.m_states.front();
        state.m_value = 10;
        state.m_font = 0;
        state.m_fontSize = 12;
        return object;
    }

    static CVfRecipe& Recipe(CDrawRect& object) { return *object.PropertiesAs<CVfRecipe>(); }

    // Compiles the object as the next one of the current mask.
    Bytes Compile(CDrawRect& object)
    {
        platform::Archive archive;
        CompileRecipeObj(context, archive, object, Position(object), &previousLength, &usedNames, objectIndex++);
        return archive.Bytes();
    }

    // The walk of the next mask.
    void NextMask() { usedNames.clear(); }

    static std::string Position(const CDrawRect& object) { return ObjectPositionText(object); }
    std::vector<std::string> Problems() const { return compile_fixture::ProblemLines(context.SummaryLines()); }
    static uint16_t DefIndex(const Bytes& bytes) { return static_cast<uint16_t>(bytes.at(28) | (bytes.at(29) << 8)); }

    std::filesystem::path appl;
    COnePanel panel;
    uint16_t previousLength = 0;
    uint16_t objectIndex = 0;
    std::vector<std::string> usedNames;
};

TEST_F(RecipeObjectFixture, CompilesTheRecordByHand)
{
    auto object = MakeRecipe("Dough");
    CVfRecipe& recipe = Recipe(*object);
    recipe.m_headStyle = 3;
    recipe.m_color1 = 0x112;
    recipe.m_color2 = 0x34;
    recipe.m_extension.m_mode = 0x21;
    recipe.m_extension.m_functionSwitches = 0x105;
    recipe.m_disable.m_color = 0xC8;
    recipe.m_disable.m_mode = 5;
    CStateVfObject& state = *recipe.m_states.front();
    state.m_value = 20;
    state.m_font = 1;
    state.m_foreColor = 3;
    state.m_backColor = 9;
    state.m_align = 2;
    previousLength = 7;
    objectIndex = 4;
    const Bytes expected = {
        0x17, 0x00,              // 0  m_length: entry 20 of the type sizes, 23 words
        0x07, 0x00,              // 2  m_prevLength
        0xF0, 0x03,              // 4  m_type 1008
        0x0A, 0x00, 0x14, 0x00,  // 6  m_rect (10, 20,
        0x6E, 0x00, 0x3C, 0x00,  //    110, 60)
        0x03,                    // 14 m_frameStyle
        0x00,                    // 15 no touch: mode 1 refuses the disable condition
        0x00,                    // 16 display mode 0
        0x00,                    // 17 no condition
        0xFF, 0xFF, 0xFF, 0xFF,  // 18 no disable or visibility tag
        0x00, 0x00,              // 22 their kinds
        0xC8, 0x05,              // 24 disable colour and mode
        0x04, 0x00,              // 26 object index
        0x00, 0x00,              // 28 the first definition
        0x01, 0x00,              // 30 text 20 at position 1
        0x01, 0x03, 0x04,        // 32 font entry 1, attribute bytes of font 6
        0x03, 0x09,              // 35 colours
        0x02, 0x00, 0x00,        // 37 right-aligned, no flags, spare
        0x12, 0x34,              // 40 low bytes of the group colours
        0x21,                    // 42 low byte of the mode word
        0x05,                    // 43 low byte of the enable bits
        0x00, 0x00,              // 44 reserved
    };
    EXPECT_EQ(Compile(*object), expected);
    EXPECT_EQ(previousLength, 23);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(RecipeObjectFixture, ModeZeroTakesTheTouchModeAndClearsTheFunctions)
{
    auto object = MakeRecipe("Dough");
    CVfRecipe& recipe = Recipe(*object);
    recipe.m_extension.m_mode = 0;
    recipe.m_extension.m_option = 0x7F;
    const Bytes bytes = Compile(*object);
    EXPECT_EQ(bytes.at(15), 1);  // touch, as the recipe kind takes it
    EXPECT_EQ(recipe.m_extension.m_option, 0);
    ASSERT_EQ(context.m_recipeDefs.size(), 1u);
    const COneRcpDef& def = *context.m_recipeDefs[0];
    EXPECT_EQ(def.m_flags, 0x00);
    EXPECT_EQ(def.m_functionFlags, 0);
    for (uint16_t mask : def.m_targetMasks)
        EXPECT_EQ(mask, 65000);
}

TEST_F(RecipeObjectFixture, NewDefinitionTakesTheFirstObjectsValues)
{
    auto object = MakeRecipe("Dough");
    CVfRecipe& recipe = Recipe(*object);
    recipe.m_tagNames = {"Speed", "", "Index", "Speed"};
    recipe.m_memorySlot = 3;
    recipe.m_recordTag = "Index";
    recipe.m_dataBlockName = "RcpText";
    recipe.m_extension.m_option = 0x21;
    recipe.m_extension.m_masks = {20, 65000, 21, 65000, 65000, 65000, 65000};
    Compile(*object);
    ASSERT_EQ(context.m_recipeDefs.size(), 1u);
    const COneRcpDef& def = *context.m_recipeDefs[0];
    EXPECT_EQ(def.m_name, "Dough");
    EXPECT_EQ(def.m_number, 3);
    EXPECT_EQ(def.m_indexTag, 5);
    EXPECT_EQ(def.m_indexKind, 5);  // byte value tag of class 0
    EXPECT_EQ(def.m_flags, 0x11);   // mode 1, the block's option bit
    EXPECT_EQ(def.m_blockMessage, 6);
    // Function 0 (bit 0x01) takes mask entry 0, function 5 (bit 0x20) entry 2.
    EXPECT_EQ(def.m_functionFlags, 0x21);
    const std::array<uint16_t, 7> masks = {3, 65000, 65000, 65000, 65000, 4, 65000};
    EXPECT_EQ(def.m_targetMasks, masks);
    EXPECT_EQ(def.m_tagNames, (std::vector<std::string>{"Speed", "Index"}));
    EXPECT_TRUE(def.m_valid);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(RecipeObjectFixture, ObjectsOfOneNameOnTwoMasksShareTheDefinition)
{
    auto first = MakeRecipe("Rcp1");
    auto second = MakeRecipe("RCP1");
    Recipe(*second).m_tagNames = {"Index"};
    auto other = MakeRecipe("Mix");
    EXPECT_EQ(DefIndex(Compile(*first)), 0);
    EXPECT_EQ(DefIndex(Compile(*other)), 1);
    NextMask();
    EXPECT_EQ(DefIndex(Compile(*second)), 0);
    ASSERT_EQ(context.m_recipeDefs.size(), 2u);
    // The first object's tag list stays; the second one differs only in its column,
    // which the reference file compares.
    EXPECT_EQ(context.m_recipeDefs[0]->m_tagNames, std::vector<std::string>{"Speed"});
    EXPECT_EQ(Problems(), std::vector<std::string>{compile_fixture::ErrorLine(
                              FormatResString(716, {"RCP1", "RCP1", LoadResString(722)}))});
    EXPECT_FALSE(context.m_recipeDefs[0]->m_valid);
    EXPECT_TRUE(context.m_recipeDefs[1]->m_valid);
}

TEST_F(RecipeObjectFixture, FirstObjectWritesTheReferenceFileAndLaterOnesCompare)
{
    auto first = MakeRecipe("Dough");
    auto second = MakeRecipe("Dough");
    Compile(*first);
    const std::filesystem::path ref = appl / "dough.ref";
    ASSERT_TRUE(std::filesystem::exists(ref));
    EXPECT_EQ(std::filesystem::file_size(ref), 48u + 22u);
    std::filesystem::remove(ref);
    NextMask();
    Compile(*second);
    // A later object only reads the file.
    EXPECT_FALSE(std::filesystem::exists(ref));
    EXPECT_TRUE(Problems().empty());
    EXPECT_TRUE(context.m_recipeDefs[0]->m_valid);
}

TEST_F(RecipeObjectFixture, WithoutOutputTreeNoReferenceFileIsWritten)
{
    app.m_strOutputDir.clear();
    auto object = MakeRecipe("Dough");
    Compile(*object);
    EXPECT_TRUE(std::filesystem::is_empty(appl));
    EXPECT_FALSE(std::filesystem::exists("dough.ref"));
    ASSERT_EQ(context.m_recipeDefs.size(), 1u);
}

TEST_F(RecipeObjectFixture, WithoutLevelsASecondObjectComparesTheFirstGroupAsStored)
{
    auto first = MakeRecipe("Dough");
    auto second = MakeRecipe("Dough");
    Recipe(*first).m_optionC = 2;
    Recipe(*second).m_optionC = 2;
    Compile(*first);
    NextMask();
    Compile(*second);
    EXPECT_TRUE(Problems().empty());
    EXPECT_TRUE(context.m_recipeDefs[0]->m_valid);
}

TEST_F(RecipeObjectFixture, NameThatCannotNameAFileIsRefusedAndBoundedInItsField)
{
    auto object = MakeRecipe("a/../b");
    Compile(*object);
    EXPECT_EQ(Problems(),
              std::vector<std::string>{compile_fixture::ErrorLine(FormatResString(44250, {"a/../b"}))});
    ASSERT_EQ(context.m_recipeDefs.size(), 1u);
    EXPECT_FALSE(context.m_recipeDefs[0]->m_valid);
    EXPECT_TRUE(std::filesystem::is_empty(appl));
}

TEST_F(RecipeObjectFixture, ObjectWithoutNameAddsNoDefinitionButIsCheckedForMemory)
{
    SetSystemKind(1);
    auto object = MakeRecipe("");
    Recipe(*object).m_recordCount = 1000;
    Recipe(*object).m_tagNames.assign(110, "");
    const Bytes bytes = Compile(*object);
    EXPECT_EQ(DefIndex(bytes), 0xFFFF);
    EXPECT_TRUE(context.m_recipeDefs.empty());
    EXPECT_TRUE(usedNames.empty());
    EXPECT_TRUE(std::filesystem::is_empty(appl));
    const std::string position = Position(*object);
    EXPECT_EQ(Problems(), (std::vector<std::string>{compile_fixture::ErrorLine(FormatResString(1627, {position})),
                                                    compile_fixture::ErrorLine(FormatResString(465, {"", 2048000}))}));
}

TEST_F(RecipeObjectFixture, TheThirtyThirdRecipeIsOneTooMany)
{
    for (int i = 0; i < 33; ++i) {
        auto object = MakeRecipe("R" + std::to_string(i));
        Compile(*object);
    }
    ASSERT_EQ(context.m_recipeDefs.size(), 33u);
    EXPECT_EQ(Problems(), std::vector<std::string>{compile_fixture::ErrorLine(FormatResString(737, {33, 32}))});
    EXPECT_TRUE(context.m_recipeDefs[31]->m_valid);
    EXPECT_FALSE(context.m_recipeDefs[32]->m_valid);
}

// The memory a recipe takes: (records + 1) x (19 x tags + 37) - 2 bytes.
struct MemoryCase {
    const char* name;
    int records;
    size_t tags;
    uint32_t systemKind;
    bool reported;
};

class RecipeMemoryTest : public RecipeObjectFixture, public testing::WithParamInterface<MemoryCase> {};

TEST_P(RecipeMemoryTest, IsCheckedAgainstThePanelsLimit)
{
    const MemoryCase& c = GetParam();
    SetSystemKind(c.systemKind);
    auto object = MakeRecipe("Big");
    Recipe(*object).m_recordCount = c.records;
    Recipe(*object).m_tagNames.assign(c.tags, "");
    Compile(*object);
    const int limit = c.systemKind == 1 ? 2048000 : 5120000;
    std::vector<std::string> expected;
    if (c.reported)
        expected.push_back(compile_fixture::ErrorLine(FormatResString(465, {"Big", limit})));
    EXPECT_EQ(Problems(), expected);
    // The memory does not decide the recipe's data file.
    EXPECT_TRUE(context.m_recipeDefs.at(0)->m_valid);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RecipeMemoryTest,
    testing::Values(MemoryCase{"HundredTagsFitTheSmallPanel", 1000, 100, 1, false},  // 1938935 bytes
                    MemoryCase{"HundredTenTagsFitTheLargePanel", 1000, 110, 0, false},
                    MemoryCase{"HundredTenTagsOverflowTheSmallPanel", 1000, 110, 1, true},  // 2129125 bytes
                    MemoryCase{"TwoBytesBelowTheLimit", 3999, 25, 1, false},             // 2047998 bytes
                    MemoryCase{"TwoBytesAboveTheLimit", 10835, 8, 1, true},              // 2048002 bytes
                    // 2^31 x 56 - 2 bytes: in 32 bits it would wrap to -2 and pass.
                    MemoryCase{"HugeRecordCountDoesNotWrap", 2147483647, 1, 0, true}),
    test::CaseName);

// A broken recipe object, or a second object of one name that differs from the first:
// the error lines, and whether the definition stays valid.
struct BrokenCase {
    const char* name;
    std::function<void(CVfRecipe&)> first;
    std::function<void(CVfRecipe&)> second;  // null: one object only
    bool sameMask;
    std::function<std::vector<std::string>(const std::string& position)> lines;
};

std::vector<std::string> Errors(std::initializer_list<std::string> texts)
{
    std::vector<std::string> lines;
    for (const std::string& text : texts)
        lines.push_back(compile_fixture::ErrorLine(text));
    return lines;
}

std::string Differs(const std::string& name, const std::string& what)
{
    return FormatResString(716, {name, name, what});
}

class BrokenRecipeTest : public RecipeObjectFixture, public testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRecipeTest, LogsItsErrorAndInvalidatesTheDefinition)
{
    const BrokenCase& c = GetParam();
    auto first = MakeRecipe("Dough");
    c.first(Recipe(*first));
    Compile(*first);
    std::unique_ptr<CDrawRect> second;
    if (c.second) {
        second = MakeRecipe("Dough");
        c.second(Recipe(*second));
        if (!c.sameMask)
            NextMask();
        Compile(*second);
    }
    const std::vector<std::string> expected = c.lines(Position(*first));
    EXPECT_EQ(Problems(), expected);
    ASSERT_FALSE(context.m_recipeDefs.empty());
    EXPECT_EQ(context.m_recipeDefs.back()->m_valid, expected.empty());
}

const auto kNothing = [](CVfRecipe&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRecipeTest,
    testing::Values(
        BrokenCase{"SecondObjectThatAgrees",
                   [](CVfRecipe& r) {
                       r.m_memorySlot = 3;
                       r.m_recordTag = "Index";
                       r.m_dataBlockName = "RcpText";
                   },
                   [](CVfRecipe& r) {
                       r.m_memorySlot = 3;
                       r.m_recordTag = "Index";
                       r.m_dataBlockName = "RcpText";
                   },
                   false, [](const std::string&) { return std::vector<std::string>{}; }},
        BrokenCase{"NameLongerThanEight", [](CVfRecipe& r) { r.m_recipeName = "DoughMixer"; }, nullptr, false,
                   [](const std::string& p) { return Errors({FormatResString(784, {p, "DoughMixer"})}); }},
        BrokenCase{"SameNameTwiceOnOneMask", kNothing, [](CVfRecipe& r) { r.m_recipeName = "DOUGH"; }, true,
                   [](const std::string&) { return Errors({FormatResString(759, {"DOUGH"})}); }},
        BrokenCase{"FixedNumberWhereTheFirstHadNone", kNothing, [](CVfRecipe& r) { r.m_memorySlot = 3; }, false,
                   [](const std::string&) { return Errors({Differs("Dough", LoadResString(717))}); }},
        BrokenCase{"NumberOutOfRangeIsNone", [](CVfRecipe& r) { r.m_memorySlot = 16; },
                   [](CVfRecipe& r) { r.m_memorySlot = -1; }, false,
                   [](const std::string&) { return std::vector<std::string>{}; }},
        BrokenCase{"OtherIndexTag", [](CVfRecipe& r) { r.m_recordTag = "Index"; },
                   [](CVfRecipe& r) { r.m_recordTag = "Speed"; }, false,
                   [](const std::string&) {
                       return Errors({Differs("Dough", FormatResString(718, {"Speed"}))});
                   }},
        BrokenCase{"IndexTagUnknown", [](CVfRecipe& r) { r.m_recordTag = "Nope"; }, nullptr, false,
                   [](const std::string& p) {
                       return Errors({FormatResString(33003, {GetObjectTypeText(ObjectKind::Recipe), p, "Nope"})});
                   }},
        BrokenCase{"RecordsAboveTheUnsignedByteIndex",
                   [](CVfRecipe& r) {
                       r.m_recordTag = "Index";
                       r.m_recordCount = 300;
                   },
                   nullptr, false,
                   [](const std::string&) { return Errors({FormatResString(453, {"Dough", 300, "Index"})}); }},
        BrokenCase{"RecordsWithinTheUnsignedByteIndex",
                   [](CVfRecipe& r) {
                       r.m_recordTag = "Index";
                       r.m_recordCount = 255;
                   },
                   nullptr, false, [](const std::string&) { return std::vector<std::string>{}; }},
        BrokenCase{"OtherDataBlock", [](CVfRecipe& r) { r.m_dataBlockName = "RcpText"; },
                   [](CVfRecipe& r) { r.m_dataBlockName = "Other"; }, false,
                   [](const std::string&) {
                       return Errors({Differs("Dough", FormatResString(488, {"Other"}))});
                   }},
        BrokenCase{"DataBlockUnknown", [](CVfRecipe& r) { r.m_dataBlockName = "Nope"; }, nullptr, false,
                   [](const std::string& p) { return Errors({FormatResString(742, {"Nope", p})}); }},
        BrokenCase{"DataBlockOfAnotherType", [](CVfRecipe& r) { r.m_dataBlockName = "Bytes"; }, nullptr, false,
                   [](const std::string& p) { return Errors({FormatResString(742, {"Bytes", p})}); }},
        BrokenCase{"OtherRecipeMode", kNothing, [](CVfRecipe& r) { r.m_extension.m_mode = 0; }, false,
                   [](const std::string&) { return Errors({Differs("Dough", LoadResString(855))}); }},
        BrokenCase{"OtherFunctions", kNothing,
                   [](CVfRecipe& r) {
                       r.m_extension.m_option = 0x01;
                       r.m_extension.m_masks[0] = 20;
                   },
                   false, [](const std::string&) { return Errors({Differs("Dough", LoadResString(778))}); }},
        BrokenCase{"ModeAndFunctionsBothDiffer",
                   [](CVfRecipe& r) {
                       r.m_extension.m_option = 0x02;
                       r.m_extension.m_masks[1] = 21;
                   },
                   [](CVfRecipe& r) { r.m_extension.m_mode = 0; }, false,
                   [](const std::string&) {
                       return Errors({Differs("Dough", LoadResString(855)), Differs("Dough", LoadResString(778))});
                   }},
        BrokenCase{"FunctionTargetMaskNotListed",
                   [](CVfRecipe& r) {
                       r.m_extension.m_option = 0x20;
                       r.m_extension.m_masks[2] = 99;
                   },
                   nullptr, false, [](const std::string& p) { return Errors({FormatResString(758, {p, "Fn15"})}); }},
        BrokenCase{"OtherRecordCountInTheReferenceFile", kNothing, [](CVfRecipe& r) { r.m_recordCount = 11; }, false,
                   [](const std::string&) { return Errors({Differs("Dough", LoadResString(719))}); }},
        BrokenCase{"RecipeWithoutTags", [](CVfRecipe& r) { r.m_tagNames.clear(); }, nullptr, false,
                   [](const std::string&) { return Errors({FormatResString(511, {"Dough"})}); }}),
    test::CaseName);

TEST_F(RecipeObjectFixture, UnlistedTargetMaskKeepsItsWordOfTheDefinition)
{
    auto object = MakeRecipe("Dough");
    Recipe(*object).m_extension.m_option = 0x20;
    Recipe(*object).m_extension.m_masks[2] = 99;
    Compile(*object);
    EXPECT_EQ(context.m_recipeDefs[0]->m_targetMasks[5], 65000);
    EXPECT_EQ(context.m_recipeDefs[0]->m_functionFlags, 0);
}

TEST_F(RecipeObjectFixture, RecordsAboveTheSignedByteIndex)
{
    project.m_tagLists[0][0]->m_format = TagFormat::SignedDecimal;
    auto object = MakeRecipe("Dough");
    Recipe(*object).m_recordTag = "Index";
    Recipe(*object).m_recordCount = 200;
    Compile(*object);
    EXPECT_EQ(Problems(), Errors({FormatResString(453, {"Dough", 200, "Index"})}));
}

}  // namespace
