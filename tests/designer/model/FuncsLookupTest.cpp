/*
 * Tests the searches in a loaded function catalogue: functions, categories, fonts, character sets,
 * date/time formats and the lists a combo box shows. The fixture fills a CFuncs by hand, stores it
 * in an archive and loads it into m_funcs under a fixed clock, since the example texts are made
 * during a load. The searches differ in what they give when nothing matches (null, -1, 0, the
 * first entry or a default), and callers depend on it, so the tests spell out the failing cases
 * too. The tests on a plain CFuncs cover empty lists and the clock used by default.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFont>

#include <string>
#include <vector>

#include "designer/model/Funcs.h"
#include "platform/Archive.h"
#include "platform/WallClock.h"

namespace {

using Entries = std::vector<std::string>;

// Month, day, minute and second have one digit each, so the example texts also show the leading
// zeros: 05.03.2001 and 14:07:09.
const QDateTime kLoadTime(QDate(2001, 3, 5), QTime(14, 7, 9));

// The availability is no field of its own but sits inside m_flags, shifted by kAvailabilityShift.
// Category and number are cut to 8 bits, so test values must stay within 0 to 255.
void AddFunction(CFuncs& funcs, int category, int number, const std::string& name, uint32_t flags = 0,
                 int availability = 0)
{
    auto function = std::make_unique<COneFunc>();
    function->m_category = static_cast<uint8_t>(category);
    function->m_number = static_cast<uint8_t>(number);
    function->m_name = name;
    function->m_flags = COneFunc::kNewFlags | flags | (static_cast<uint32_t>(availability) << COneFunc::kAvailabilityShift);
    funcs.m_functions.push_back(std::move(function));
}

// Gives each font exactly one size, 12; the count of released handles further down relies on that.
void AddFont(CFuncs& funcs, int number, const std::string& display, const std::string& face, int availability)
{
    auto font = std::make_unique<COneFont>();
    font->m_number = number;
    font->m_displayName = display;
    font->m_faceName = face;
    font->m_availability = availability;
    font->m_sizes.push_back(std::make_unique<COneSize>(12, display + "12.fnt"));
    funcs.m_fonts.push_back(std::move(font));
}

// The short names are the first three letters, so "Cyrillic" gives "Cyr" and "Kyrillisch" gives
// "Kyr".
void AddCharset(CFuncs& funcs, int number, const std::string& face, const std::string& english, const std::string& german)
{
    auto charset = std::make_unique<COneCharset>();
    charset->m_number = number;
    charset->m_fontFace = face;
    charset->m_englishName = english;
    charset->m_englishShortName = english.substr(0, 3);
    charset->m_germanName = german;
    charset->m_germanShortName = german.substr(0, 3);
    funcs.m_charsets.push_back(std::move(charset));
}

// A catalogue as the designer has it after a load, built through a store and a load so
// the derived texts are made as a load makes them.
class FuncsLookup : public ::testing::Test {
protected:
    // The order of the calls is part of the fixture, as later tests expect list positions: the
    // second "Help" is function 6 and "Text keyboard" is 3. Some values are double on purpose (the
    // name "Help", face "Courier New", character set 204, format number 2) to show which one a
    // search picks.
    void SetUp() override
    {
        CFuncs built;
        built.m_categoryNames = {"System", "Input windows", "Project language"};
        AddFunction(built, 0, 12, "Help");
        AddFunction(built, 1, 0, "No input", COneFunc::kNotForKeys, 2);
        AddFunction(built, 1, 1, "Numeric keyboard", COneFunc::kNotForKeys, 0);
        AddFunction(built, 1, 4, "Text keyboard", COneFunc::kNotForKeys, 1);
        AddFunction(built, 1, 9, "Decimal keyboard", COneFunc::kNotForKeys, 0);
        AddFunction(built, 1, 3, "Hidden window", COneFunc::kNotForKeys, 3);
        AddFunction(built, 2, 1, "Help");  // the same name in another category
        AddFont(built, 0, "Arial", "Arial", 0);
        AddFont(built, 1, "Old", "Courier New", COneFont::kNotInMode0);
        AddFont(built, 2, "New", "Courier New", COneFont::kNotInMode1);
        AddCharset(built, 0, "Arial", "Western", "Westlich");
        AddCharset(built, 204, "Courier New", "Cyrillic", "Kyrillisch");
        AddCharset(built, 204, "Arial", "Second Cyrillic", "Zweites Kyrillisch");
        built.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YYYY", 7));
        built.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm:ss", 2));
        built.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 2));
        platform::Archive out;
        built.Serialize(out);
        // Has to come before the load, because Serialize makes the example texts from this clock.
        m_funcs.SetClock([] { return kLoadTime; });
        ASSERT_EQ(platform::LoadArchive(out.Bytes(), [this](platform::Archive& in) {
                      m_funcs.Serialize(in);
                      return 0;
                  }),
                  0);
    }

    CFuncs m_funcs;
};

}  // namespace

// Number 1 exists in categories 1 and 2 but not in 0, and swapping 0 and 12 finds nothing, so both
// values must match and their order counts.
TEST_F(FuncsLookup, FindFunctionByCategoryAndNumber)
{
    ASSERT_NE(m_funcs.FindFunction(0, 12), nullptr);
    EXPECT_EQ(m_funcs.FindFunction(0, 12)->m_name, "Help");
    EXPECT_EQ(m_funcs.FindFunction(2, 1)->m_category, 2);
    EXPECT_EQ(m_funcs.FindFunction(0, 1), nullptr);
    EXPECT_EQ(m_funcs.FindFunction(12, 0), nullptr);
}

// The category is input and output: -1 searches them all and is replaced by the category found. A
// failed search must leave both variables alone, which is why the number starts at -5, a value no
// function has.
TEST_F(FuncsLookup, FindFunctionByNameInACategoryOrAny)
{
    const struct {
        const char* name;
        int category;
        bool found;
        int foundCategory;
        int foundNumber;
    } cases[] = {
        {"Help", -1, true, 0, 12},
        {"Help", 2, true, 2, 1},
        {"Help", 1, false, 1, -5},
        {"help", -1, false, -1, -5},  // exact comparison
        {"Text keyboard", -1, true, 1, 4},
    };
    for (const auto& c : cases) {
        int category = c.category;
        int number = -5;
        const COneFunc* function = m_funcs.FindFunctionByName(c.name, &category, &number);
        EXPECT_EQ(function != nullptr, c.found) << c.name;
        EXPECT_EQ(category, c.foundCategory) << c.name;
        EXPECT_EQ(number, c.foundNumber) << c.name;
    }
}

// The entry kind is compared with each input window's availability, and 2 fits every kind tried
// here, so "No input" is always listed. The old content of the list is dropped. The result is 7,
// the number of functions in the catalogue, although only three names are listed; it must not be
// used as the length of the list.
TEST_F(FuncsLookup, FunctionComboOffersInputWindowsByEntryKind)
{
    Entries entries{"stale"};
    EXPECT_EQ(m_funcs.FillFunctionCombo(entries, 0), 7);
    EXPECT_EQ(entries, (Entries{"No input", "Numeric keyboard", "Decimal keyboard"}));
    m_funcs.FillFunctionCombo(entries, 1);
    EXPECT_EQ(entries, (Entries{"No input", "Text keyboard"}));
    m_funcs.FillFunctionCombo(entries, 3);
    EXPECT_EQ(entries, (Entries{"No input", "Hidden window"}));
}

// The number is input and output. If its function is not in the list, the selection falls back to
// entry 0 and the number is changed to that entry's function, so that what is shown and what is
// stored agree.
TEST_F(FuncsLookup, FindFunctionInComboFallsBackToTheFirstEntry)
{
    const Entries entries{"No input", "Numeric keyboard", "Decimal keyboard"};
    const struct {
        uint16_t number;
        int result;
        uint16_t numberAfter;
    } cases[] = {
        {9, 2, 9},    // listed
        {1, 1, 1},
        {4, 0, 0},    // in the catalogue, not listed: entry 0's function
        {77, 0, 0},   // not in the catalogue
    };
    for (const auto& c : cases) {
        uint16_t number = c.number;
        EXPECT_EQ(m_funcs.FindFunctionInCombo(1, number, entries), c.result) << c.number;
        EXPECT_EQ(number, c.numberAfter) << c.number;
    }
    // The list order decides the result: 4 is now entry 0 and stays 4. With "Decimal keyboard" as
    // the only entry, 4 is not listed and becomes 9. An empty list has no entry to fall back to,
    // so the result is -1 and 77 is kept.
    uint16_t number = 4;
    EXPECT_EQ(m_funcs.FindFunctionInCombo(1, number, Entries{"Text keyboard", "No input"}), 0);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(m_funcs.FindFunctionInCombo(1, number, Entries{"Decimal keyboard"}), 0);
    EXPECT_EQ(number, 9);
    number = 77;
    EXPECT_EQ(m_funcs.FindFunctionInCombo(1, number, Entries{}), -1);
    EXPECT_EQ(number, 77);
}

// The text at the index is looked up by name within the category, or in all of them for -1. Entry
// 0 is "Help": category -1 gives function 0 with number 12, category 2 gives function 6 with
// number 1. A name that is not in the category, an unknown name and an index outside the list all
// give 0 for both, so a catalogue index of 0 does not by itself mean that something was found.
TEST_F(FuncsLookup, ComboTextGivesCatalogueIndexAndNumber)
{
    const Entries entries{"Help", "Text keyboard", "Unknown"};
    const struct {
        int category;
        int index;
        int catalogueIndex;
        int number;
    } cases[] = {
        {-1, 0, 0, 12}, {2, 0, 6, 1}, {1, 1, 3, 4}, {0, 1, 0, 0}, {-1, 2, 0, 0}, {-1, -1, 0, 0}, {-1, 3, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_funcs.FindFunctionByComboText(c.category, c.index, entries), c.catalogueIndex)
            << c.category << "/" << c.index;
        EXPECT_EQ(m_funcs.GetFunctionByComboText(c.category, c.index, entries), c.number) << c.category << "/" << c.index;
    }
}

// Unlike the function names, these are compared without regard to case. A failed search sets the
// index to 0 instead of leaving the 2 from the call before, so callers must look at the result.
TEST_F(FuncsLookup, CategoryNamesAreFoundIgnoringCase)
{
    int index = -1;
    EXPECT_EQ(m_funcs.FindStringListEntry("input WINDOWS", &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(m_funcs.FindStringListEntry("Project language", &index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(m_funcs.FindStringListEntry("Printing", &index), 0);
    EXPECT_EQ(index, 0);
}

// Both Courier New fonts match by face, and the mode decides between them. The search by number
// takes no mode and also finds font 2, which is not offered in mode 1.
TEST_F(FuncsLookup, FontsByFaceSkipThoseNotOfferedInTheMode)
{
    EXPECT_EQ(m_funcs.FindFontByName("arial", 0)->m_number, 0);
    EXPECT_EQ(m_funcs.FindFontByName("COURIER NEW", 0)->m_number, 2);  // font 1 is flagged 2
    EXPECT_EQ(m_funcs.FindFontByName("Courier New", 1)->m_number, 1);  // font 2 is flagged 4
    EXPECT_EQ(m_funcs.FindFontByName("Times New Roman", 1), nullptr);
    EXPECT_EQ(m_funcs.FindFontByNumber(2)->m_displayName, "New");
    EXPECT_EQ(m_funcs.FindFontByNumber(3), nullptr);
}

// Language 0 is English and 1 is German, and -1 takes the language of the user interface. Any
// other number, given directly or through the interface, ends in English: with -1 and interface
// language 3 the name is "Cyrillic". A language given directly wins over the interface, and an
// index outside the list gives an empty text.
TEST_F(FuncsLookup, CharsetNamesByLanguageWithEnglishForTheOthers)
{
    const struct {
        int index;
        bool shortName;
        int language;
        int uiLanguage;
        const char* name;
    } cases[] = {
        {1, false, 0, 1, "Cyrillic"},  {1, true, 0, 1, "Cyr"},       {1, false, 1, 0, "Kyrillisch"},
        {1, true, 1, 0, "Kyr"},        {1, false, -1, 0, "Cyrillic"}, {1, false, -1, 1, "Kyrillisch"},
        {1, false, -1, 3, "Cyrillic"}, {1, false, 2, 1, "Cyrillic"},  {3, false, 0, 0, ""},
        {-1, false, 1, 1, ""},
    };
    for (const auto& c : cases) {
        // The setting stays in m_funcs from one case to the next, so it is set again for each.
        m_funcs.SetUiLanguage(c.uiLanguage);
        EXPECT_EQ(m_funcs.GetCharsetName(c.index, c.shortName, c.language), c.name)
            << c.index << " " << c.shortName << " " << c.language << " " << c.uiLanguage;
    }
}

// Reading by index never fails: outside the list the number is 1 and the face "Arial". Searching
// does fail, with -1. Where two sets share a value the first one wins, so 204 gives index 1 and
// not 2, and Arial gives 0.
TEST_F(FuncsLookup, CharsetNumbersAndFacesWithTheirFallbacks)
{
    EXPECT_EQ(m_funcs.GetCharsetNumber(0), 0);
    EXPECT_EQ(m_funcs.GetCharsetNumber(1), 204);
    EXPECT_EQ(m_funcs.GetCharsetNumber(3), 1);
    EXPECT_EQ(m_funcs.GetCharsetNumber(-1), 1);
    EXPECT_EQ(m_funcs.FindCharsetIndex(204), 1);
    EXPECT_EQ(m_funcs.FindCharsetIndex(238), -1);
    EXPECT_EQ(m_funcs.GetCharsetFont(1), "Courier New");
    EXPECT_EQ(m_funcs.GetCharsetFont(3), "Arial");
    EXPECT_EQ(m_funcs.FindCharsetByFont("courier new"), 1);
    EXPECT_EQ(m_funcs.FindCharsetByFont("ARIAL"), 0);
    EXPECT_EQ(m_funcs.FindCharsetByFont("Symbol"), -1);
}

// FindDateTimeByPattern returns a format's number and FindDateTimeIndex its place in the list. Two
// formats have number 2, and the search by number takes the first, "hh:mm:ss" at index 1. "YYYY"
// is only a part of a pattern and does not match. An unknown number ends at the first format,
// which the found flag tells apart from a real hit.
TEST_F(FuncsLookup, DateTimeFormatsByPatternAndNumber)
{
    Entries entries{"stale"};
    EXPECT_EQ(m_funcs.FillDateTimeCombo(entries), 3);
    EXPECT_EQ(entries, (Entries{"DD.MM.YYYY", "hh:mm:ss", "hh:mm"}));
    EXPECT_EQ(m_funcs.FindDateTimeByPattern("HH:MM"), 2);
    EXPECT_EQ(m_funcs.FindDateTimeByPattern("dd.mm.yyyy"), 7);
    EXPECT_EQ(m_funcs.FindDateTimeByPattern("YYYY"), 7);  // none: the first format's number
    bool found = false;
    EXPECT_EQ(m_funcs.FindDateTimeIndex(2, &found), 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(m_funcs.FindDateTimeIndex(5, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(m_funcs.GetDateTimeText(2, false), "hh:mm:ss");
    EXPECT_EQ(m_funcs.GetDateTimeText(2, true), "14:07:09");
    EXPECT_EQ(m_funcs.GetDateTimeText(99, false), "DD.MM.YYYY");
    EXPECT_EQ(m_funcs.GetDateTimeText(99, true), "05.03.2001");
}

TEST(Funcs, ExampleTextsAreMadeWithTheInstalledWallClock)
{
    CFuncs built;
    built.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 2));
    platform::Archive out;
    built.Serialize(out);
    // Installed after the store and before the load, because the load makes the text. No clock is
    // set on the catalogue itself, so it has to use this one.
    platform::ScopedWallClock clock(QDateTime(QDate(2030, 1, 2), QTime(23, 58, 0)));
    CFuncs funcs;
    ASSERT_EQ(platform::LoadArchive(out.Bytes(), [&funcs](platform::Archive& in) {
                  funcs.Serialize(in);
                  return 0;
              }),
              0);
    EXPECT_EQ(funcs.GetDateTimeText(2, true), "23:58");
}

// With no first format to fall back to, the search by pattern gives -1 and the text is empty, yet
// FindDateTimeIndex still returns 0. Code that uses that index must check that the list has
// entries.
TEST(Funcs, EmptyListsGiveEmptyTextsOrNone)
{
    const CFuncs funcs;
    EXPECT_EQ(funcs.FindDateTimeByPattern("hh:mm"), -1);
    EXPECT_EQ(funcs.GetDateTimeText(0, true), "");
    EXPECT_EQ(funcs.FindDateTimeIndex(0), 0);
    EXPECT_EQ(funcs.GetCharsetName(0, false, 0), "");
    EXPECT_EQ(funcs.GetCharsetNumber(0), 1);
    EXPECT_EQ(funcs.GetCharsetFont(0), "Arial");
    EXPECT_EQ(funcs.FindFontByName("Arial", 1), nullptr);
    Entries entries{"stale"};
    EXPECT_EQ(funcs.FillFunctionCombo(entries, 0), 0);
    EXPECT_TRUE(entries.empty());
}

// Each entry brings its own closing bar, and joining adds a single one at the end, which makes the
// double bar that closes the filter. Without entries a bitmap filter is used.
TEST(Funcs, PictureFilterJoinsTheEntries)
{
    CFuncs funcs;
    EXPECT_EQ(funcs.GetPictureFilter(), "Bitmap (*.bmp)|*.bmp||");
    funcs.m_pictureFilters = {"Bitmap (*.bmp)|*.bmp|", "PCX (*.pcx)|*.pcx|"};
    EXPECT_EQ(funcs.GetPictureFilter(), "Bitmap (*.bmp)|*.bmp|PCX (*.pcx)|*.pcx||");
}

// Three fonts with one size each hold a handle, so the result is 3.
TEST_F(FuncsLookup, ReleasingSizeFontsDropsEveryHandle)
{
    for (const auto& font : m_funcs.GetFonts())
        font->m_sizes[0]->SetFontHandle(QFont("Arial", 12));
    EXPECT_NE(m_funcs.GetFonts()[2]->m_sizes[0]->GetFontHandle(), nullptr);
    EXPECT_EQ(m_funcs.ReleaseSizeFonts(), 3);
    for (const auto& font : m_funcs.GetFonts())
        EXPECT_EQ(font->m_sizes[0]->GetFontHandle(), nullptr);
}
