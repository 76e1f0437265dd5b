/*
 * Checks the rules behind choosing, adding, listing and exporting numbered texts. The tests build
 * small text lists in memory and compare the resulting entry, row, range or text number. A
 * position in the list, a text's number and a displayed row are three different things here, and
 * many cases are chosen so that they differ. The start values for an export feed the range check,
 * which has to refuse those of an empty list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneText.h"
#include "designer/model/TextExchange.h"
#include "designer/tags/TextDefineRules.h"
#include "support/CaseNames.h"

namespace {

// Keeps the given order, without sorting by number. The returned list owns its texts, so pointers
// taken from it are valid just as long as the list lives.
TextList MakeList(const std::vector<std::pair<int, const char*>>& texts)
{
    TextList list;
    for (const auto& [number, text] : texts)
        list.push_back(std::make_unique<COneText>(text, number, 0));
    return list;
}

// Here expectedIndex is a position in texts, not a text number.
struct PreselectCase {
    const char* name;
    std::vector<std::pair<int, const char*>> texts;
    bool withNumber;
    int number;
    int expectedIndex;  // -1: none
};
using test::PrintTo;

class TextDefinePreselect : public ::testing::TestWithParam<PreselectCase> {};

// A number that is found selects its text: 9 is at position 2. A number that is missing, such as
// 7, falls back to position 1, and if the list has no such position the result is null.
TEST_P(TextDefinePreselect, TheNumbersTextOrTheSecondEntryOfTheList)
{
    const TextList list = MakeList(GetParam().texts);
    const int number = GetParam().number;
    // A null pointer means that no number was given; then nothing is selected, even if the list
    // has an entry at position 1.
    const COneText* text = TextDefineRules::PreselectedText(list, GetParam().withNumber ? &number : nullptr);
    if (GetParam().expectedIndex < 0)
        EXPECT_EQ(text, nullptr);
    else
        EXPECT_EQ(text, list[GetParam().expectedIndex].get());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextDefinePreselect,
    ::testing::Values(PreselectCase{"Found", {{0, ""}, {4, "a"}, {9, "b"}}, true, 9, 2},
                      PreselectCase{"MissingTakesArrayIndexOne", {{0, ""}, {4, "a"}, {9, "b"}}, true, 7, 1},
                      PreselectCase{"MissingInListOfOne", {{4, "a"}}, true, 7, -1},
                      PreselectCase{"NoNumberGiven", {{0, ""}, {4, "a"}}, false, 0, -1},
                      PreselectCase{"EmptyList", {}, true, 1, -1}),
    test::CaseName);

// Values below 1 are raised to 1 and larger ones pass unchanged, so adding cannot begin at number
// 0.
TEST(TextDefineRules, AddNeverStartsAtTextZero)
{
    EXPECT_EQ(TextDefineRules::AddStart(0), 1);
    EXPECT_EQ(TextDefineRules::AddStart(-5), 1);
    EXPECT_EQ(TextDefineRules::AddStart(1), 1);
    EXPECT_EQ(TextDefineRules::AddStart(300), 300);
    EXPECT_EQ(TextDefineRules::AddStart(65535), 65535);
}

struct RowCase {
    const char* name;
    int index;  // into the list below; -1 a text of another list
    bool includeEmpty;
    int row;
};

class TextDefineRefillRow : public ::testing::TestWithParam<RowCase> {};

// Texts 0, 1, 5 "", 6 and 2 appended last, as AddTextToList appends it.
TEST_P(TextDefineRefillRow, AnAddedTextSitsWhereARefillShowsIt)
{
    // Position and number differ on purpose: position 4 holds number 2. With empty texts hidden
    // the rows are 1, 6, 2, so number 2 is in row 2; with them shown the rows are 1, 5, 6, 2 and
    // it moves to row 3.
    const TextList list = MakeList({{0, "zero"}, {1, "one"}, {5, ""}, {6, "six"}, {2, "two"}});
    // Belongs to no list, so looking it up must give -1.
    const COneText other("x", 3, 0);
    const COneText* text = GetParam().index < 0 ? &other : list[GetParam().index].get();
    EXPECT_EQ(TextDefineRules::RefillRow(list, text, GetParam().includeEmpty), GetParam().row);
}

// Text 0 has no row even when empty texts are shown, and a hidden empty text gives -1 just like a
// text that is absent from the list.
INSTANTIATE_TEST_SUITE_P(Cases, TextDefineRefillRow,
                         ::testing::Values(RowCase{"AppendedShownLast", 4, false, 2},
                                           RowCase{"AppendedWithEmptiesShown", 4, true, 3},
                                           RowCase{"First", 1, false, 0}, RowCase{"TextZeroNotListed", 0, true, -1},
                                           RowCase{"EmptyHidden", 2, false, -1}, RowCase{"EmptyShown", 2, true, 1},
                                           RowCase{"NotInTheList", -1, true, -1}),
                         test::CaseName);

// Kinds 1 and 2 give 389 and 388, so the header number cannot be computed by adding the kind to a
// base.
TEST(TextDefineRules, PrintHeadersAndListTitlesByKindAndMode)
{
    EXPECT_EQ(TextDefineRules::PrintHeaderText(0), 356u);
    EXPECT_EQ(TextDefineRules::PrintHeaderText(1), 389u);
    EXPECT_EQ(TextDefineRules::PrintHeaderText(2), 388u);
    EXPECT_EQ(TextDefineRules::TextListTitle(801), 324u);
    EXPECT_EQ(TextDefineRules::TextListTitle(800), 424u);
}

TEST(TextDefineRules, ExportRangeStartsAtTheSmallestAndLargestNumber)
{
    int first = 0;
    int last = 0;
    // The list is unsorted, so the smallest and largest numbers have to be searched for, not read
    // from its ends.
    TextDefineRules::ExportRangeStart(MakeList({{7, "a"}, {3, "b"}, {12, "c"}}), &first, &last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 12);
    // An empty list overwrites the 3 and 12 from the call before with a reversed range, 65535 to
    // 0, which IsExportRange refuses.
    TextDefineRules::ExportRangeStart(TextList(), &first, &last);
    EXPECT_EQ(first, 65535);
    EXPECT_EQ(last, 0);
}

struct RangeCase {
    const char* name;
    int first;
    int last;
    bool valid;
};

class TextDefineExportRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TextDefineExportRange, OrderedWithinTheNumbers)
{
    EXPECT_EQ(TextDefineRules::IsExportRange(GetParam().first, GetParam().last), GetParam().valid);
}

// Both ends are inclusive and may be equal; 0 and 65535 are the outermost numbers accepted.
INSTANTIATE_TEST_SUITE_P(Cases, TextDefineExportRange,
                         ::testing::Values(RangeCase{"Ordered", 1, 10, true}, RangeCase{"Single", 5, 5, true},
                                           RangeCase{"Whole", 0, 65535, true},
                                           RangeCase{"EmptyListStart", 65535, 0, false},
                                           RangeCase{"LastAbove", 1, 65536, false},
                                           RangeCase{"FirstNegative", -1, 4, false}),
                         test::CaseName);

// An export with a character set warning has a text of its own, apart from both plain success and
// failure.
TEST(TextDefineRules, ExportResultTexts)
{
    EXPECT_EQ(TextDefineRules::ExportResultText(ExportResult::Exported), 422u);
    EXPECT_EQ(TextDefineRules::ExportResultText(ExportResult::Failed), 880u);
    EXPECT_EQ(TextDefineRules::ExportResultText(ExportResult::ExportedWithCharsetWarning), 881u);
}

}  // namespace
