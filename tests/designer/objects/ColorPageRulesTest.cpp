/*
 * Pins the small integer rules of the colour page: which state opens first, how many states can be
 * edited, which alignment is shown and which tag limit a state samples. Each rule is a function of
 * its arguments alone, so the tests need no page or project.
 */
#include <gtest/gtest.h>

#include "designer/model/OneTagInfo.h"
#include "designer/objects/ColorPageRules.h"

namespace {

TEST(ColorPageRulesTest, SeveralLabelsOpenOnTheSecondState)
{
    EXPECT_EQ(ColorPageRules::InitialState(0), 0);
    EXPECT_EQ(ColorPageRules::InitialState(1), 0);
    EXPECT_EQ(ColorPageRules::InitialState(2), 1);
    EXPECT_EQ(ColorPageRules::InitialState(3), 1);
}

TEST(ColorPageRulesTest, TheEditedStatesAreBoundedByLabelsStatesAndThree)
{
    EXPECT_EQ(ColorPageRules::EditedStateCount(3, 2), 2);
    EXPECT_EQ(ColorPageRules::EditedStateCount(2, 5), 2);
    // Five labels and five states still give 3, the fixed upper bound beside the two counts.
    EXPECT_EQ(ColorPageRules::EditedStateCount(5, 5), 3);
    EXPECT_EQ(ColorPageRules::EditedStateCount(0, 3), 0);
}

TEST(ColorPageRulesTest, OnlyLeftCentredAndRightStay)
{
    EXPECT_EQ(ColorPageRules::ShownAlignment(0), 0);
    EXPECT_EQ(ColorPageRules::ShownAlignment(2), 2);
    // Values outside 0 to 2 fall back to 1, centred.
    EXPECT_EQ(ColorPageRules::ShownAlignment(7), 1);
    EXPECT_EQ(ColorPageRules::ShownAlignment(-1), 1);
}

TEST(ColorPageRulesTest, TheStatesShowTheLimitsInReverseOrder)
{
    EXPECT_EQ(ColorPageRules::SampleLimitOfState(0), COneTagInfo::kValueUpperLimit);
    EXPECT_EQ(ColorPageRules::SampleLimitOfState(1), COneTagInfo::kValuePreset);
    EXPECT_EQ(ColorPageRules::SampleLimitOfState(2), COneTagInfo::kValueLowerLimit);
    // A fourth state has no limit to sample, which -1 reports.
    EXPECT_EQ(ColorPageRules::SampleLimitOfState(3), -1);
}

}  // namespace
