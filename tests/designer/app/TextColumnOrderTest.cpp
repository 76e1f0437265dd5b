/*
 * Checks the value that says in which column the text, the number and the charset of a text list
 * stand, given in that order, with -1 for a missing column. Column clicks and language mode
 * changes give a new order, compared as a whole with the expected one. The last cases cover the
 * packed form in which the order is shared.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "designer/app/TextColumnOrder.h"
#include "support/CaseNames.h"

namespace {

struct ClickCase {
    const char* name;
    CTextColumnOrder before;
    int column;
    CTextColumnOrder after;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextColumnClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(TextColumnClick, MovesTheClickedRoleToTheFront)
{
    EXPECT_EQ(GetParam().before.AfterColumnClick(GetParam().column), GetParam().after);
}

// The clicked role goes to column 0, and the roles that stood before it move one column back. With
// {1, 0, 2} and a click on column 2 the charset goes to 0, the number from 0 to 1 and the text
// from 1 to 2, giving {2, 1, 0}.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextColumnClick,
    ::testing::Values(ClickCase{"TwoColumnsSwap", {1, 0, -1}, 1, {0, 1, -1}},
                      ClickCase{"ColumnZeroDoesNothing", {1, 0, -1}, 0, {1, 0, -1}},
                      ClickCase{"MissingColumnDoesNothing", {1, 0, -1}, 2, {1, 0, -1}},
                      ClickCase{"ThreeColumnsFirstKeepsThird", {1, 0, 2}, 1, {0, 1, 2}},
                      ClickCase{"ThreeColumnsSecondMovesMiddleLast", {1, 0, 2}, 2, {2, 1, 0}},
                      ClickCase{"CharsetInMiddle", {2, 0, 1}, 1, {2, 1, 0}}),
    test::CaseName);

struct AdjustCase {
    const char* name;
    CTextColumnOrder before;
    bool enhanced;
    CTextColumnOrder after;
};

void PrintTo(const AdjustCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextColumnAdjust : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(TextColumnAdjust, FollowsTheLanguageMode)
{
    EXPECT_EQ(GetParam().before.AdjustedToLanguageMode(GetParam().enhanced), GetParam().after);
}

// Enhanced mode adds a missing charset behind the other two as column 2. Standard mode drops it
// and closes the gap while text and number keep their relative order: {1, 2, 0} becomes {0, 1,
// -1}.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextColumnAdjust,
    ::testing::Values(AdjustCase{"EnhancedAddsCharsetColumn", {1, 0, -1}, true, {1, 0, 2}},
                      AdjustCase{"EnhancedKeepsCharsetColumn", {2, 1, 0}, true, {2, 1, 0}},
                      AdjustCase{"StandardDropsCharsetColumn", {1, 0, 2}, false, {1, 0, -1}},
                      AdjustCase{"StandardMovesNumberFirst", {2, 1, 0}, false, {1, 0, -1}},
                      AdjustCase{"StandardMovesTextFirst", {1, 2, 0}, false, {0, 1, -1}},
                      AdjustCase{"StandardKeepsStartOrder", {1, 0, -1}, false, {1, 0, -1}},
                      AdjustCase{"StandardClosesTheGapBehindText", {0, 2, 1}, false, {0, 1, -1}},
                      AdjustCase{"StandardClosesTheGapBehindNumber", {2, 0, 1}, false, {1, 0, -1}}),
    test::CaseName);

TEST(TextColumnOrder, StartValueIsNumberThenTextWithoutCharset)
{
    EXPECT_EQ(CTextColumnOrder::FromShared(CTextColumnOrder::kStartValue), CTextColumnOrder(1, 0, -1));
}

TEST(TextColumnOrder, PacksTextNumberAndCharsetBytes)
{
    // The text column is the lowest byte, then the number, then the charset, so (2, 0, 1) packs to
    // 0x00010002. A missing charset is stored as 0xFF.
    EXPECT_EQ(CTextColumnOrder(2, 0, 1).ToShared(), 0x00010002u);
    EXPECT_EQ(CTextColumnOrder(1, 0, -1).ToShared(), 0x00FF0001u);
    EXPECT_EQ(CTextColumnOrder::FromShared(0x00000102u), CTextColumnOrder(2, 1, 0));
}

}  // namespace
