/*
 * Checks that simulated time advances by the slice granted to a wait, but by the full length of a
 * pause or cycle.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "inspector/core/ui/SteppedClock.h"

namespace {

using std::chrono::milliseconds;

TEST(SteppedClock, AWaitForTheLineMovesTheTimeOnByTheSliceItReallyWaits)
{
    CSteppedClock clock;
    EXPECT_EQ(clock.WaitSlice(milliseconds(500)), milliseconds(5));
    EXPECT_EQ(clock.Now(), milliseconds(5));
    EXPECT_EQ(clock.WaitSlice(milliseconds(3)), milliseconds(3));
    // A negative wait counts as 0, so the clock stands at 5 + 3 + 0 = 8.
    EXPECT_EQ(clock.WaitSlice(milliseconds(-4)), milliseconds(0));
    EXPECT_EQ(clock.Now(), milliseconds(8));
}

TEST(SteppedClock, APauseAndACyclePassWholeOnTheClock)
{
    CSteppedClock clock;
    clock.Sleep(milliseconds(1000));
    clock.Advance(50);
    EXPECT_EQ(clock.Now(), milliseconds(1050));
}

}  // namespace
