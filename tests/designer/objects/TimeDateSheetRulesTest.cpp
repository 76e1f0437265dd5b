/*
 * Checks the translation between the format number stored in a time and date record and the
 * pattern text shown for it. Both directions search the m_dateTimes list of CFuncs and fall back
 * to its first entry when nothing matches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designer/model/Funcs.h"
#include "designer/objects/TimeDateSheetRules.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

namespace Rules = TimeDateSheetRules;

struct FormatCase {
    const char* name;
    int recordNumber;
    const char* shown;
    const char* chosen;
    int stored;
};

class TimeDateFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeDateFormat, UnknownNumbersAndPatternsFallBackToTheFirstFormat)
{
    const FormatCase& c = GetParam();
    CFuncs funcs;
    // The numbers 4 and 7 differ from the list positions 0 and 1, so mixing up the two would show.
    funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YY", 4));
    funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm:ss", 7));
    EXPECT_EQ(Rules::PatternOf(funcs, c.recordNumber), c.shown);
    EXPECT_EQ(Rules::StoredFormatOf(funcs, c.chosen, c.recordNumber), c.stored);
}

// Choosing nothing stores 4, the first format, and not the record's own 7. Patterns match
// regardless of case.
INSTANTIATE_TEST_SUITE_P(Cases, TimeDateFormat,
                         ::testing::Values(FormatCase{"Known", 7, "hh:mm:ss", "hh:mm:ss", 7},
                                           FormatCase{"CaseIgnored", 7, "hh:mm:ss", "HH:MM:SS", 7},
                                           FormatCase{"UnknownNumber", 12, "DD.MM.YY", "DD.MM.YY", 4},
                                           FormatCase{"NothingChosen", 7, "hh:mm:ss", "", 4}),
                         test::CaseName);

TEST(TimeDateSheetRules, WithoutFormatsTheRecordKeepsItsNumber)
{
    const CFuncs funcs;
    // With no first entry to fall back on, the pattern is empty and the stored 3 must survive.
    EXPECT_EQ(Rules::PatternOf(funcs, 3), "");
    EXPECT_EQ(Rules::StoredFormatOf(funcs, "", 3), 3);
}

}  // namespace
