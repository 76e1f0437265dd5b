/*
 * Checks the FUNCS.CFG that ships with the program against what the inspector can carry out and
 * against the font files beside it. The fixture loads the real catalogue for each test, without
 * the font check, and the tests only read it. Functions are compared through their code, category
 * times 256 plus number, with the ranges in kInspectorCodes; fonts, character sets and date/time
 * formats are checked for links that must agree with each other. A change to the catalogue or to
 * the inspector's functions usually needs the matching table here changed as well.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "designer/model/Funcs.h"
#include "platform/Files.h"

namespace {

// The folder comes from a macro that the build has to define; the catalogue and its fonts folder
// are read from there.
const std::string kProgramDir = VANTREL_PROGRAM_DIR;

// The function codes the inspector carries out, by category (the code's high byte), as
// its system functions dispatch them; ranges are inclusive.
const std::vector<std::pair<int, int>> kInspectorCodes = {
    // system: alarm list, history, masks, clock and windows
    {0, 5}, {10, 13}, {15, 15}, {20, 22}, {24, 24}, {32, 32}, {100, 102}, {136, 149}, {164, 165}, {200, 200},
    // the entry keyboards an entry object opens, and "no input"
    {256, 258}, {260, 268},
    // project languages 0 to 99
    {512, 611},
    // printing
    {768, 770}, {778, 781}, {788, 789},
    // keys of an entry: delete, RET, ESC, printable characters, clear, steps, keyboard masks
    {1032, 1032}, {1037, 1037}, {1051, 1051}, {1056, 1150}, {1152, 1152}, {1160, 1166},
    // users
    {1280, 1291},
    // value entry keys
    {1544, 1544}, {1581, 1581}, {1584, 1593}, {1664, 1664}, {1672, 1675}, {1681, 1684},
    // unit groups 1 to 10
    {1793, 1802},
    // recipes
    {2048, 2067},
    // curve archive blocks 0 to 99
    {2304, 2403},
    // system values
    {2560, 2565}, {2568, 2575}, {2577, 2582}, {2584, 2585}, {2688, 2688},
    // communication
    {2816, 2820},
    // curve diagrams (3077 and 3092 are none)
    {3072, 3076}, {3078, 3091}, {3093, 3093},
};

class ShippedFuncs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_funcs.Load(kProgramDir + "/FUNCS.CFG", CFuncs::FontCheck::Skip), 0);
    }

    // An ASSERT cannot be used in a function that returns a value, so a missing function is
    // recorded with EXPECT_NE and a default entry is returned. The caller can go on without a null
    // check, and the remaining cases are still tested.
    const COneFunc& Function(int category, int number)
    {
        const COneFunc* function = m_funcs.FindFunction(category, number);
        EXPECT_NE(function, nullptr) << category << "/" << number;
        static const COneFunc none;
        return function ? *function : none;
    }

    CFuncs m_funcs;
};

}  // namespace

TEST_F(ShippedFuncs, LoadsAsVersion140)
{
    EXPECT_TRUE(m_funcs.IsVersionOk());
    EXPECT_EQ(m_funcs.GetVersion(), CVersion(1, 40));
    EXPECT_GT(m_funcs.GetTransferBaseSize(), 0);
    EXPECT_EQ(m_funcs.GetColors().size(), 256u);
}

// Both sides are sets of codes, so the comparison fails for a function that is missing as well as
// for one too many. For example {1280, 1291} stands for category 5, numbers 0 to 11.
TEST_F(ShippedFuncs, FunctionsAreExactlyThoseTheInspectorCarriesOut)
{
    std::set<int> expected;
    for (const auto& [first, last] : kInspectorCodes)
        for (int code = first; code <= last; ++code)
            expected.insert(code);
    std::set<int> listed;
    for (const auto& function : m_funcs.GetFunctions()) {
        // A set would swallow a code listed twice, so the result of the insert is checked here.
        EXPECT_TRUE(listed.insert(function->GetFunctionCode()).second) << "twice: " << function->GetFunctionCode();
        EXPECT_LT(function->m_category, m_funcs.GetCategoryNames().size()) << function->m_name;
    }
    EXPECT_EQ(listed, expected);
    // The highest code, 3093, is 12 * 256 + 21, so the categories run from 0 to 12 and need 13
    // names.
    EXPECT_EQ(m_funcs.GetCategoryNames().size(), 13u);
}

// A second kind of 0 means that the function takes one parameter: the kind must be 0 and
// kSecondParameter must be clear. Kind and flag are stored separately and have to agree, so both
// are compared.
TEST_F(ShippedFuncs, ParameterKindsAreThoseTheInspectorReads)
{
    const struct {
        int category;
        int number;
        int32_t first;
        int32_t second;
    } cases[] = {
        {3, 10, COneFunc::kKindWord, 0},          // 778 print form number
        {3, 12, COneFunc::kKindText, 0},          // 780 hexadecimal control sequence
        {3, 13, COneFunc::kKindPrintMask, 0},     // 781 mask hardcopy
        {5, 7, COneFunc::kKindLevel, 0},          // 1287, 1289, 1290 take a level
        {5, 9, COneFunc::kKindLevel, 0},
        {5, 10, COneFunc::kKindLevel, 0},
        {6, 145, COneFunc::kKindTag, 0},          // 1681 steps a tag
        {8, 0, COneFunc::kKindRecipe, 0},         // recipes name their recipe
        {8, 1, COneFunc::kKindRecipe, 0},
        {8, 19, COneFunc::kKindRecipe, 0},
        {12, 0, COneFunc::kKindCurveDiagram, COneFunc::kKindDateTime},
        {12, 3, COneFunc::kKindCurveDiagram, COneFunc::kKindPercent},
        {12, 14, COneFunc::kKindCurveDiagram, COneFunc::kKindWord},
        {12, 12, COneFunc::kKindCurveBlock, 0},   // the archive functions of the block options page
        {12, 13, COneFunc::kKindCurveBlock, 0},
        {12, 19, COneFunc::kKindCurveBlock, 0},
        {12, 21, COneFunc::kKindCurveBlock, 0},
    };
    for (const auto& c : cases) {
        const COneFunc& function = Function(c.category, c.number);
        EXPECT_EQ(function.m_param1Kind, c.first) << c.category << "/" << c.number;
        EXPECT_TRUE(function.HasFlag(COneFunc::kFirstParameter)) << c.category << "/" << c.number;
        EXPECT_EQ(function.HasFlag(COneFunc::kSecondParameter), c.second != 0) << c.category << "/" << c.number;
        EXPECT_EQ(function.m_param2Kind, c.second) << c.category << "/" << c.number;
    }
    // Both bits of 0x21 are required; a test for non-zero would accept one of them. The two
    // functions after it take no parameter at all.
    EXPECT_EQ(Function(6, 145).m_tagSelection & 0x21, 0x21);
    EXPECT_FALSE(Function(9, 0).HasFlag(COneFunc::kFirstParameter));
    EXPECT_FALSE(Function(0, 12).HasFlag(COneFunc::kFirstParameter));
}

// Written as category and number: 10/128 is code 2688, and 4/140 to 4/142 are 1164 to 1166, the
// last of the entry keys.
TEST_F(ShippedFuncs, KeysShowingValuesAndKeyboardMasks)
{
    for (int number : {0, 1, 5, 8, 15, 21, 24, 25, 128})
        EXPECT_TRUE(Function(10, number).HasFlag(COneFunc::kParameterText)) << number;
    for (int number : {140, 141, 142})
        EXPECT_TRUE(Function(4, number).HasFlag(COneFunc::kOnlyInMode1)) << number;
    EXPECT_TRUE(Function(4, 13).HasFlag(COneFunc::kAllowedInMode1));
    EXPECT_FALSE(Function(0, 100).HasFlag(COneFunc::kAllowedInMode1));
    // Every bit of the mask must be set for each function, so the comparison is with the whole
    // mask and not with zero.
    for (const auto& function : m_funcs.GetFunctions())
        EXPECT_EQ(function->m_flags & COneFunc::kVariantMask, COneFunc::kVariantMask) << function->m_name;
}

// Entry kind 0 is a value entry and kind 1 a text entry. Their lists share only number 0, no
// input, which also has to stand first, because FindFunctionInCombo falls back to entry 0 for a
// function that is not listed.
TEST_F(ShippedFuncs, EntryObjectsAreOfferedTheirKeyboards)
{
    std::vector<std::string> value;
    std::vector<std::string> text;
    m_funcs.FillFunctionCombo(value, 0);
    m_funcs.FillFunctionCombo(text, 1);
    ASSERT_FALSE(value.empty());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(m_funcs.GetFunctionByComboText(1, 0, value), 0);  // the first entry means no input
    EXPECT_EQ(m_funcs.GetFunctionByComboText(1, 0, text), 0);
    std::set<int> valueNumbers;
    // Turns the names back into numbers through the same lookup a dialog would use, so the order
    // of the list after its first entry does not matter.
    for (size_t i = 0; i < value.size(); ++i)
        valueNumbers.insert(m_funcs.GetFunctionByComboText(1, static_cast<int>(i), value));
    EXPECT_EQ(valueNumbers, (std::set<int>{0, 1, 2, 5, 6, 7, 9, 10, 12}));
    std::set<int> textNumbers;
    for (size_t i = 0; i < text.size(); ++i)
        textNumbers.insert(m_funcs.GetFunctionByComboText(1, static_cast<int>(i), text));
    EXPECT_EQ(textNumbers, (std::set<int>{0, 4, 8, 11}));
    for (int number = 0; number <= 12; ++number) {
        // Number 3 has no function (code 259 is left out of the table), so a gap is passed over
        // here and not reported.
        if (const COneFunc* window = m_funcs.FindFunction(1, number)) {
            EXPECT_TRUE(window->HasFlag(COneFunc::kNotForKeys)) << number;
        }
    }
}

// Since the search ignores case, this also proves that no two names are equal apart from their
// case: the same search could not return two different indexes.
TEST_F(ShippedFuncs, CategoryNamesFindTheirCategory)
{
    for (size_t i = 0; i < m_funcs.GetCategoryNames().size(); ++i) {
        int index = -1;
        EXPECT_EQ(m_funcs.FindStringListEntry(m_funcs.GetCategoryNames()[i], &index), 1);
        EXPECT_EQ(index, static_cast<int>(i));
    }
}

// For these seven, the position in the list and the stored number have to be the same.
TEST_F(ShippedFuncs, FirstSevenFontsCarryTheirOwnNumbers)
{
    ASSERT_GE(m_funcs.GetFonts().size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_funcs.GetFonts()[static_cast<size_t>(i)]->m_number, i);
    // The inspector's system font: Arial at 12, whose compiled file it names ARIAL12.FN0.
    const COneFont* system = m_funcs.FindFontByNumber(0);
    // Asserted and not just expected, because the pointer is used on the next line.
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->m_faceName, "Arial");
    ASSERT_NE(system->FindSize(12), nullptr);
    EXPECT_EQ(system->FindSize(12)->m_text, "arial12.fnt");
}

TEST_F(ShippedFuncs, EveryFontHasItsCharsetSizesAndCompiledFiles)
{
    const std::string fonts = kProgramDir + "/fonts/";
    for (const auto& font : m_funcs.GetFonts()) {
        // m_charset is an index into the list of character sets, not a character set number. The
        // cast makes a negative value huge, so it fails here as well.
        EXPECT_LT(static_cast<size_t>(font->m_charset), m_funcs.GetCharsets().size()) << font->m_displayName;
        EXPECT_LE(font->m_faceName.size(), 31u);
        EXPECT_TRUE(font->IsOfferedInMode(CFuncs::GetInstallMode())) << font->m_displayName;
        ASSERT_FALSE(font->m_sizes.empty()) << font->m_displayName;
        // Starting at 0 demands that the first size is positive and that each one is larger than
        // the one before, so no size can occur twice.
        int previous = 0;
        for (const auto& size : font->m_sizes) {
            EXPECT_GT(size->m_size, previous) << font->m_displayName;
            previous = size->m_size;
            // Each size needs two files with the same stem: "arial12.fnt" is cut at its first dot
            // to "arial12", which gives "arial12.fn0".
            const std::string stem = size->m_text.substr(0, size->m_text.find('.'));
            EXPECT_TRUE(platform::FileExists(fonts + size->m_text)) << size->m_text;
            EXPECT_TRUE(platform::FileExists(fonts + stem + ".fn0")) << size->m_text;
        }
    }
}

TEST_F(ShippedFuncs, EveryCharsetHasAFontAndACodePage)
{
    ASSERT_FALSE(m_funcs.GetCharsets().empty());
    EXPECT_EQ(m_funcs.GetCharsetNumber(0), 0);  // the standard set is the ANSI one
    for (size_t i = 0; i < m_funcs.GetCharsets().size(); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_NE(m_funcs.FindFontByName(m_funcs.GetCharsetFont(index), 1), nullptr) << index;
        // Going from index to number and back must end at the same index. Two sets with one number
        // would break this, since the search returns the first of them.
        EXPECT_EQ(m_funcs.FindCharsetIndex(m_funcs.GetCharsetNumber(index)), index);
        EXPECT_FALSE(m_funcs.GetCharsetName(index, false, 0).empty());
        EXPECT_FALSE(m_funcs.GetCharsetName(index, true, 1).empty());
        // Looks from the other side than the font test: here a character set that no font refers
        // to is the error.
        bool hasFont = false;
        for (const auto& font : m_funcs.GetFonts())
            hasFont = hasFont || font->m_charset == index;
        EXPECT_TRUE(hasFont) << "no font for character set " << index;
    }
}

TEST_F(ShippedFuncs, DateTimeFormatsUseOnlyTheInspectorsFields)
{
    ASSERT_FALSE(m_funcs.GetDateTimes().empty());
    for (const auto& format : m_funcs.GetDateTimes()) {
        EXPECT_LE(format->m_pattern.size(), 31u);
        // Holds only while no earlier format has the same pattern, ignoring case, under another
        // number.
        EXPECT_EQ(m_funcs.FindDateTimeByPattern(format->m_pattern), format->m_number);
        EXPECT_FALSE(format->GetExample().empty()) << format->m_pattern;
        // Every field the inspector fills becomes a conversion, so both show the same text.
        size_t fields = 0;
        // Counts each place where a field occurs. Case matters: "mm" and "MM" are two different
        // fields. "YYYY" counts once, as it fits at one place only.
        for (const std::string_view field : {"ss", "mm", "hh", "DD", "MM", "YYYY"})
            for (size_t at = format->m_pattern.find(field); at != std::string::npos; at = format->m_pattern.find(field, at + 1))
                ++fields;
        size_t conversions = 0;
        for (char c : format->GetTimeFormat())
            conversions += c == '%';
        // A year of two digits is not in the list of fields, so it is added here, but only when
        // the pattern has no "YYYY", which contains "YY" too. "DD.MM.YYYY" has 3 fields and needs
        // 3 conversions; "DD.MM.YY" has 2 plus 1, also 3.
        EXPECT_EQ(conversions, fields + (format->m_pattern.find("YY") != std::string::npos &&
                                                 format->m_pattern.find("YYYY") == std::string::npos))
            << format->m_pattern;
    }
}

// The last entry's own bar and the one added by the joining make the two at the end.
TEST_F(ShippedFuncs, PictureFilterEndsWithOneBar)
{
    const std::string filter = m_funcs.GetPictureFilter();
    EXPECT_EQ(filter.substr(filter.size() - 2), "||");
    EXPECT_NE(filter.find("*.bmp"), std::string::npos);
    EXPECT_NE(filter.find("*.pcx"), std::string::npos);
}
