/*
 * Pins down how the input event queue bounds, merges and reports events. Tests push presses,
 * moves, releases or characters into the global g_inputQueue, then take them out directly or
 * through PopInputEvent, which also answers from the global hold and repeat flags when the queue
 * is empty. Queue and flags are shared between tests, so the fixture resets them before each one.
 */
#include <gtest/gtest.h>

#include "inspector/core/InputEventQueue.h"
#include "inspector/core/RuntimeObjects.h"

namespace {

class InputQueue : public testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        g_inputQueue.Clear();
    }
    void TearDown() override { g_inputQueue.Clear(); }
    bool Pop() { return PopInputEvent(c, x, y); }
    uint8_t c = 0;
    // Starts at 7 so that a pop leaving the position alone can be told from one writing 0 or -1.
    int32_t x = 7;
    int32_t y = 7;
};

TEST_F(InputQueue, AtMost499EventsWaitAndTheOldestAreDropped)
{
    // With 499 places, 600 presses push out the oldest 101, numbers 0 to 100, so the first one
    // left carries 101.
    for (int i = 0; i < 600; ++i)
        g_inputQueue.PushPress(i, 0);
    int count = 0;
    int first = -1;
    while (!g_inputQueue.IsEmpty()) {
        const InputEvent event = g_inputQueue.Take();
        if (count++ == 0)
            first = event.first;
    }
    EXPECT_EQ(count, 499);
    EXPECT_EQ(first, 101);
}

TEST_F(InputQueue, ARunOfMovesIsOneMoveToTheLastPosition)
{
    g_inputQueue.PushPress(1, 2);
    for (int i = 0; i < 5; ++i)
        g_inputQueue.PushMove(10 + i, 20 + i);
    ASSERT_TRUE(Pop());
    EXPECT_EQ(x, 1);
    ASSERT_TRUE(Pop());
    EXPECT_EQ(x, 14);
    EXPECT_EQ(y, 24);
    EXPECT_TRUE(g_inputQueue.IsEmpty());
}

TEST_F(InputQueue, AReleaseEndingARunOfMovesReportsMinusOne)
{
    g_inputQueue.PushMove(10, 20);
    g_inputQueue.PushMove(11, 21);
    g_inputQueue.PushRelease();
    ASSERT_TRUE(Pop());
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(InputQueue, ACharacterEndingARunOfMovesStaysACharacter)
{
    g_inputQueue.PushMove(10, 20);
    g_inputQueue.PushCharacter('7');
    ASSERT_TRUE(Pop());
    EXPECT_EQ(c, '7');
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

TEST_F(InputQueue, MovesBelowZeroAreClamped)
{
    g_inputQueue.PushMove(-5, -1);
    ASSERT_TRUE(Pop());
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(InputQueue, AnEmptyQueueRepeatsAHeldTouchWithoutTouchingThePosition)
{
    EXPECT_FALSE(Pop());
    g_holdTiming = true;
    EXPECT_TRUE(Pop());
    g_holdTiming = false;
    // Auto repeat needs a tick as well, while hold timing above repeats on its own.
    g_autoRepeat = true;
    EXPECT_FALSE(Pop()) << "no repeat tick";
    g_repeatTick = true;
    EXPECT_TRUE(Pop());
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

}  // namespace
