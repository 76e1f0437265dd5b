/*
 * Runs CompileFunctionParam over the parameter kinds and checks the bytes it stores, the kind byte
 * beside them and the log line it writes. The fixture fills a project and a context with a few
 * tags, masks, curve blocks, password levels and recipes, and a case names one of them, or
 * something that is not there, by its text. Separate tests cover the recipe search across masks,
 * the tag class check and the number reader that such texts depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjFctKey.h"
#include "designer/compiler/FunctionKeyParams.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/ProjectData.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

const std::string kPlace = "(10, 20)";

// Expected log lines are made when the case runs, after the language library is loaded.
using LineMaker = std::function<std::string()>;

// A text compiled as one kind of parameter, with the result it must leave in an otherwise empty
// record.
struct ParamCase {
    const char* name;
    int kind;
    std::string text;
    std::vector<uint8_t> field;  // the field's first bytes; the rest is 0
    // This differs from the kind asked for in two situations: an empty text leaves 0xFF, and kind
    // 10, a password level, is stored as kind 0 because its text is kept as text.
    uint8_t kindByte;
    LineMaker line;  // the error line's text, null for none
    int lineKind = CCompileContext::kError;
};

// Serves the messages that quote the offending text as their third argument. The warning for an
// empty text has nothing to quote and is built in its own case.
std::string Line(unsigned id, const std::string& text)
{
    // text numbers: passed in
    return FormatResString(id, {"Fn", kPlace, text});
}

// Free text is cut after 24 bytes: of the 30 characters in kLong the letters A to X remain.
std::string Text24(const std::string& text)
{
    return text.substr(0, 24);
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The project side of the cases. Texts refer to entries by name or mask number, while the record
// receives another number: a tag's compiled index, a mask's file number, a curve block's number or
// a recipe's position in the list.
class FunctionParamTest : public testing::TestWithParam<ParamCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(texts.Loaded());
        AddTag("Other", 1, 9);
        AddTag("Speed", 0, 3);
        // Mode 1 makes mask 6 a popup mask and mode 2 makes mask 7 an overlay mask. Kinds 3 and 4
        // each accept one of the two modes, so either mask serves as the wrong one for the other
        // kind.
        AddMask(6, 12, 1);
        AddMask(7, 13, 2);
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = "Trend";
        block->m_number = 2;
        project.m_graphBlocks.push_back(std::move(block));
        for (int i = 0; i < 2; ++i)
            project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>());
        // A recipe compiles to its position in this list, so "Dough" gives 1; changing the order
        // changes the expected bytes.
        context.m_recipeDefs.push_back(std::make_unique<COneRcpDef>());
        context.m_recipeDefs.back()->m_name = "Bread";
        context.m_recipeDefs.push_back(std::make_unique<COneRcpDef>());
        context.m_recipeDefs.back()->m_name = "Dough";
        function.m_name = "Fn";
        // Bit 0 accepts tags of class 0, so "Speed" passes and "Other", of class 1, is refused.
        function.m_tagSelection = 0x01;
    }
    void AddTag(const std::string& name, int tagClass, uint16_t number)
    {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = name;
        tag->m_dataType = TagDataType::Word;
        tag->m_class = tagClass;
        tag->m_compiledIndex = number;
        project.m_tagLists[0].push_back(std::move(tag));
    }
    void AddMask(uint16_t number, uint16_t fileNumber, int mode)
    {
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = "m" + std::to_string(number) + ".msk";
        mask->m_maskNumber = number;
        // The record takes this number and not the mask number in the text: the text " 6" compiles
        // to 12.
        mask->m_maskId = fileNumber;
        mask->m_mode = mode;
        project.m_masks.push_back(std::move(mask));
    }

    test::EnglishTexts texts;
    CProjectData project;
    CCompileContext context{project};
    COneFunc function;
    CDrawRect object{MaskRect{10, -20, 50, -40}, ObjectKind::FunctionKey};
};

TEST_P(FunctionParamTest, CompilesTheTextByItsKind)
{
    const ParamCase& c = GetParam();
    // The second parameter is the one under test, which lets the check further down show that the
    // first stays unset.
    function.m_param2Kind = c.kind;
    CDObjFctKey record;
    // The result is 1 in the failing cases too; an error shows in the log and not in the return
    // value.
    EXPECT_EQ(CompileFunctionParam(nullptr, function, 0x0301, 2, c.text, kPlace, context, &record, object), 1);
    // The expected bytes are padded with zeros to the full field, so a stray byte behind the value
    // fails the comparison.
    std::array<uint8_t, CDObjFctKey::kParameterBytes> field{};
    std::copy(c.field.begin(), c.field.end(), field.begin());
    EXPECT_EQ(record.m_param2, field);
    EXPECT_EQ(record.m_param2Kind, c.kindByte);
    EXPECT_EQ(record.m_param1Kind, CDObjFctKey::kNoParameter);
    std::vector<std::string> lines;
    if (c.line) {
        const std::string prefix = LoadResString(c.lineKind == CCompileContext::kError ? 372 : 373);
        lines.push_back("\t--> " + prefix + c.line());
    }
    EXPECT_EQ(context.FullLines(), lines);
}

const std::string kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";

// A mask that is not found stores 0xFDE8, which is 65000, as its file number, while an unknown
// tag, recipe or curve block leaves the field zero. A number out of range is logged and stored all
// the same: 150 percent stays 150, and -1 becomes 0xFFFF, the same bytes as the valid 65535. Text
// without leading digits stores nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FunctionParamTest,
    testing::Values(
        ParamCase{"EmptyTextWarnsAndKeepsNoKind", 0, "", {}, 0xFF,
                  [] { return FormatResString(489, {"Fn", kPlace}); }, CCompileContext::kWarning},
        ParamCase{"FreeTextCutTo24", 0, kLong, Bytes(Text24(kLong)), 0, nullptr},
        ParamCase{"ShortFreeText", 0, "Hi", {'H', 'i'}, 0, nullptr},
        ParamCase{"TagOfAcceptedClass", 1, "Speed", {3, 0, 7}, 1, nullptr},
        ParamCase{"TagOfRefusedClass", 1, "Other", {}, 1, [] { return Line(756, "Other"); }},
        ParamCase{"UnknownTag", 1, "Nope", {}, 1, [] { return Line(756, "Nope"); }},
        ParamCase{"RecipeIgnoringCase", 2, "dough", {1, 0}, 2, nullptr},
        ParamCase{"UnknownRecipe", 2, "Cake", {}, 2, [] { return Line(755, "Cake"); }},
        ParamCase{"PopupMask", 3, " 6", {12, 0}, 3, nullptr},
        ParamCase{"PopupKindNamesOverlayMask", 3, "7", {0xE8, 0xFD}, 3, [] { return Line(791, "7"); }},
        ParamCase{"MaskNotANumber", 3, "six", {0xE8, 0xFD}, 3, [] { return Line(791, "six"); }},
        ParamCase{"OverlayMask", 4, "7", {13, 0}, 4, nullptr},
        ParamCase{"OverlayKindNamesPopupMask", 4, "6", {0xE8, 0xFD}, 4, [] { return Line(823, "6"); }},
        ParamCase{"NoDocumentNoDiagram", 5, "1", {}, 5, [] { return Line(919, "1"); }},
        ParamCase{"CurveBlockIgnoringCase", 6, "TREND", {2, 0}, 6, nullptr},
        ParamCase{"UnknownCurveBlock", 6, "Other", {}, 6, [] { return Line(918, "Other"); }},
        ParamCase{"PercentInRange", 7, "100", {100, 0}, 7, nullptr},
        ParamCase{"PercentOutOfRangeIsStored", 7, "150", {150, 0}, 7, [] { return Line(917, "150"); }},
        ParamCase{"PercentWithTrailingLetters", 7, "12abc", {12, 0}, 7, nullptr},
        ParamCase{"PercentOfLettersStoresNothing", 7, "abc", {}, 7, [] { return Line(917, "abc"); }},
        ParamCase{"NegativeNumberIsStored", 9, "-1", {0xFF, 0xFF}, 9, [] { return Line(917, "-1"); }},
        ParamCase{"NumberInRange", 9, "65535", {0xFF, 0xFF}, 9, nullptr},
        ParamCase{"PasswordLevelStoredAsText", 10, "1", {'1'}, 0, nullptr},
        ParamCase{"PasswordLevelEqualToCount", 10, "2", {'2'}, 0, [] { return Line(959, "2"); }},
        ParamCase{"PasswordLevelNotANumber", 10, "x", {'x'}, 0, [] { return Line(959, "x"); }},
        ParamCase{"UnknownKindStoresNothing", 12, "5", {}, 12, nullptr}),
    test::CaseName);

// Codes 2048 and 2049 number a recipe among the recipes of all masks after the project's
// recipe definitions were searched.
TEST_F(FunctionParamTest, AnyMaskRecipeIsNumberedAcrossAllMasks)
{
    std::vector<std::string> searched;
    // Answers with the recipe's number, or -1 when no mask has it, and notes each name it is asked
    // for.
    context.m_searchAllMasks = [&searched](const std::string& name) {
        searched.push_back(name);
        return name == "Cake" ? 5 : -1;
    };
    function.m_param2Kind = 2;
    CDObjFctKey record;
    CompileFunctionParam(nullptr, function, 2048, 2, "Cake", kPlace, context, &record, object);
    EXPECT_EQ(record.m_param2[0], 5);
    // "Dough" is found among the project's definitions at position 1, so the callback is not asked
    // and the name is missing from the searched list.
    CompileFunctionParam(nullptr, function, 2049, 2, "Dough", kPlace, context, &record, object);
    EXPECT_EQ(record.m_param2[0], 1);
    // Neither search finds "Pie". For these codes the error is text 802, where other codes log
    // 755.
    CompileFunctionParam(nullptr, function, 2049, 2, "Pie", kPlace, context, &record, object);
    EXPECT_EQ(searched, (std::vector<std::string>{"Cake", "Pie"}));
    EXPECT_EQ(context.FullLines(), std::vector<std::string>{"\t--> " + LoadResString(372) + Line(802, "Pie")});
    // Other codes never search the masks.
    CompileFunctionParam(nullptr, function, 0x0301, 2, "Cake", kPlace, context, &record, object);
    EXPECT_EQ(searched.size(), 2u);
}

// The result is 0 for an accepted tag, 1 for a refused one and 2 for a null tag. The mask 0x05 has
// bits 0 and 2 set, so classes 0 and 2 pass and class 1 does not.
TEST(CheckFunctionTagTest, AcceptsByTheClassBitsOfTheFunction)
{
    COneFunc function;
    function.m_tagSelection = 0x05;
    COneTagInfo tag;
    EXPECT_EQ(CheckFunctionTag(nullptr, function), 2);
    tag.m_class = 0;
    EXPECT_EQ(CheckFunctionTag(&tag, function), 0);
    tag.m_class = 1;
    EXPECT_EQ(CheckFunctionTag(&tag, function), 1);
    tag.m_class = 2;
    EXPECT_EQ(CheckFunctionTag(&tag, function), 0);
    // Any other class counts as class 0.
    tag.m_class = 7;
    EXPECT_EQ(CheckFunctionTag(&tag, function), 0);
}

// Leading blanks are skipped, one sign may follow, and reading stops at the first character that
// is no digit. A blank between sign and digits is a failure, and a failed read leaves the value
// alone, so the 8 from the earlier call survives.
TEST(ReadDecimalNumberTest, ReadsLikeTheEditorsNumbers)
{
    int32_t value = 42;
    EXPECT_TRUE(ReadDecimalNumber("  -17x", &value));
    EXPECT_EQ(value, -17);
    EXPECT_TRUE(ReadDecimalNumber("+8", &value));
    EXPECT_EQ(value, 8);
    EXPECT_FALSE(ReadDecimalNumber("", &value));
    EXPECT_FALSE(ReadDecimalNumber(" - 3", &value));
    EXPECT_EQ(value, 8);
}

}  // namespace
