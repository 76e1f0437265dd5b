/*
 * Checks that a stored frame number is shown as one of three choices and stored back from there,
 * with the meaning of the first choice depending on a flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "designer/objects/FrameChoice.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

struct FrameCase {
    const char* name;
    int stored;
    int shown;
    bool firstIsSunken;
    int storedBack;
};

class FrameChoiceCases : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameChoiceCases, StoredFrameShowsOnAChoiceAndIsStoredBack)
{
    const FrameCase& c = GetParam();
    const int shown = FrameChoiceShowingSunkenFirst(c.stored);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(StoredFrameOfChoice(shown, c.firstIsSunken), c.storedBack);
}

// Choices 1 and 2 are stored as they are. Choice 0 becomes 3 when the flag is set and 0 when it is
// not, so a stored 3 without the flag turns into 0. Values outside 0 to 3, such as 7 and -1, show
// as choice 0 and follow the same rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameChoiceCases,
    ::testing::Values(FrameCase{"SunkenStaysSunken", 3, 0, true, 3}, FrameCase{"RaisedWithoutFunctionSinks", 0, 0, true, 3},
                      FrameCase{"SunkenWithFunctionRises", 3, 0, false, 0}, FrameCase{"RaisedWithFunction", 0, 0, false, 0},
                      FrameCase{"SingleLine", 1, 1, true, 1}, FrameCase{"SingleLineWithFunction", 1, 1, false, 1},
                      FrameCase{"NoFrame", 2, 2, true, 2}, FrameCase{"UnknownShowsFirstChoice", 7, 0, true, 3},
                      FrameCase{"NegativeShowsFirstChoice", -1, 0, false, 0}),
    test::CaseName);

}  // namespace
