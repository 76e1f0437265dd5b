/*
 * Checks how a font slot of a language leads to a catalogue font and one of its sizes, and how the
 * font and size combo boxes are filled and read from that. A slot holds a font number, the number
 * is looked up in the catalogue of CFuncs, and the size is then looked up in that font's size
 * list. The lookups answer bad input with a fallback entry, so the tests check the found flag or
 * font pointer next to the index. The fixture builds one catalogue and two languages that the
 * tests share.
 */
#include <gtest/gtest.h>

#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/LanguageFonts.h"

namespace {

// Fonts numbered 10 (sizes 8, 10, 12), 20 (sizes 6, 9, 14, 18, 24) and 30 (no sizes).
class LanguageFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddFont(10, "Arial", {8, 10, 12});
        AddFont(20, "Courier New", {6, 9, 14, 18, 24});
        AddFont(30, "Empty", {});
        auto language = std::make_unique<COneLanguage>();
        // Slot 2 holds 99, a number no font in the catalogue has, for the fallback tests. The
        // second language has no slots at all.
        language->m_fontNumbers = {20, 10, 99};
        m_table.m_languages.push_back(std::move(language));
        m_table.m_languages.push_back(std::make_unique<COneLanguage>());
    }

    void AddFont(int number, const std::string& name, const std::vector<int>& sizes)
    {
        auto font = std::make_unique<COneFont>();
        font->m_number = number;
        font->m_displayName = name;
        for (int size : sizes)
            font->m_sizes.push_back(std::make_unique<COneSize>(size, "f.fnt"));
        m_funcs.m_fonts.push_back(std::move(font));
    }

    CFuncs m_funcs;
    CLanguageData m_table;
};

}  // namespace

