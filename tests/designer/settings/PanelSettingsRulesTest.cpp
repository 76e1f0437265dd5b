/*
 * Calls the rule functions directly on a project held in memory, without pages or dialogs. Most
 * rules that store something return true only if the stored state changed, so many tests repeat a
 * call and expect false the second time. Mask rules work on the number in m_maskId, and the
 * fixture gives its masks different keys and numbers to tell the two apart. A refusal that needs a
 * message takes its text from the resource table, and the test reads it back from the message
 * sink. Rules with many inputs run from case tables, where each case names the expected result.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/LanguageData.h"
#include "designer/model/MaskData.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"
#include "platform/StringTable.h"
#include "support/CaseNames.h"
#include "support/ScriptedMessageSink.h"

// The rules of the panel settings pages on the project: what each change stores, what it
// refuses and with which message, and that a change to the value already stored reports no
// change.

namespace Rules = PanelSettingsRules;

namespace {

using test::PrintTo;

class PanelSettingsRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_texts.Set(187, "The mask '%s' already has this number.");
        // The table is set for the whole process by pointer, so TearDown must take it away again
        // before the fixture and its m_texts are destroyed.
        SetResourceTable(&m_texts);
        AddMask("start.msk", 10, 1);
        AddMask("alarms.msk", 11, 2);
        AddMask("recipes.msk", 12, 7);
    }
    void TearDown() override { SetResourceTable(nullptr); }

    // As stored here, m_maskNumber is the key and m_maskId the number the rules compare. The cast
    // to 16 bits would wrap anything above 65535.
    void AddMask(const std::string& name, int key, int number)
    {
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = name;
        mask->m_maskNumber = static_cast<uint16_t>(key);
        mask->m_maskId = static_cast<uint16_t>(number);
        m_project.m_masks.push_back(std::move(mask));
    }
    // Gives the numbers in list order, so one comparison shows both that the wanted entry changed
    // and that the others did not.
    std::vector<int> Numbers() const
    {
        std::vector<int> numbers;
        for (const auto& mask : m_project.m_masks)
            numbers.push_back(mask->m_maskId);
        return numbers;
    }

    platform::StringTable m_texts;
    test::ScriptedMessageSink m_sink;
    CProjectData m_project;
    // A reference into m_project, so it must be declared after it: members are initialised in
    // order of declaration.
    CProjInfo& m_info = m_project.m_projInfo;
};

// One attempt to renumber a mask. The entry is the zero-based position in the mask list; applied
// means the number was stored, taken that another mask holds it, and shown is the number the
// result reports afterwards. An attempt can be neither applied nor taken, as with 65001 or the
// mask's own number.
struct MaskNumberCase {
    const char* name;
    size_t entry;
    int number;
    bool applied;
    bool taken;
    int shown;
    std::vector<int> numbersAfter;
};

// Adds only the parameter interface, because the fixture already derives from Test and
// TestWithParam would bring in that base a second time.
class MaskNumberTest : public PanelSettingsRulesTest, public ::testing::WithParamInterface<MaskNumberCase> {};

TEST_P(MaskNumberTest, TakesAFreeNumberUpTo65000AndRefusesOneAnotherMaskHas)
{
    const MaskNumberCase& c = GetParam();
    const Rules::MaskNumberResult result = Rules::SetMaskNumber(m_project, c.entry, c.number);
    EXPECT_EQ(result.applied, c.applied);
    EXPECT_EQ(result.taken, c.taken);
    // After a refusal the result carries the old number: entry 0 asks for 7, which recipes.msk
    // has, and gets its own 1 back.
    EXPECT_EQ(result.number, c.shown);
    EXPECT_EQ(Numbers(), c.numbersAfter);
    if (c.taken) {
        ASSERT_EQ(m_sink.Texts().size(), 1u);
        // The message names the mask that holds the number, not the one being changed. The name is
        // fixed here, so a new case with taken set must collide with recipes.msk, number 7.
        EXPECT_EQ(m_sink.Texts()[0], "The mask 'recipes.msk' already has this number.");
    } else {
        EXPECT_TRUE(m_sink.Texts().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaskNumberTest,
    ::testing::Values(MaskNumberCase{"AFreeNumberIsTaken", 0, 5, true, false, 5, {5, 2, 7}},
                      MaskNumberCase{"TheMasksOwnNumberIsAcceptedWithoutMessage", 2, 7, false, false, 7, {1, 2, 7}},
                      MaskNumberCase{"ANumberAnotherMaskHasIsRefusedWith187", 0, 7, false, true, 1, {1, 2, 7}},
                      MaskNumberCase{"Number65000IsAccepted", 1, 65000, true, false, 65000, {1, 65000, 7}},
                      MaskNumberCase{"ANumberAbove65000KeepsTheOldOne", 1, 65001, false, false, 2, {1, 2, 7}},
                      MaskNumberCase{"TheLargestTypedNumberKeepsTheOldOne", 1, 65535, false, false, 2, {1, 2, 7}},
                      MaskNumberCase{"ANegativeNumberKeepsTheOldOne", 1, -1, false, false, 2, {1, 2, 7}}),
    test::CaseName);

// The search for another holder of a number must skip the entry itself by position and not by
// name. Skipping by name without regard to case would pass over start.msk too, and 1 would end up
// on two masks.
TEST_F(PanelSettingsRulesTest, MasksOfTheSameNameAreStillTwoMasksForTheirNumbers)
{
    AddMask("START.MSK", 13, 9);
    // The entry named like the first one, in another case, may not take the first one's number.
    const Rules::MaskNumberResult result = Rules::SetMaskNumber(m_project, 3, 1);
    EXPECT_FALSE(result.applied);
    EXPECT_TRUE(result.taken);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 7, 9}));
}

// An orphan is a stored number that no mask has. The value 65000 means no start mask, so it also
// gives an empty name but is no orphan.
struct StartMaskCase {
    const char* name;
    int stored;
    std::string shownName;
    bool orphan;
};

class StartMaskTest : public PanelSettingsRulesTest, public ::testing::WithParamInterface<StartMaskCase> {};

TEST_P(StartMaskTest, IsFoundByItsMaskNumberAnd65000IsNone)
{
    const StartMaskCase& c = GetParam();
    m_info.m_startMask = c.stored;
    // A mask numbered 65000 is never the start mask.
    AddMask("parked.msk", 14, 65000);
    EXPECT_EQ(Rules::StartMaskName(m_project), c.shownName);
    EXPECT_EQ(Rules::StartMaskIsOrphan(m_project), c.orphan);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartMaskTest,
                         ::testing::Values(StartMaskCase{"ByNumberNotByKey", 7, "recipes.msk", false},
                                           StartMaskCase{"TheKeyOfAMaskIsNotItsNumber", 10, "", true},
                                           StartMaskCase{"NoneIs65000", 65000, "", false},
                                           StartMaskCase{"ANumberNoMaskHasIsAnOrphan", 33, "", true}),
                         test::CaseName);

TEST_F(PanelSettingsRulesTest, TheStartMaskChosenByNameStoresItsNumberAndAnUnknownNameNone)
{
    EXPECT_TRUE(Rules::StoreStartMask(m_project, "alarms.msk"));
    EXPECT_EQ(m_info.m_startMask, 2);
    EXPECT_FALSE(Rules::StoreStartMask(m_project, "alarms.msk")) << "the same mask again is no change";
    // Counts as a change because the stored number goes from 2 to 65000. The empty name that
    // follows also means none, and 65000 is already there, so it reports no change.
    EXPECT_TRUE(Rules::StoreStartMask(m_project, "missing.msk"));
    EXPECT_EQ(m_info.m_startMask, 65000);
    EXPECT_FALSE(Rules::StoreStartMask(m_project, ""));
    EXPECT_EQ(m_info.m_startMask, 65000);
}

struct TouchTextCase {
    const char* name;
    int tenths;
    const char* text;
};

class TouchTextTest : public ::testing::TestWithParam<TouchTextCase> {};

// Values are held to 0 to 100 tenths before printing, so 250 gives "10.0" and -5 gives "0.0"; 5
// keeps its leading zero as "0.5".
TEST_P(TouchTextTest, PrintsTenthsWithOneDecimal)
{
    EXPECT_EQ(Rules::TouchValueText(GetParam().tenths), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchTextTest,
                         ::testing::Values(TouchTextCase{"Zero", 0, "0.0"}, TouchTextCase{"Nine", 9, "0.9"},
                                           TouchTextCase{"Ten", 10, "1.0"}, TouchTextCase{"Five", 5, "0.5"},
                                           TouchTextCase{"Fifteen", 15, "1.5"},
                                           TouchTextCase{"Hundred", 100, "10.0"},
                                           TouchTextCase{"ANegativeStoredValueIsClamped", -5, "0.0"},
                                           TouchTextCase{"ALargeStoredValueIsClamped", 250, "10.0"}),
                         test::CaseName);

TEST_F(PanelSettingsRulesTest, TouchValuesAreClampedAndTheSameValuesAreNoChange)
{
    // Returns false on a fresh record, which pins the defaults of both times to 5 and of the
    // choice to 0.
    EXPECT_FALSE(Rules::StoreTouch(m_info, 5, 5, 0)) << "the defaults";
    EXPECT_TRUE(Rules::StoreTouch(m_info, 150, -3, 4));
    // The two times are clamped to 0 to 100, so 150 becomes 100 and -3 becomes 0, while the choice
    // 4 is stored as given.
    EXPECT_EQ(m_info.m_touchValue1, 100);
    EXPECT_EQ(m_info.m_touchValue2, 0);
    EXPECT_EQ(m_info.m_touchChoice, 4);
}

// The typed text, the message numbers it switches on, and the text made from the resulting set.
// That last text is sorted and free of duplicates, so it can differ from what was typed:
// "7,3,,98,99" comes back as "3,7,98".
struct SystemMessageCase {
    const char* name;
    const char* typed;
    std::vector<int> enabled;
    const char* shownAgain;
};

class SystemMessageTest : public ::testing::TestWithParam<SystemMessageCase> {};

TEST_P(SystemMessageTest, EnablesTheNumbersBelow99AndIgnoresEveryOtherPiece)
{
    const SystemMessageCase& c = GetParam();
    const std::array<uint8_t, 16> set = Rules::ParseSystemMessages(c.typed);
    CProjInfo info;
    info.m_systemMessageSet = set;
    std::vector<int> enabled;
    // Goes through all 128 bits of the 16 bytes, not just the 99 valid numbers, so a stray bit
    // above 98 fails the test too. Message n is bit n % 8 of byte n / 8: 98 is bit 2 of byte 12.
    for (int number = 0; number < 128; ++number)
        if ((set[static_cast<size_t>(number / 8)] >> (number % 8) & 1) != 0)
            enabled.push_back(number);
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(Rules::SystemMessageText(set), c.shownAgain);
}

// A piece counts only if it is digits throughout, so "7a" is dropped whole and not read as 7. The
// two huge numbers are 2^32 + 1 and 2^64 + 1; either would become message 1 if the parser let it
// wrap at 32 or 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemMessageTest,
    ::testing::Values(SystemMessageCase{"TheEmptyPieceAnd99AreIgnored", "7,3,,98,99", {3, 7, 98}, "3,7,98"},
                      SystemMessageCase{"Nothing", "", {}, ""},
                      SystemMessageCase{"LeadingZerosStillReadAsTheNumber", "0098,00", {0, 98}, "0,98"},
                      SystemMessageCase{"BlanksSignsAndLettersAreIgnored", " 4,+5,-6,7a,8", {8}, "8"},
                      SystemMessageCase{"AHugeNumberDoesNotWrapIntoASmallOne", "4294967297,18446744073709551617",
                                        {},
                                        ""},
                      SystemMessageCase{"DoubledNumbersEnableTheMessageOnce", "12,12", {12}, "12"}),
    test::CaseName);

TEST_F(PanelSettingsRulesTest, OutputOffEmptiesTheTagAndEveryMessage)
{
    EXPECT_TRUE(Rules::StoreSystemMessages(m_info, true, "SysMsg", "1,5,7"));
    EXPECT_EQ(m_info.m_systemMessageTag, "SysMsg");
    EXPECT_EQ(Rules::SystemMessageText(m_info.m_systemMessageSet), "1,5,7");
    // The same numbers in another order give the same set, and the comparison is made on the set
    // and not on the typed text.
    EXPECT_FALSE(Rules::StoreSystemMessages(m_info, true, "SysMsg", "7,5,1"));
    // With output off, the tag and text passed in are ignored, and both stored values are emptied.
    EXPECT_TRUE(Rules::StoreSystemMessages(m_info, false, "SysMsg", "1,5,7"));
    EXPECT_EQ(m_info.m_systemMessageTag, "");
    EXPECT_EQ(m_info.m_systemMessageSet, (std::array<uint8_t, 16>{}));
}

TEST_F(PanelSettingsRulesTest, SwitchingEnhancedOffClearsBit0OfAllLanguagesAndOnTouchesNone)
{
    CLanguageData table;
    table.NormalizeCount(false);
    ASSERT_EQ(table.m_languages.size(), 100u);
    table.m_languages[3]->m_flags = 0x3;
    table.m_languages[99]->m_flags = 0x1;

    // Reports a change although languages 3 and 99 already carry bit 0, so the setting is not
    // worked out from the language flags.
    EXPECT_TRUE(Rules::SetEnhancedSettings(table, true));
    EXPECT_TRUE(Rules::EnhancedSettings(table));
    EXPECT_EQ(table.m_languages[3]->m_flags, 0x3) << "switching on changes no language";
    EXPECT_FALSE(Rules::SetEnhancedSettings(table, true));

    EXPECT_TRUE(Rules::SetEnhancedSettings(table, false));
    EXPECT_FALSE(Rules::EnhancedSettings(table));
    for (const auto& language : table.m_languages)
        EXPECT_EQ(language->m_flags & 0x1, 0) << language->m_name;
    EXPECT_EQ(table.m_languages[3]->m_flags, 0x2) << "other bits stay";

    // Off while already off still clears the languages.
    table.m_languages[5]->m_flags = 0x1;
    // The setting itself does not change here; clearing the bit of language 5 alone makes this a
    // change. The next call finds nothing left to clear and returns false.
    EXPECT_TRUE(Rules::SetEnhancedSettings(table, false));
    EXPECT_EQ(table.m_languages[5]->m_flags, 0);
    EXPECT_FALSE(Rules::SetEnhancedSettings(table, false));
}

TEST_F(PanelSettingsRulesTest, ACompileWordBeyondTheListShowsEntry0AndStaysUntilAnotherIsChosen)
{
    m_info.m_compileOption = 7;
    // Only the displayed entry falls back to 0. The stored 7 must survive being shown, or just
    // opening the page would alter the project.
    EXPECT_EQ(Rules::CompileChoiceShown(m_info.m_compileOption), 0);
    EXPECT_EQ(m_info.m_compileOption, 7);
    EXPECT_EQ(Rules::CompileChoiceShown(1), 1);
    EXPECT_TRUE(Rules::StoreCompileChoice(m_info, 1));
    EXPECT_FALSE(Rules::StoreCompileChoice(m_info, 1));
    // Only 0 and 1 are entries of the list, so 2 is refused and the stored 1 stays.
    EXPECT_FALSE(Rules::StoreCompileChoice(m_info, 2)) << "no such entry";
    EXPECT_EQ(m_info.m_compileOption, 1);
}

TEST_F(PanelSettingsRulesTest, TheErrorDisplayRadioIsBit0OfTheFlagWord)
{
    // Bits 1 and 2 are set beforehand to show that the rule touches bit 0 alone: 0x6 becomes 0x7
    // and then 0x6 again.
    m_info.m_errorFlags = 0x6;
    EXPECT_TRUE(Rules::SetErrorDisplaySecond(m_info, true));
    EXPECT_EQ(m_info.m_errorFlags, 0x7);
    EXPECT_TRUE(Rules::ErrorDisplaySecond(m_info));
    EXPECT_FALSE(Rules::SetErrorDisplaySecond(m_info, true));
    EXPECT_TRUE(Rules::SetErrorDisplaySecond(m_info, false));
    EXPECT_EQ(m_info.m_errorFlags, 0x6);
}

struct NewSlotSizeCase {
    const char* name;
    std::vector<std::string> sizes;
    int size;
    int index;
};

class NewSlotSizeTest : public ::testing::TestWithParam<NewSlotSizeCase> {};

TEST_P(NewSlotSizeTest, KeepsTheOldSizeWhereOfferedElseTheMiddleEntry)
{
    EXPECT_EQ(Rules::SizeIndexForNewSlot(GetParam().sizes, GetParam().size), GetParam().index);
}

// The middle entry is the count divided by two, rounded down: index 2 of four sizes, index 1 of
// three. An empty list has no entry to choose and gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, NewSlotSizeTest,
                         ::testing::Values(NewSlotSizeCase{"Offered", {"8", "10", "12", "16"}, 12, 2},
                                           NewSlotSizeCase{"NotOfferedTakesTheMiddle", {"8", "10", "12", "16"}, 14, 2},
                                           NewSlotSizeCase{"NotOfferedOfThree", {"8", "10", "12"}, 20, 1},
                                           NewSlotSizeCase{"NoSizes", {}, 12, -1}),
                         test::CaseName);

TEST_F(PanelSettingsRulesTest, AnEmptyFontOrSizeListKeepsTheStoredKeyboardFont)
{
    m_info.m_keyboardFont = 2;
    m_info.m_keyboardFontSize = 14;
    // A -1 stands for a list without a selection and leaves its own field alone, so font and size
    // are kept or stored independently. The last argument is the size itself and not a list
    // position: passing 10 stores 10.
    EXPECT_FALSE(Rules::StoreKeyboardFont(m_info, -1, -1));
    EXPECT_EQ(m_info.m_keyboardFont, 2);
    EXPECT_EQ(m_info.m_keyboardFontSize, 14);
    EXPECT_TRUE(Rules::StoreKeyboardFont(m_info, 1, -1));
    EXPECT_EQ(m_info.m_keyboardFont, 1);
    EXPECT_EQ(m_info.m_keyboardFontSize, 14);
    EXPECT_TRUE(Rules::StoreKeyboardFont(m_info, 1, 10));
    EXPECT_EQ(m_info.m_keyboardFontSize, 10);
}

}  // namespace
