#include <gtest/gtest.h>

#include "designer/app/ProgressPercent.h"

namespace {

struct PercentCase {
    int position;
    int low;
    int high;
    int expected;
};

TEST(ProgressPercent, PositionsOfARange)
{
    const PercentCase cases[] = {
        {0, 0, 100, 0},
        {37, 0, 100, 37},
        {100, 0, 100, 100},   // the end shows the full hundred
        {110, 0, 100, 10},    // one step beyond starts again
        {150, 0, 100, 50},
        {200, 0, 100, 0},
        {-30, 0, 100, -30},   // below the start stays negative
        {-130, 0, 100, -30},  // truncated remainder, as C++ takes it
        {15, 10, 20, 50},
        {20, 10, 20, 100},
        {1, 0, 3, 33},        // truncated division
        {2, 0, 3, 66},
        {65535, 0, 65535, 100},
        {2000000000, 0, 2100000000, 95},  // no 32-bit overflow of position * 100
        {5, 10, 0, 50},       // a range given the wrong way round still divides
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(ProgressPercent(c.position, c.low, c.high), c.expected)
            << c.position << " in " << c.low << ".." << c.high;
}

TEST(ProgressPercent, EmptyRangeShowsZero)
{
    EXPECT_EQ(ProgressPercent(0, 0, 0), 0);
    EXPECT_EQ(ProgressPercent(50, 7, 7), 0);
}

TEST(ProgressPercent, Text)
{
    EXPECT_EQ(ProgressPercentText(100), "100%");
    EXPECT_EQ(ProgressPercentText(0), "0%");
    EXPECT_EQ(ProgressPercentText(-30), "-30%");
}

}  // namespace