TEST_F(LanguageFontsTest, CatalogueFontByNumber)
{
    bool found = false;
    const COneFont* font = nullptr;
    EXPECT_EQ(FindCatalogFontIndex(&m_funcs, 20, &found, &font), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(font->m_displayName, "Courier New");
    // An unknown number gives index 0 and the first font, so just the flag tells it from a real
    // hit on font 10. Without a catalogue the font pointer is null as well.
    EXPECT_EQ(FindCatalogFontIndex(&m_funcs, 77, &found, &font), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(font->m_displayName, "Arial");
    EXPECT_EQ(FindCatalogFontIndex(nullptr, 10, &found, &font), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(font, nullptr);
}

// For sizes 8, 10, 12, a request for 11 meets 12 as the first larger one at index 2 and gives
// index 1. For 7 the first larger one is already at index 0, so the result stays 0. For 14 nothing
// is larger, and the result is 0, not the last index.
TEST_F(LanguageFontsTest, SizeIndexIsTheEntryBeforeTheFirstLargerOne)
{
    struct Case {
        int size;
        int index;
        bool found;
    };
    for (const Case& c : {Case{10, 1, true}, Case{9, 0, false}, Case{11, 1, false}, Case{7, 0, false},
                          Case{14, 0, false}, Case{8, 0, true}, Case{12, 2, true}}) {
        // Starts with the opposite of the expected value, so the check fails if the function
        // leaves the flag unwritten.
        bool found = !c.found;
        EXPECT_EQ(FindFontSizeIndex(&m_funcs, 0, c.size, &found), c.index) << c.size;
        EXPECT_EQ(found, c.found) << c.size;
    }
    // A font index outside the catalogue also gives 0.
    EXPECT_EQ(FindFontSizeIndex(&m_funcs, 5, 10), 0);
}

TEST_F(LanguageFontsTest, LanguageFontNumberOfASlot)
{
    bool found = false;
    // The arguments are the slot and then the language. A slot outside the list, above or below,
    // falls back to slot 0, here font 20, with the flag cleared.
    EXPECT_EQ(GetLanguageFontNumber(m_table, 1, 0, &found), 10);
    EXPECT_TRUE(found);
    EXPECT_EQ(GetLanguageFontNumber(m_table, 3, 0, &found), 20);
    EXPECT_FALSE(found);
    EXPECT_EQ(GetLanguageFontNumber(m_table, -1, 0, &found), 20);
    EXPECT_FALSE(found);
    // No slots, or no such language: nothing to index.
    EXPECT_EQ(GetLanguageFontNumber(m_table, 0, 1, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(GetLanguageFontNumber(m_table, 0, 100, &found), 0);
}

TEST_F(LanguageFontsTest, ComboItemNumbers)
{
    const std::vector<std::string> items = {"12", " 8 ", "x", "", "-3", "99999999999"};
    EXPECT_EQ(GetComboItemNumber(items, 0), 12);
    EXPECT_EQ(GetComboItemNumber(items, 1), 8);
    // Text that is no number, an empty or negative entry and a value too large for an int all give
    // -1. The last index, 6, lies one past the end of the list and gives -1 too.
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(GetComboItemNumber(items, i), -1) << i;
}

// The size is passed in and out: the box selects an entry and the size is changed to that entry's
// value, so the selection and the stored size agree.
TEST_F(LanguageFontsTest, SizeComboSelectsTheSizeOrTheEntryItIsDrawnWith)
{
    std::vector<std::string> items;
    int size = 18;
    int fontIndex = -1;
    EXPECT_EQ(FillFontSizeCombo(items, m_table, &m_funcs, 0, 0, size, &fontIndex), 3);
    EXPECT_EQ(items, (std::vector<std::string>{"6", "9", "14", "18", "24"}));
    EXPECT_EQ(size, 18);
    EXPECT_EQ(fontIndex, 1);

    size = 10;  // Courier New has no 10: the entry before the first larger one, as drawn
    // Among 6, 9, 14 the first size above 10 is 14 at index 2, so index 1 is selected and the size
    // becomes 9.
    EXPECT_EQ(FillFontSizeCombo(items, m_table, &m_funcs, 0, 0, size), 1);
    EXPECT_EQ(size, 9);

    // No size at all, or one above every entry: the smallest, as the drawing takes it.
    for (const int unlisted : {0, 30}) {
        size = unlisted;
        EXPECT_EQ(FillFontSizeCombo(items, m_table, &m_funcs, 0, 0, size), 0) << unlisted;
        EXPECT_EQ(size, 6) << unlisted;
        EXPECT_EQ(FindFontSizeIndex(&m_funcs, 1, unlisted), 0) << unlisted;
    }

    size = 12;  // slot 2 holds a number the catalogue lacks: its first font
    EXPECT_EQ(FillFontSizeCombo(items, m_table, &m_funcs, 0, 2, size, &fontIndex), 2);
    EXPECT_EQ(fontIndex, 0);
    EXPECT_EQ(size, 12);

    size = 12;  // slot 7 does not exist: slot 0
    // Slot 0 holds font 20, Courier New. Its first size above 12 is 14 at index 2, so the entry
    // before it, 9, is taken.
    EXPECT_EQ(FillFontSizeCombo(items, m_table, &m_funcs, 0, 7, size, &fontIndex), 1);
    EXPECT_EQ(fontIndex, 1);
    EXPECT_EQ(size, 9);
}

TEST_F(LanguageFontsTest, SizeComboOfAFontWithoutSizesIsEmpty)
{
    m_table.m_languages[0]->m_fontNumbers = {30};
    std::vector<std::string> items = {"old"};
    int size = 12;
    // The old items are cleared, the result -1 means no selection, and the size keeps its value
    // because there is no entry to take it from.
    EXPECT_EQ(FillFontSizeCombo(items, m_table, &m_funcs, 0, 0, size), -1);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(size, 12);
}

TEST_F(LanguageFontsTest, FontSlotCombo)
{
    EXPECT_EQ(FormatFontSlotText(3, "Arial"), "03: Arial");
    std::vector<std::string> items;
    FillLanguageFontCombo(items, m_table, &m_funcs, 0);
    // Slot 2 holds the unknown number 99 and shows the first catalogue font. Slots 1 and 2 thus
    // have the same font name, and the slot number in front keeps their entries apart.
    EXPECT_EQ(items, (std::vector<std::string>{"00: Courier New", "01: Arial", "02: Arial"}));
    EXPECT_EQ(SelectLanguageFontInCombo(items, 1, m_table, &m_funcs, 0), 1);
    EXPECT_EQ(SelectLanguageFontInCombo(items, 2, m_table, &m_funcs, 0), 2);
    // When no item matches the slot, the first one is selected.
    EXPECT_EQ(SelectLanguageFontInCombo({"x"}, 1, m_table, &m_funcs, 0), 0);
    FillLanguageFontCombo(items, m_table, &m_funcs, 100);
    // A language outside the table leaves an empty list, not the previous items.
    EXPECT_TRUE(items.empty());
}

TEST_F(LanguageFontsTest, FontByComboText)
{
    const std::vector<std::string> items = {"arial", "COURIER NEW", "Nothing"};
    int selected = 1;
    const COneFont* font = nullptr;
    // Names are compared without regard to case.
    EXPECT_EQ(FindFontByComboText(items, selected, &m_funcs, &font), 1);
    EXPECT_EQ(font->m_number, 20);
    selected = -1;
    // With no selection the first item is taken, and the selection is changed to match.
    EXPECT_EQ(FindFontByComboText(items, selected, &m_funcs, &font), 0);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(font->m_number, 10);
    selected = 2;
    // An unknown name also gives index 0, the index of a real font. The null pointer is what tells
    // the two apart, so callers have to test it before using the index.
    EXPECT_EQ(FindFontByComboText(items, selected, &m_funcs, &font), 0);
    EXPECT_EQ(font, nullptr);
}
