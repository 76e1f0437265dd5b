/*
 * Checks the rules behind a sheet that edits languages and their font slots: the lines it lists,
 * the search for a language file, stepping through the numbers, and adding, changing and deleting
 * slots. The fixture supplies a small font catalogue and 100 languages with equal slots, and the
 * editing rules change that table in place and return whether they did. A slot is added to or
 * removed from the whole table at once, so the languages keep equal slot counts; several tests
 * therefore look at languages the call did not name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneFont.h"
#include "designer/tags/LanguageSheetRules.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

namespace Rules = LanguageSheetRules;

// Appends a font to the catalogue, which then owns it. Slots refer to a font by its number, not by
// its position in the catalogue.
void AddFont(CFuncs& funcs, int number, const std::string& name, int availability = 0)
{
    auto font = std::make_unique<COneFont>();
    font->m_number = number;
    font->m_displayName = name;
    font->m_faceName = name;
    font->m_availability = availability;
    funcs.m_fonts.push_back(std::move(font));
}

class LanguageSheetRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddFont(m_funcs, 10, "Small");
        AddFont(m_funcs, 20, "Large");
        // The availability flag is there for the test of the offered names, which must leave this
        // font out.
        AddFont(m_funcs, 30, "Hidden", COneFont::kNotInMode1);
        // One hundred entries cover the numbers 0 to 99, the range within which the step test must
        // stay.
        for (int i = 0; i < 100; ++i) {
            auto language = std::make_unique<COneLanguage>();
            language->m_name = "L" + std::to_string(i);
            // Slots 0 and 2 share font 10 and slot 1 has font 20, so a result that names Large can
            // only come from slot 1.
            language->m_fontNumbers = {10, 20, 10};
            m_table.m_languages.push_back(std::move(language));
        }
    }

    CFuncs m_funcs;
    CLanguageData m_table;
};

TEST_F(LanguageSheetRulesTest, ListLinesShowTheErrorFontOnlyInEnhancedGraphicMode)
{
    COneLanguage& seven = *m_table.m_languages[7];
    seven.m_name = "D\xFC" "sseldorf";
    // The flag, the slot and the size work together: slot 1 of this language holds number 20,
    // which the catalogue resolves to Large, and the size is appended as "Large: 14".
    seven.m_flags = COneLanguage::kOwnErrorFont;
    seven.m_fontSlot = 1;
    seven.m_fontSize = 14;
    // Taken from the resources instead of being spelled out, so the expectation holds whichever
    // string table is active.
    const std::string textMode = LoadResString(836);
    // The font appears only if the language has its own error font and the last argument is true.
    // Lacking either one, the line ends in the replacement text, as the next two lines show.
    EXPECT_EQ(Rules::LanguageListLine(m_table, &m_funcs, 7, true), "g07:\tD\xFCsseldorf\tLarge: 14");
    EXPECT_EQ(Rules::LanguageListLine(m_table, &m_funcs, 7, false), "g07:\tD\xFCsseldorf\t" + textMode);
    EXPECT_EQ(Rules::LanguageListLine(m_table, &m_funcs, 8, true), "g08:\tL8\t" + textMode);
}

TEST(LanguageSheetRules, CurrentLanguageLinesReadBackTheirNumber)
{
    EXPECT_EQ(Rules::CurrentLanguageLine(3, "Greek"), "03:    Greek");
    // The number must have two digits, as the line builder writes it: "99:" is read even without a
    // name, but "7:" and an empty line give -1.
    EXPECT_EQ(Rules::ParseCurrentLanguageLine("03:    Greek"), 3);
    EXPECT_EQ(Rules::ParseCurrentLanguageLine("99:"), 99);
    EXPECT_EQ(Rules::ParseCurrentLanguageLine("7:"), -1);
    EXPECT_EQ(Rules::ParseCurrentLanguageLine(""), -1);
}

TEST(LanguageSheetRules, ALanguageFileCountsWhateverTheCaseOfItsName)
{
    test::TempDir dir;
    // The stream is a temporary, so the file is closed before the lookup begins.
    std::ofstream(dir.Path() / "PROJ.G03") << "x";
    const std::string folder = dir.Path().string() + "/";
    // The file looked for is the project's base name with the extension g and a two-digit number.
    // On a file system that distinguishes case, opening "Proj.g03" would miss "PROJ.G03", so the
    // names have to be compared without regard to case.
    EXPECT_TRUE(Rules::HasLanguageFile(folder, "Proj.prj", 3));
    EXPECT_FALSE(Rules::HasLanguageFile(folder, "Proj.prj", 4));
    // A directory with a fitting name is not a language file, so a match by name alone is not
    // enough.
    std::filesystem::create_directory(dir.Path() / "Proj.g05");
    EXPECT_FALSE(Rules::HasLanguageFile(folder, "Proj.prj", 5));
    EXPECT_FALSE(Rules::HasLanguageFile(std::string(), "Proj.prj", 3));
}

TEST_F(LanguageSheetRulesTest, SlotLinesNameTheCatalogueFont)
{
    EXPECT_EQ(Rules::SlotLine(&m_funcs, 1, 20), "01:\tLarge");
    // No font has the number 99, so the line falls back to Small, the first font of the catalogue.
    // Without a catalogue the name becomes question marks.
    EXPECT_EQ(Rules::SlotLine(&m_funcs, 2, 99), "02:\tSmall");
    EXPECT_EQ(Rules::SlotLine(nullptr, 0, 10), "00:\t ???");
    EXPECT_EQ(Rules::OfferedFontNames(&m_funcs), (std::vector<std::string>{"Small", "Large"}));
}

struct StepCase {
    const char* name;
    int language;
    int steps;
    int result;
};
using test::PrintTo;

class LanguageSheetSpin : public ::testing::TestWithParam<StepCase> {};

TEST_P(LanguageSheetSpin, UpRaisesTheNumberWithinTheTable)
{
    EXPECT_EQ(Rules::StepLanguage(GetParam().language, GetParam().steps), GetParam().result);
}

// The result is held within 0 to 99: 95 with 10 steps would be 105 and ends at 99, and one step
// down from 0 stays at 0.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageSheetSpin,
                         ::testing::Values(StepCase{"Up", 0, 1, 1}, StepCase{"Down", 5, -1, 4},
                                           StepCase{"BelowZero", 0, -1, 0}, StepCase{"AboveLast", 99, 1, 99},
                                           StepCase{"Accelerated", 95, 10, 99}),
                         test::CaseName);

TEST_F(LanguageSheetRulesTest, AddGivesLanguageBItsFontAndEveryOtherLanguageAs)
{
    ASSERT_TRUE(Rules::AddSlot(m_table, 8, 10, 20));
    for (int i = 0; i < 100; ++i) {
        // Must be an assertion that ends the test, because the next line reads index 3 and would
        // run past a list that had not grown.
        ASSERT_EQ(m_table.m_languages[i]->m_fontNumbers.size(), 4u);
        EXPECT_EQ(m_table.m_languages[i]->m_fontNumbers[3], i == 8 ? 20 : 10) << i;
    }
}

TEST_F(LanguageSheetRulesTest, AddStopsAtTheSlotLimit)
{
    // A single full language is enough to refuse the new slot. Language 0 still has three slots
    // afterwards, so the limit has to be checked across the table before the first list grows.
    m_table.m_languages[4]->m_fontNumbers.assign(Rules::kMaxSlots, 10);
    EXPECT_FALSE(Rules::AddSlot(m_table, 1, 10, 20));
    EXPECT_EQ(m_table.m_languages[0]->m_fontNumbers.size(), 3u);
}

// Offered and deleted are separate because the two calls look at different things: the offer
// weighs the selections of both languages, the deletion gets only that of language A.
struct DeleteCase {
    const char* name;
    int slotA;
    int slotB;
    bool offered;
    bool deleted;
};

// Takes the parameter interface on its own, because TestWithParam would bring in a second
// testing::Test base beside the one of the fixture.
class LanguageSheetDelete : public LanguageSheetRulesTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(LanguageSheetDelete, OnlyTheLastSlotAndNeverSlotZero)
{
    // Languages A = 0 and B = 1, three slots each.
    EXPECT_EQ(Rules::CanDeleteSlot(m_table, 0, GetParam().slotA, 1, GetParam().slotB), GetParam().offered);
    // Comes after the question whether deleting is possible, since a successful deletion changes
    // the slot count that the answer depends on.
    EXPECT_EQ(Rules::DeleteSlot(m_table, 0, GetParam().slotA), GetParam().deleted);
    // Language 50 belongs to neither selection, so its count shows that the deletion reaches
    // beyond languages A and B.
    EXPECT_EQ(m_table.m_languages[50]->m_fontNumbers.size(), GetParam().deleted ? 2u : 3u);
}

// With three slots the last one is 2. In the second case the offer stands because B has its last
// slot selected, yet deleting A's slot 1 is refused. A selection of 0 or -1 in A blocks the offer
// even when B is on its last slot, whereas B may be on 0.
INSTANTIATE_TEST_SUITE_P(Cases, LanguageSheetDelete,
                         ::testing::Values(DeleteCase{"LastOfA", 2, 0, true, true},
                                           DeleteCase{"MiddleOfAWithLastOfB", 1, 2, true, false},
                                           DeleteCase{"Middle", 1, 1, false, false},
                                           DeleteCase{"SlotZero", 0, 2, false, false},
                                           DeleteCase{"NoSelection", -1, 2, false, false}),
                         test::CaseName);

TEST_F(LanguageSheetRulesTest, SlotFontsAndRefilledSelections)
{
    EXPECT_TRUE(Rules::SetSlotFont(m_table, 3, 2, 20));
    EXPECT_EQ(m_table.m_languages[3]->m_fontNumbers[2], 20);
    // Slot 3 and, on the next line, language 100 are each one past the end; both are refused.
    EXPECT_FALSE(Rules::SetSlotFont(m_table, 3, 3, 20));
    EXPECT_FALSE(Rules::SetSlotFont(m_table, 100, 0, 20));
    // Arguments are the old selection and the new number of entries. A selection that still fits
    // is kept, 5 or -1 among three entries becomes the last index 2, and an empty list gives -1.
    EXPECT_EQ(Rules::RefilledSelection(1, 3), 1);
    EXPECT_EQ(Rules::RefilledSelection(5, 3), 2);
    EXPECT_EQ(Rules::RefilledSelection(-1, 3), 2);
    EXPECT_EQ(Rules::RefilledSelection(0, 0), -1);
}

// The typed name is UTF-8, while the stored one holds the bytes of the project's code page, so the
// two can differ in length.
struct NameCase {
    const char* name;
    const char* typed;
    Rules::NameCheck check;
    const char* stored;
};

class LanguageSheetName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LanguageSheetName, TwentyBytesOfTheProjectsCodePage)
{
    // The starting text reveals whether a refused name was written: both refusals must leave it
    // alone.
    std::string stored = "unchanged";
    EXPECT_EQ(Rules::CheckLanguageName(GetParam().typed, &stored), GetParam().check);
    EXPECT_EQ(stored, GetParam().stored);
}

// The limit counts bytes after conversion: twenty umlauts take 40 bytes in UTF-8 but 20 once
// converted, so they fit, while 21 plain letters do not. Letters the code page lacks are refused
// with a result of their own. An empty name is valid and overwrites the stored text.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageSheetName,
    ::testing::Values(NameCase{"Plain", "English", Rules::NameCheck::Valid, "English"},
                      NameCase{"Umlauts", "Deutsch \xC3\xBC", Rules::NameCheck::Valid, "Deutsch \xFC"},
                      NameCase{"TwentyUmlauts", "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
                                                "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
                                                "\xC3\xBC\xC3\xBC",
                               Rules::NameCheck::Valid,
                               "\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC\xFC"},
                      NameCase{"TwentyOne", "abcdefghijklmnopqrstu", Rules::NameCheck::TooLong, "unchanged"},
                      NameCase{"Cyrillic", "\xD0\xA0\xD1\x83\xD1\x81", Rules::NameCheck::NotStorable, "unchanged"},
                      NameCase{"Empty", "", Rules::NameCheck::Valid, ""}),
    test::CaseName);

TEST(LanguageSheetRules, NameMessages)
{
    EXPECT_EQ(Rules::NameCheckMessage(Rules::NameCheck::TooLong), 44341u);
    EXPECT_EQ(Rules::NameCheckMessage(Rules::NameCheck::NotStorable), 44342u);
}

}  // namespace
