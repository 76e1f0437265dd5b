/*
 * Checks the rules of the function key sheet, from offering functions by category to writing the
 * finished key into its record. The fixture builds a small function catalogue and three masks,
 * which the tests reach through a placement and a set of parameter sources. Parameter texts are
 * tested in both directions, since masks and date patterns are stored by number but shown by name.
 * WriteRecord ties the rules together: it takes the page values and the state list and fills the
 * record according to the chosen function.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/TagChoiceFixture.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/objects/CatalogueFunctions.h"
#include "designer/model/Funcs.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFunc.h"
#include "designer/model/OneLevel.h"
#include "designer/model/VfFctKey.h"
#include "designer/objects/FrameChoice.h"
#include "designer/objects/FunctionKeySheetRules.h"
#include "support/CaseNames.h"

using namespace FunctionKeyRules;

namespace {

// A kind left out stays 0, for which the parameter list is empty.
COneFunc& AddFunction(CFuncs& catalogue, const std::string& name, int category, int number, uint32_t flags,
                      int kind1 = 0, int kind2 = 0)
{
    return test::AddCatalogueFunction(catalogue, name, category, number, flags, kind1, kind2);
}

// The number is what a key stores for the pattern. It is independent of the position in the list:
// the fixture's patterns at 0 and 1 have the numbers 4 and 9.
void AddPattern(CFuncs& catalogue, const std::string& pattern, int number)
{
    auto format = std::make_unique<COneDateTime>();
    format->m_pattern = pattern;
    format->m_number = number;
    catalogue.m_dateTimes.push_back(std::move(format));
}

// A catalogue of three categories: "Keys" offers only a function not for keys, "Masks"
// two functions, "Texts" one that shows its own text.
class FunctionKeyRulesTest : public test::TagChoiceTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, before its project is filled with masks below.
        TagChoiceTest::SetUp();
        m_catalogue.m_categoryNames = {"Keys", "Masks", "Texts"};
        AddFunction(m_catalogue, "Hidden", 0, 1, COneFunc::kNotForKeys);
        AddFunction(m_catalogue, "Open", 1, 1, COneFunc::kFirstParameter, COneFunc::kKindKeyboardMask);
        AddFunction(m_catalogue, "Print", 1, 2, COneFunc::kFirstParameter | COneFunc::kSecondParameter,
                    COneFunc::kKindPrintMask, COneFunc::kKindDateTime);
        AddFunction(m_catalogue, "Label", 2, 7, COneFunc::kParameterText);
        AddPattern(m_catalogue, "hh:mm", 4);
        AddPattern(m_catalogue, "dd.mm.yy", 9);
        // The last argument decides where a mask is offered: the two masks with 1 appear for the
        // keyboard mask kind, the one with 2 for the print mask kind.
        compile_fixture::AddMask(m_project, "start.msk", 10, 10, 1);
        compile_fixture::AddMask(m_project, "report.msk", 20, 20, 2);
        compile_fixture::AddMask(m_project, "pop.msk", 30, 30, 1);
        // The placement and the sources hold plain pointers to members of this fixture, so they
        // stay valid for the whole test and see later changes to the catalogue or project.
        m_placement.catalogue = &m_catalogue;
        m_sources.project = &m_project;
        m_sources.catalogue = &m_catalogue;
    }

    // Looks up by category and number, as stored in a key, not by position in a list.
    const COneFunc* Function(int category, int number) const { return m_catalogue.FindFunction(category, number); }

    CFuncs m_catalogue;
    Placement m_placement;
    ParameterSources m_sources;
};

// Category 0 holds just the function barred from keys, so its list is empty. When advancing, the
// search goes on to category 1 and writes that back through the pointer. The caller must therefore
// read the category again after the call.
TEST_F(FunctionKeyRulesTest, ACategoryWithoutFunctionsMovesOnOnlyWhenAdvancing)
{
    int category = 0;
    EXPECT_TRUE(FillFunctions(m_placement, &category, false).empty());
    EXPECT_EQ(category, 0);
    EXPECT_EQ(FillFunctions(m_placement, &category, true), (std::vector<std::string>{"Open", "Print"}));
    EXPECT_EQ(category, 1);
}

TEST_F(FunctionKeyRulesTest, TheLastCategoryStaysWhenNoneFollows)
{
    // Removes "Label", the last function added and the sole one of category 2.
    m_catalogue.m_functions.pop_back();
    int category = 2;
    EXPECT_TRUE(FillFunctions(m_placement, &category, true).empty());
    EXPECT_EQ(category, 2);
}

TEST_F(FunctionKeyRulesTest, AModeOneMaskOffersOnlyFunctionsAllowedThere)
{
    // Index 2 is "Print", the third function added in SetUp. "Open" lacks the flag and drops out
    // in mode 1.
    m_catalogue.m_functions[2]->m_flags |= COneFunc::kAllowedInMode1;
    m_placement.maskMode = 1;
    int category = 1;
    EXPECT_EQ(FillFunctions(m_placement, &category, false), (std::vector<std::string>{"Print"}));
}

// Number 99 is unknown, so the first entry takes over and the returned number changes to 1 with
// it. An empty list has no entry to fall back on: the result is entry -1 and a null function,
// which callers must expect.
TEST_F(FunctionKeyRulesTest, AFunctionNotListedBecomesTheFirstEntrysFunction)
{
    const std::vector<std::string> entries = {"Open", "Print"};
    ShownFunction shown = ShowFunction(m_catalogue, entries, 1, 2);
    EXPECT_EQ(shown.entry, 1);
    EXPECT_EQ(shown.number, 2);
    ASSERT_NE(shown.function, nullptr);
    EXPECT_EQ(shown.function->m_name, "Print");
    shown = ShowFunction(m_catalogue, entries, 1, 99);
    EXPECT_EQ(shown.entry, 0);
    EXPECT_EQ(shown.number, 1);
    EXPECT_EQ(shown.function->m_name, "Open");
    shown = ShowFunction(m_catalogue, {}, 1, 99);
    EXPECT_EQ(shown.entry, -1);
    EXPECT_EQ(shown.function, nullptr);
}

TEST(FunctionKeyFrame, StoredStyleThreeShowsAsTheFirstChoice)
{
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 0}, {-1, 0}};
    for (const auto& [stored, choice] : cases)
        EXPECT_EQ(FrameChoiceShowingSunkenFirst(stored), choice) << stored;
}

TEST_F(FunctionKeyRulesTest, OnlyAKeyWithItsOwnTextStoresTheFirstChoiceAsThree)
{
    struct Case {
        int choice;
        const COneFunc* function;
        int stored;
    };
    // The table is local because Function needs the catalogue that SetUp has filled. Choice 0 is
    // stored as 3 for "Label", which has the parameter text flag, and as 0 for "Open" or no
    // function. Choices 1 and 2 are stored unchanged.
    const std::vector<Case> cases = {
        {0, Function(2, 7), 3}, {1, Function(2, 7), 1}, {0, Function(1, 1), 0}, {2, Function(1, 1), 2}, {0, nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StoredFrameStyle(c.choice, c.function), c.stored) << c.choice;
}

struct LabelCase {
    int kind;
    int text;
};

void PrintTo(const LabelCase& c, std::ostream* out)
{
    *out << "kind " << c.kind;
}

class ParameterLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ParameterLabelTest, EachKindHasItsLabel)
{
    EXPECT_EQ(ParameterLabelId(GetParam().kind), GetParam().text);
}

// Kinds 3 and 4 share one label, and kind 11, beyond the last one with its own label, gets the
// same label as kind 0.
INSTANTIATE_TEST_SUITE_P(Kinds, ParameterLabelTest,
                         testing::Values(LabelCase{0, 915}, LabelCase{1, 907}, LabelCase{2, 908}, LabelCase{3, 913},
                                         LabelCase{4, 913}, LabelCase{5, 909}, LabelCase{6, 910}, LabelCase{7, 921},
                                         LabelCase{8, 912}, LabelCase{9, 935}, LabelCase{10, 958},
                                         LabelCase{11, 915}),
                         [](const testing::TestParamInfo<LabelCase>& info) {
                             // The kind must differ in each case, because googletest requires
                             // unique test names within a suite.
                             return "Kind" + std::to_string(info.param.kind);
                         });

// The flag word combines list bits with class bits. Bit 0x20 selects the word tags, 0x10 the bit
// tags and 0x08 the error tags, while 0x01 and 0x02 admit classes 0 and 1. In the first call
// WORD_B is left out for its class and ERR_A for its list. Bit and error tags come before word
// tags, whatever order they were added in.
TEST_F(FunctionKeyRulesTest, TagParametersListTheSelectedListsAndClassesBitsFirst)
{
    AddTag("WORD_A", 1, 0);
    AddTag("WORD_B", 1, 1);
    AddTag("BIT_A", 4, 0);
    AddTag("ERR_A", 3, 0);
    // Lists 0 and 2, classes 0 only.
    EXPECT_EQ(ParameterEntries(COneFunc::kKindTag, 0x20 | 0x10 | 0x01, m_sources),
              (std::vector<std::string>{FormatTagListEntry("BIT_A", 4, true), FormatTagListEntry("WORD_A", 1, true)}));
    // Lists 1 and 0, classes 0 and 1.
    EXPECT_EQ(ParameterEntries(COneFunc::kKindTag, 0x08 | 0x20 | 0x03, m_sources),
              (std::vector<std::string>{FormatTagListEntry("ERR_A", 3, true), FormatTagListEntry("WORD_A", 1, true),
                                        FormatTagListEntry("WORD_B", 1, true)}));
}

TEST_F(FunctionKeyRulesTest, ListParametersComeFromTheProjectTheMaskAndTheCatalogue)
{
    auto block = std::make_unique<CGraphBlock>();
    block->m_name = "TREND";
    m_project.m_graphBlocks.push_back(std::move(block));
    // Levels are offered by index, so two of them give "0" and "1" without any names being set.
    m_project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>());
    m_project.m_projInfo.m_levels.push_back(std::make_unique<COneLevel>());
    m_sources.recipes = {"R1"};
    m_sources.curveDiagrams = {"3"};
    using List = std::vector<std::string>;
    EXPECT_EQ(ParameterEntries(COneFunc::kKindRecipe, 0, m_sources), List{"R1"});
    EXPECT_EQ(ParameterEntries(COneFunc::kKindKeyboardMask, 0, m_sources), (List{"start.msk", "pop.msk"}));
    EXPECT_EQ(ParameterEntries(COneFunc::kKindPrintMask, 0, m_sources), List{"report.msk"});
    EXPECT_EQ(ParameterEntries(COneFunc::kKindCurveDiagram, 0, m_sources), List{"3"});
    EXPECT_EQ(ParameterEntries(COneFunc::kKindCurveBlock, 0, m_sources), List{"TREND"});
    EXPECT_EQ(ParameterEntries(COneFunc::kKindDateTime, 0, m_sources), (List{"hh:mm", "dd.mm.yy"}));
    EXPECT_EQ(ParameterEntries(COneFunc::kKindLevel, 0, m_sources), (List{"0", "1"}));
    EXPECT_TRUE(ParameterEntries(COneFunc::kKindPercent, 0, m_sources).empty());
    EXPECT_TRUE(ParameterEntries(0, 0, m_sources).empty());
}

struct TextCase {
    std::string name;
    int kind;
    std::string text;
    // True when the text was picked from the list, false when it was typed. The date pattern cases
    // depend on it.
    bool selected;
    std::string result;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes the filled catalogue and masks from the fixture and adds the parameter, so each case runs
// against a fresh set of both.
class StoredParameterTest : public FunctionKeyRulesTest, public testing::WithParamInterface<TextCase> {};

TEST_P(StoredParameterTest, StoresWhatThePanelReads)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(StoredParameterText(c.kind, c.text, c.selected, m_sources), c.result);
}

// A mask name becomes its number whether picked or typed, and case does not matter: "REPORT.MSK"
// gives "20". A date pattern becomes its number just when picked; the same text typed stays as it
// is. A picked tag entry is cut back to the name before the columns. Free text and texts of an
// unknown kind are cut to 24 characters.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredParameterTest,
    testing::Values(TextCase{"TagNameColumn", 1, "MOTOR    W", true, "MOTOR"},
                    TextCase{"MaskNameByNumber", 3, "pop.msk", true, "30"},
                    TextCase{"MaskNameIgnoringCase", 4, "REPORT.MSK", false, "20"},
                    TextCase{"UnknownMaskAsTyped", 3, "Other", false, "Other"},
                    TextCase{"PatternByNumber", 8, "dd.mm.yy", true, "9"},
                    TextCase{"TypedPatternAsTyped", 8, "dd.mm.yy", false, "dd.mm.yy"},
                    TextCase{"RecipeAsItIs", 2, "R1", true, "R1"},
                    TextCase{"FreeTextCutToTheField", 7, std::string(30, 'x'), false, std::string(24, 'x')},
                    TextCase{"UnknownKindCut", 12, std::string(25, 'y'), false, std::string(24, 'y')},
                    TextCase{"ShortFreeText", 9, "42", false, "42"}),
    test::CaseName);

// A mask parameter that is no known number shows as empty, be it an unused number ("99") or not a
// number at all ("2x"). A date parameter that is no number is shown unchanged, which matches typed
// patterns being stored as text.
TEST_F(FunctionKeyRulesTest, StoredNumbersAreShownByName)
{
    EXPECT_EQ(ShownParameterText(3, "30", m_sources), "pop.msk");
    EXPECT_EQ(ShownParameterText(4, "99", m_sources), "");
    EXPECT_EQ(ShownParameterText(4, "2x", m_sources), "");
    EXPECT_EQ(ShownParameterText(8, "9", m_sources), "dd.mm.yy");
    EXPECT_EQ(ShownParameterText(8, "hh:mm", m_sources), "hh:mm");
    EXPECT_EQ(ShownParameterText(1, "MOTOR", m_sources), "MOTOR");
}

TEST_F(FunctionKeyRulesTest, ATagIsSelectedByItsListEntry)
{
    AddTag("MOTOR", 1, 0);
    // Holds the bare name and the formatted tag entry side by side, so the result tells which of
    // them was compared: kind 1 finds the formatted one at 1, kind 2 the bare one at 0.
    const std::vector<std::string> entries = {"MOTOR", FormatTagListEntry("MOTOR", 1, true)};
    EXPECT_EQ(ParameterEntryIndex(1, "MOTOR", entries, m_sources), 1);
    EXPECT_EQ(ParameterEntryIndex(2, "MOTOR", entries, m_sources), 0);
    EXPECT_EQ(ParameterEntryIndex(2, "PUMP", entries, m_sources), -1);
}

// The category forms the next byte: 2 * 256 + 7 = 519, or 207 in hexadecimal. Without a function
// the text is empty.
TEST_F(FunctionKeyRulesTest, TheCodeShowsNumberInTheLowByte)
{
    EXPECT_EQ(FunctionCodeText(Function(2, 7)), "519 (207h)");
    EXPECT_EQ(FunctionCodeText(nullptr), "");
}

TEST_F(FunctionKeyRulesTest, TheFunctionDecidesWhatIsEnabled)
{
    // "Print" has both parameter flags, so both fields open, while "Open" has just the first.
    Enabling e = EnablingOf(*Function(1, 2), 0);
    EXPECT_TRUE(e.firstParameter && e.secondParameter && e.touch && e.displayMode && e.stateOff && e.stateOn);
    EXPECT_FALSE(e.option);
    e = EnablingOf(*Function(1, 1), 3);
    EXPECT_TRUE(e.firstParameter && e.displayMode);
    EXPECT_FALSE(e.secondParameter || e.stateOff || e.stateOn);
    // A key that shows its own text loses the touch, display mode and off state settings but keeps
    // the on state.
    e = EnablingOf(*Function(2, 7), 0);
    EXPECT_FALSE(e.touch || e.displayMode || e.stateOff);
    EXPECT_TRUE(e.stateOn);
}

// A value of 0 leaves the other option alone, so clearing one option never sets or clears its
// partner.
TEST(FunctionKeyTouch, SettingOneTouchOptionClearsTheOther)
{
    int other = 1;
    ExcludeTouch(0, &other);
    EXPECT_EQ(other, 1);
    ExcludeTouch(1, &other);
    EXPECT_EQ(other, 0);
}

TEST_F(FunctionKeyRulesTest, AKeyWithItsOwnTextStoresItsTextAndTheSunkenFrame)
{
    CVfFctKey record(1);
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(5));
    states.push_back(std::make_unique<CStateVfObject>(6));
    // A raw pointer kept for comparison: the state object itself must move into the record, not a
    // copy of it.
    CStateVfObject* first = states.front().get();
    PageValues values;
    values.frameChoice = 0;
    // "Label" takes no first parameter, so this text must not reach the record.
    values.parameter1 = "left over";
    ASSERT_TRUE(WriteRecord(record, Function(2, 7), values, states, m_catalogue));
    EXPECT_EQ(record.m_headStyle, 3);
    EXPECT_EQ(record.m_functionCategory, 2);
    EXPECT_EQ(record.m_functionNumber, 7);
    EXPECT_EQ(record.m_displayText, "Label");
    EXPECT_EQ(record.m_parameterText1, "");
    ASSERT_EQ(record.m_states.size(), 2u);
    EXPECT_EQ(record.m_states.front().get(), first);
    // The off state had value 5 and is reset to 0 by the write.
    EXPECT_EQ(first->m_value, 0);
    // After a successful write the record owns the states and the caller's list is empty.
    EXPECT_TRUE(states.empty());
}

TEST_F(FunctionKeyRulesTest, AnOrdinaryKeyStoresItsChoicesAndParameters)
{
    CVfFctKey record(1);
    // Old values that the write must replace: the frame choice left at its default stores 0, and a
    // function without its own text clears the display text.
    record.m_headStyle = 3;
    record.m_displayText = "old";
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(5));
    PageValues values;
    values.displayMode = 2;
    values.delayedTouch = 1;
    values.option = 1;
    values.parameter1 = "20";
    values.parameter2 = "4";
    ASSERT_TRUE(WriteRecord(record, Function(1, 2), values, states, m_catalogue));
    EXPECT_EQ(record.m_headStyle, 0);
    EXPECT_EQ(record.m_displayMode, 2);
    // The delayed touch option lands in switch A, and switch B stays 0.
    EXPECT_EQ(record.m_frameSwitchA, 1);
    EXPECT_EQ(record.m_frameSwitchB, 0);
    EXPECT_EQ(record.m_option, 1);
    EXPECT_EQ(record.m_parameterText1, "20");
    EXPECT_EQ(record.m_parameterText2, "4");
    EXPECT_EQ(record.m_displayText, "");
    // A new record already has two states of its own, so a size of 1 shows that the list is
    // replaced, not extended.
    ASSERT_EQ(record.m_states.size(), 1u);
    EXPECT_EQ(record.m_states.front()->m_value, 5);
}

// The sample text of a time label is taken from the clock when it is made; writing the key
// again unchanged must not take a new one, or every OK of an untouched sheet changes the mask.
TEST_F(FunctionKeyRulesTest, AnUnchangedTimeLabelKeepsItsSampleTextAndANewFormatTakesANewOne)
{
    // Has its own text and a date format as first parameter, the combination for which the display
    // text is a sample of the time.
    AddFunction(m_catalogue, "Time", 2, 8, COneFunc::kParameterText | COneFunc::kFirstParameter,
                COneFunc::kKindDateTime);
    CVfFctKey record(1);
    // Function and parameter equal what is written below, which is what makes the first write
    // count as unchanged.
    record.m_functionCategory = 2;
    record.m_functionNumber = 8;
    record.m_parameterText1 = "4";
    record.m_displayText = "stored sample";
    PageValues values;
    values.parameter1 = "4";
    StateList states;
    ASSERT_TRUE(WriteRecord(record, Function(2, 8), values, states, m_catalogue));
    EXPECT_EQ(record.m_displayText, "stored sample");

    values.parameter1 = "9";
    StateList more;
    ASSERT_TRUE(WriteRecord(record, Function(2, 8), values, more, m_catalogue));
    // The new text depends on the clock, so the test just checks that it differs from the old one.
    EXPECT_NE(record.m_displayText, "stored sample");
    EXPECT_EQ(record.m_parameterText1, "9");
}

// A null function makes the write fail before it touches anything: the record keeps its number and
// its two states, and the caller still owns the list passed in.
TEST_F(FunctionKeyRulesTest, WithoutAFunctionTheRecordStaysAsItWas)
{
    CVfFctKey record(1);
    record.m_functionNumber = 9;
    StateList states;
    states.push_back(std::make_unique<CStateVfObject>(5));
    EXPECT_FALSE(WriteRecord(record, nullptr, PageValues{}, states, m_catalogue));
    EXPECT_EQ(record.m_functionNumber, 9);
    EXPECT_EQ(record.m_states.size(), 2u);
    EXPECT_EQ(states.size(), 1u);
}

}  // namespace
