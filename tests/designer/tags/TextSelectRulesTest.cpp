/*
 * Checks by value the state shown for a current index, the preview's background colour and the
 * categories offered, without opening a window.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/tags/TextSelectRules.h"
#include "support/CaseNames.h"

namespace {

TEST(TextSelectRules, ACurrentIndexOfMinusOneShowsStateZero)
{
    EXPECT_EQ(TextSelectRules::ShownStateIndex(-1), 0);
    EXPECT_EQ(TextSelectRules::ShownStateIndex(0), 0);
    EXPECT_EQ(TextSelectRules::ShownStateIndex(3), 3);
}

// With off set, the background given is ignored: the result is 0xC0C0C0, or black if the
// foreground is exactly 0xC0C0C0, where grey text on grey would not show. 0xC0C0C1 misses that
// match by one and still gets grey.
struct BackgroundCase {
    const char* name;
    uint32_t foreground;
    uint32_t background;
    bool off;
    uint32_t shown;
};
using test::PrintTo;

class TextSelectPreview : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(TextSelectPreview, BackgroundOffIsLightGreyOrBlackBehindLightGrey)
{
    const BackgroundCase& c = GetParam();
    EXPECT_EQ(TextSelectRules::PreviewBackground(c.foreground, c.background, c.off), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSelectPreview,
                         ::testing::Values(BackgroundCase{"Own", 0x000000, 0x00FF00, false, 0x00FF00},
                                           BackgroundCase{"OffGivesGrey", 0x000000, 0x00FF00, true, 0xC0C0C0},
                                           BackgroundCase{"OffGreyTextOnBlack", 0xC0C0C0, 0x00FF00, true, 0x000000},
                                           BackgroundCase{"GreyTextOwnBackground", 0xC0C0C0, 0xFFFFFF, false,
                                                          0xFFFFFF},
                                           BackgroundCase{"NearlyGrey", 0xC0C0C1, 0x0, true, 0xC0C0C0}),
                         test::CaseName);

TEST(TextSelectRules, TheTextObjectsCategoriesLackTheTwoFlags)
{
    // The argument true drops the bits 0x10 and 0x40, so the mask is 0x12F, against 0x17F for
    // false.
    EXPECT_EQ(TextSelectRules::OfferedCategories(true), 0x1u | 0x2 | 0x4 | 0x8 | 0x20 | 0x100);
    EXPECT_EQ(TextSelectRules::OfferedCategories(false), 0x1u | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x100);
}

}  // namespace
