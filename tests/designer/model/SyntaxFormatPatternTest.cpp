/*
 * Checks that ConvertSyntaxFormat turns a printf-like address format into a display pattern, with
 * one table row per case.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/model/SyntaxFormatPattern.h"
#include "support/CaseNames.h"

namespace {

struct PatternCase {
    std::string name;
    std::string format;
    std::string pattern;
};
using test::PrintTo;

class ConvertSyntaxFormatTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(ConvertSyntaxFormatTest, GivesTheDisplayPattern)
{
    EXPECT_EQ(ConvertSyntaxFormat(GetParam().format), GetParam().pattern);
}

// The first %d becomes aa, the second bb, and %% becomes one percent sign. DB%d.%%%d is therefore
// read as %d, %% and %d and gives DBaa.%bb; a single % at the end stays.
INSTANTIATE_TEST_SUITE_P(Formats, ConvertSyntaxFormatTest,
                         ::testing::Values(PatternCase{"TwoFields", "DB%d.DBW%d", "DBaa.DBWbb"},
                                           PatternCase{"BitAddress", "M%d.%d", "Maa.bb"},
                                           PatternCase{"DoubledPercent", "E%d%%", "Eaa%"},
                                           PatternCase{"PercentBeforeField", "DB%d.%%%d", "DBaa.%bb"},
                                           PatternCase{"NoField", "ABC", "ABC"},
                                           PatternCase{"Empty", "", ""},
                                           PatternCase{"LonePercentAtEnd", "X%", "X%"}),
                         test::CaseName);

}  // namespace
