/*
 * Checks that a help button keeps its text number while the text list contains it, and that the
 * state page has its fixed index.
 */
#include <gtest/gtest.h>

#include <memory>

#include "designer/objects/HelpButtonSheetRules.h"

namespace {

using namespace HelpButtonSheetRules;

TEST(HelpButtonText, IsKeptWhileTheListHoldsItAndBecomesZeroOtherwise)
{
    TextList texts;
    texts.push_back(std::make_unique<COneText>("Pump", 4, 0));
    // An empty text still counts as present, because the lookup goes by number. Number 5 is not in
    // the list and becomes 0.
    texts.push_back(std::make_unique<COneText>("", 9, 0));
    EXPECT_EQ(HelpTextAfterDefinition(texts, 4), 4);
    EXPECT_EQ(HelpTextAfterDefinition(texts, 9), 9);
    EXPECT_EQ(HelpTextAfterDefinition(texts, 5), 0);
    EXPECT_EQ(HelpTextAfterDefinition(TextList{}, 4), 0);
}

TEST(HelpButtonPages, TheStatePageComesAfterTheThreeFixedPages)
{
    // Page indexes count from 0, so the three fixed pages take 0 to 2.
    EXPECT_EQ(kStatePageIndex, 3);
}

}  // namespace
