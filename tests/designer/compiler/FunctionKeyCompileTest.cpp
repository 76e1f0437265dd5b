/*
 * Checks how the function behind a function key is compiled: against the project's files, password
 * levels, curve blocks and print forms, against the features of the current panel, and by its
 * parameter flags. A parameterized case fills a function, hands it to CompileFunctionKeyFunction
 * with an empty record and compares the whole log, so an unexpected line fails as well as a
 * missing one. The last test goes one step further out and lets CompileFunctionKeyObj write a
 * complete key record to an archive, whose bytes it then reads.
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
#include "designer/compiler/FunctionKeyCompile.h"
#include "designer/compiler/ObjectConverters.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/FormList.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OnePanel.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfTestSupport.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using test::PrintTo;

// Expected log lines are made when the case runs, after the language library is loaded;
// each is an error (0) or a warning (1) and its text.
using LineMaker = std::function<std::pair<int, std::string>()>;

struct FunctionCase {
    const char* name;
    int category;
    int number;
    uint32_t flags;
    std::string text1;
    LineMaker line;  // null: no line
};

// The object's corner (10, -20) as messages show it, with y counted downwards as a positive
// number.
const std::string kPlace = "(10, 20)";

// A project folder with the project file "Plant.prj" and the text file of function 5 of
// the text category; two password levels, curve archive block 2 and print form 4.
class FunctionKeyFunctionTest : public testing::TestWithParam<FunctionCase> {
protected:
    void SetUp() override
    {
        // Expected lines are built from the language library's texts, so a failed load ends the
        // case here, before anything is compared.
        ASSERT_TRUE(texts.Loaded());
        // The function number becomes the two digits of the extension: function 5 finds this file,
        // while function 6 looks for Plant.g06 and gets a warning.
        folder.Write("Plant.g05", "texts");
        modelContext.SetFolders("", folder.Path().string() + "/", "Plant.prj");
        for (int i = 0; i < 2; ++i)
            project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>());
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = "Trend";
        block->m_number = 2;
        project.m_graphBlocks.push_back(std::move(block));
        auto form = std::make_unique<CFormList>();
        form->m_formNumber = 4;
        project.m_printForms.push_back(std::move(form));
    }

    test::EnglishTexts texts;
    test::VfTestContext modelContext;
    test::TempDir folder;
    CProjectData project;
    CCompileContext context{project};
    CDrawRect object{MaskRect{10, -20, 50, -40}, ObjectKind::FunctionKey};
};

TEST_P(FunctionKeyFunctionTest, ChecksTheFunctionAgainstTheProject)
{
    const FunctionCase& c = GetParam();
    COneFunc function;
    function.m_name = "Fn";
    function.m_category = static_cast<uint8_t>(c.category);
    function.m_number = static_cast<uint8_t>(c.number);
    function.m_flags = c.flags;
    // Kind 9 reads the text as a plain number. The print form texts "4" and "5" therefore pass the
    // parameter step without a line of their own, and what is logged comes from the form check.
    function.m_param1Kind = 9;
    CDObjFctKey record;
    // The code holds the category in its high byte and the number in its low byte: category 5 and
    // number 7 give 5 * 256 + 7 = 1287.
    CompileFunctionKeyFunction(nullptr, &function, c.category * 256 + c.number, c.text1, "", kPlace, context, &record,
                               object);
    std::vector<std::string> lines;
    // A case without a line leaves the vector empty, so the comparison below demands an empty log.
    if (c.line) {
        const auto [kind, text] = c.line();
        lines.push_back("\t--> " + LoadResString(kind == 0 ? 372 : 373) + text);
    }
    EXPECT_EQ(context.FullLines(), lines);
}

// With two levels in the project, password level 1 passes and 2 is refused, because a level must
// be below the count. The password cases set no parameter flag, yet their text is checked; an
// empty text skips the check. For curve blocks the function number itself is the block number,
// whereas the print form number comes from the first parameter's text.
INSTANTIATE_TEST_SUITE_P(
    Functions, FunctionKeyFunctionTest,
    testing::Values(
        FunctionCase{"PlainFunction", 1, 1, 0, "", nullptr},
        FunctionCase{"TextFileFound", 2, 5, 0, "", nullptr},
        FunctionCase{"TextFileMissing", 2, 6, 0, "",
                     [] { return std::make_pair(1, FormatResString(394, {"Plant.g06", kPlace})); }},
        FunctionCase{"PasswordLevelInRange", 5, 7, 0, "1", nullptr},
        FunctionCase{"PasswordLevelEqualToCount", 5, 7, 0, "2",
                     [] { return std::make_pair(0, FormatResString(499, {"Fn", kPlace})); }},
        FunctionCase{"PasswordLevelNotANumber", 5, 9, 0, "x",
                     [] { return std::make_pair(0, FormatResString(499, {"Fn", kPlace})); }},
        FunctionCase{"PasswordLevelEmptyIsNotChecked", 5, 10, 0, "", nullptr},
        FunctionCase{"CurveBlockFound", 9, 2, 0, "", nullptr},
        FunctionCase{"CurveBlockMissing", 9, 3, 0, "",
                     [] { return std::make_pair(0, FormatResString(638, {"Fn", kPlace, 3})); }},
        FunctionCase{"PrintFormFound", 3, 10, COneFunc::kFirstParameter, "4", nullptr},
        FunctionCase{"PrintFormMissing", 3, 10, COneFunc::kFirstParameter, "5",
                     [] { return std::make_pair(0, FormatResString(801, {"Fn", kPlace, 5})); }},
        FunctionCase{"NotForKeysWarns", 1, 1, COneFunc::kNotForKeys, "",
                     [] { return std::make_pair(1, FormatResString(845, {"Fn", kPlace})); }},
        FunctionCase{"NotForObjectsWarns", 1, 1, 0x0400, "",
                     [] { return std::make_pair(1, FormatResString(847, {"Fn", kPlace})); }},
        FunctionCase{"OnlyOnKeyboardMasksWarns", 1, 1, COneFunc::kAllowedInMode1 | COneFunc::kOnlyInMode1, "",
                     [] { return std::make_pair(1, FormatResString(849, {"Fn", kPlace})); }}),
    test::CaseName);

// The current panel's variant 0 (feature bits 16-18) and hardware kind 2 (bits 6-8).
class PanelContext : public test::VfTestContext {
public:
    // The case sets the features on this panel before it compiles, and the rules read them through
    // this call.
    const COnePanel* GetCurrentPanel() const override { return &panel; }
    COnePanel panel;
};

// One function flag pattern against one panel feature pattern, with the number of the warning text
// that the pair must give.
struct PanelRuleCase {
    const char* name;
    uint32_t features;
    uint32_t flags;
    unsigned warning;  // 0: none
};

class FunctionKeyPanelRule : public testing::TestWithParam<PanelRuleCase> {};

TEST_P(FunctionKeyPanelRule, WarnsForAFunctionThePanelLacks)
{
    const PanelRuleCase& c = GetParam();
    test::EnglishTexts texts;
    ASSERT_TRUE(texts.Loaded());
    PanelContext panelContext;
    panelContext.panel.m_features = c.features;
    CProjectData project;
    CCompileContext context{project};
    CDrawRect object{MaskRect{10, -20, 50, -40}, ObjectKind::FunctionKey};
    COneFunc function;
    function.m_name = "Fn";
    function.m_flags = c.flags;
    CDObjFctKey record;
    // Code and parameter texts are the same harmless ones for each case, so a logged line can come
    // from the flags and the panel alone.
    CompileFunctionKeyFunction(nullptr, &function, 0x0101, "", "", kPlace, context, &record, object);
    std::vector<std::string> lines;
    if (c.warning)
        lines.push_back("\t--> " + LoadResString(373) + FormatResString(c.warning, {"Fn", kPlace}));
    EXPECT_EQ(context.FullLines(), lines);
}

// Features 0 mean variant 0: flag 0x2000 passes there and 0x4000 gives warning 943. Flag 0x1000
// matters through the hardware kind: 2 << 6 = 128 puts kind 2 into bits 6 to 8 and gives 846,
// while 1 << 6 = 64 is kind 1 and passes with the same flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionKeyPanelRule,
    testing::Values(PanelRuleCase{"OnTheVariant", 0, 0x2000, 0}, PanelRuleCase{"NotOnTheVariant", 0, 0x4000, 943},
                    PanelRuleCase{"NotOnHardwareKind2", 2u << 6, 0x2000 | 0x1000, 846},
                    PanelRuleCase{"OnOtherHardware", 1u << 6, 0x2000 | 0x1000, 0}),
    test::CaseName);

// A null function is allowed: it costs one warning, and the texts "1" and "2" are not compiled, so
// both parameter kinds keep the 0xFF of a new record.
TEST_F(FunctionKeyFunctionTest, MissingFunctionOnlyWarns)
{
    CDObjFctKey record;
    CompileFunctionKeyFunction(nullptr, nullptr, 0x0102, "1", "2", kPlace, context, &record, object);
    EXPECT_EQ(context.FullLines(),
              std::vector<std::string>{"\t--> " + LoadResString(373) + FormatResString(637, {kPlace})});
    EXPECT_EQ(record.m_param1Kind, 0xFF);
    EXPECT_EQ(record.m_param2Kind, 0xFF);
}

// Code 48 is category 0, number 48. Its effect is a flag on the context, not a log line or a field
// of the record.
TEST_F(FunctionKeyFunctionTest, RecipeBitmapFunctionAsksForTheBitmaps)
{
    COneFunc function;
    function.m_flags = 0;
    CDObjFctKey record;
    CompileFunctionKeyFunction(nullptr, &function, 48, "", "", kPlace, context, &record, object);
    EXPECT_TRUE(context.m_needRecipeBitmaps);
}

// The number 513 is 0x0201 and is stored low byte first, as 1 and 2. The second parameter has kind
// 0, free text, so its bytes are the characters themselves.
TEST_F(FunctionKeyFunctionTest, BothParametersCompileByTheirFlags)
{
    COneFunc function;
    function.m_flags = COneFunc::kFirstParameter | COneFunc::kSecondParameter;
    function.m_param1Kind = 9;
    function.m_param2Kind = 0;
    CDObjFctKey record;
    CompileFunctionKeyFunction(nullptr, &function, 0x0101, "513", "ab", kPlace, context, &record, object);
    EXPECT_EQ(record.m_param1Kind, 9);
    EXPECT_EQ(record.m_param1[0], 1);
    EXPECT_EQ(record.m_param1[1], 2);
    EXPECT_EQ(record.m_param2Kind, 0);
    EXPECT_EQ(record.m_param2[1], 'b');
    EXPECT_TRUE(context.FullLines().empty());
}

// With category 0 the code is the bare function number, 12, and the key is written although no
// function is looked up for it. The record is read back as bytes, two to a word with the low byte
// first, so byte 2n begins word n.
TEST_F(FunctionKeyFunctionTest, KeyWithoutCatalogueIsWrittenWithItsCodeTouchAndCaptions)
{
    CDrawRect key{MaskRect{10, -20, 50, -40}, ObjectKind::FunctionKey};
    auto* properties = key.PropertiesAs<CVfFctKey>();
    ASSERT_NE(properties, nullptr);
    properties->m_functionCategory = 0;
    properties->m_functionNumber = 12;
    properties->m_displayMode = 1;
    properties->m_frameSwitchA = 1;
    platform::Archive archive;
    // This value goes both ways: the 7 passed in is written as the record's second word, and the
    // call leaves this record's own word count for the next record.
    uint16_t previous = 7;
    bool help = false;
    CompileFunctionKeyObj(context, archive, key, kPlace, &previous, 3, &help);
    const std::vector<uint8_t>& bytes = archive.Bytes();
    // The number of captions sets the record's length, so it is read from the key and not written
    // down as a constant.
    const size_t states = properties->m_states.size();
    // 43 words and one word per colour caption.
    ASSERT_EQ(bytes.size(), 86u + 2u * states);
    // The first word is the record's length in words: 86 bytes are 43 words, and each state adds
    // one more.
    EXPECT_EQ(bytes[0], 43 + states);
    EXPECT_EQ(bytes[2], 7);
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 2000);
    EXPECT_EQ(bytes[15], 2);  // delayed touch
    EXPECT_EQ(bytes[26], 3);  // object index
    EXPECT_EQ(bytes[28], 12);  // function code
    EXPECT_EQ(bytes[30], 0xFF);
    EXPECT_EQ(bytes[31], 0xFF);
    EXPECT_EQ(previous, 43 + states);
    EXPECT_TRUE(help);
}

}  // namespace
