#include <gtest/gtest.h>

#include "inspector/core/PanelBoard.h"
#include "inspector/core/TimeBase.h"

namespace {

TEST(TimeBase, KeepsTheFractionOfASecond)
{
    ScopedTestClock clock(5000);
    ResetTimeBase();
    // 1230 ms give one second and leave 230 ms. Adding 760 makes 990, still no event, and the last
    // 10 ms complete the second. A time base that restarted from the current tick would lose the
    // 230 ms.
    clock.Advance(1230);
    TimeEvents events = RunTimeBase();
    EXPECT_TRUE(events.tick100ms);
    EXPECT_TRUE(events.tick500ms);
    EXPECT_EQ(events.seconds, 1);
    clock.Advance(760);
    EXPECT_EQ(RunTimeBase().seconds, 0);
    clock.Advance(10);
    EXPECT_EQ(RunTimeBase().seconds, 1) << "0.77 s after the first seconds event";
}

TEST(TimeBase, EventsComeAtTheirPeriods)
{
    ScopedTestClock clock(0);
    ResetTimeBase();
    int ticks100 = 0;
    int ticks500 = 0;
    int seconds = 0;
    for (int cycle = 0; cycle < 200; ++cycle) {  // 10 s of 50 ms cycles
        clock.Advance(50);
        const TimeEvents events = RunTimeBase();
        // The tick flags are bools and add up as 0 or 1, so a cycle counts at most one tick of
        // each kind.
        ticks100 += events.tick100ms;
        ticks500 += events.tick500ms;
        seconds += events.seconds;
    }
    EXPECT_EQ(ticks100, 100);
    EXPECT_EQ(ticks500, 20);
    EXPECT_EQ(seconds, 10);
}

TEST(TimeBase, ATickCountBelowItsReferenceCountsAsADayLater)
{
    ScopedTestClock clock(86399000);
    ResetTimeBase();
    // 1500 - 86399000 is negative, so a day of 86400000 ms is added: 2500 ms, which is two whole
    // seconds.
    clock.Set(1500);  // 2.5 s later across the day's end
    const TimeEvents events = RunTimeBase();
    EXPECT_EQ(events.seconds, 2);
    EXPECT_TRUE(events.tick100ms);
}

TEST(TimeBase, ALongPauseGivesAtMostTheLargestSecondCount)
{
    ScopedTestClock clock(0);
    ResetTimeBase();
    // 40000 seconds stay below one day, so the result comes from the count's limit and not from
    // the day's wrap.
    clock.Advance(40000ull * 1000);
    EXPECT_EQ(RunTimeBase().seconds, 32767);
}

TEST(TimeBase, ResetAfterALongOperationGivesNoBurst)
{
    ScopedTestClock clock(0);
    ResetTimeBase();
    clock.Advance(5000);
    ResetTimeBase();
    const TimeEvents events = RunTimeBase();
    EXPECT_FALSE(events.tick100ms);
    EXPECT_EQ(events.seconds, 0);
}

TEST(PanelBoard, SleepAdvancesTheTestClock)
{
    ScopedTestClock clock(100);
    RtSleep(250);
    EXPECT_EQ(RtGetTickCount(), 350u);
}

TEST(PanelBoard, SettingThePanelTimeKeepsAnOffsetAndLeavesTheHostClock)
{
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(RtSetLocalTime(now.addSecs(3600)));
    // Whole-second rounding and the time between the two readings can shift the result by one,
    // hence the range.
    const qint64 offset = now.secsTo(RtGetLocalTime());
    EXPECT_GE(offset, 3599);
    EXPECT_LE(offset, 3601);
    // Takes the offset away again, so that the panel's time follows the host's once more.
    ResetPanelTimeOffset();
    EXPECT_LE(std::abs(QDateTime::currentDateTime().secsTo(RtGetLocalTime())), 1);
    // A default-constructed QDateTime is invalid and must be refused.
    EXPECT_FALSE(RtSetLocalTime(QDateTime()));
}

TEST(PanelBoard, BoardStartWritesTheSerialText)
{
    uint8_t area[kBoardAreaSize];
    // A pattern other than zero shows which bytes the start writes and which it leaves.
    std::fill(std::begin(area), std::end(area), 0x55);
    ComBoardStart(area);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area + kBoardTextOffset)), "Serial Communication");
    EXPECT_EQ(area[kBoardTextOffset + kBoardTextSize - 1], 0);
    EXPECT_EQ(area[0], 0x55) << "the request byte stays";
    EXPECT_FALSE(ComBoardIsAwaitingFirmware(area));
    EXPECT_EQ(ComBoardGetVersion(0), 0);
}

}  // namespace
