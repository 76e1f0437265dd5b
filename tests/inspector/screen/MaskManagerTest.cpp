/*
 * Drives CMaskManager through touches and invalidations on small masks, and checks what is held,
 * marked or reported as input. Each test lays out rectangles with Box, loads them with Show and
 * then calls OnTouch with a point, or with (-1, -1) for a released finger. OnTouch returns whether
 * that call produced an input, while HeldObject and CurrentObject tell which object is involved.
 * Time and tag values come from the fixture's own members, so a test moves the clock or flips a
 * condition by assignment. Flags such as g_autoRepeat and g_holdTiming are globals, which is why
 * runtime state is reset around every test.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <utility>

#include "GraphicTestSupport.h"
#include "MaskFixtures.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/screen/MaskManager.h"
#include "support/CaseNames.h"

using screentest::MaskOf;
using screentest::ObjectSpec;

namespace {

// The manager's clock and tag reader capture this fixture, so changing now or tags takes effect at
// the next read. g_graphic points at a member, and TearDown resets the runtime state while that
// member still exists.
class MaskManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRuntimeState();
        // Room for 20 objects, positions 0 to 19; the test for positions beyond the arrays relies
        // on this number.
        ASSERT_TRUE(manager.AllocObjectState(20));
        manager.SetClock([this] { return now; });
        manager.SetTagValueReader([this](int type, uint16_t index) {
            // A tag that no test has set reads as 0.
            const auto found = tags.find({type, index});
            return found == tags.end() ? 0u : found->second;
        });
        g_graphic = &graphic;
    }
    void TearDown() override { ResetRuntimeState(); }

    // Shows the objects with every one of them active.
    void Show(const std::vector<ObjectSpec>& objects)
    {
        // The mask must be set first, because the loop reads the positions from the manager's
        // current mask.
        manager.SetCurrentMask(MaskOf(objects));
        for (size_t i = 0; i < objects.size(); ++i)
            manager.SetObjectActive(manager.CurrentMask().Object(i).position, true);
    }

    screentest::RecordingHost host;
    CGdiGraphicInterface graphic{&host};
    CMaskManager manager;
    int64_t now = 50000;
    std::map<std::pair<int, uint16_t>, uint32_t> tags;
};

ObjectSpec Box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t touchBits = 1)
{
    // Fields not set here keep the ObjectSpec defaults: a button with its conditions off.
    ObjectSpec spec;
    spec.x1 = x1;
    spec.y1 = y1;
    spec.x2 = x2;
    spec.y2 = y2;
    spec.touchBits = touchBits;
    return spec;
}

TEST_F(MaskManagerTest, MaskFileNamesAreTheNumberAndMvf)
{
    EXPECT_EQ(CMaskManager::GetMaskFileName(0), "0.MVF");
    EXPECT_EQ(CMaskManager::GetMaskFileName(123), "123.MVF");
}

TEST_F(MaskManagerTest, OverlapListsHoldTheLaterObjectsThatMeetEdgesIncluded)
{
    ObjectSpec help = Box(0, 0, 100, 100);
    help.type = ObjectType::HelpWindow;
    Show({Box(0, 0, 10, 10), Box(10, 10, 20, 20), Box(11, 0, 30, 5), Box(5, 5, 6, 6), help});
    // Object 1 touches object 0 only at the point (10, 10), which counts. Object 2 starts at x =
    // 11 and misses it. The help window covers everything but is not listed.
    EXPECT_EQ(manager.OverlapList(0), (std::vector<uint16_t>{1, 3}));
    // Object 0 meets object 1 too, but comes earlier and so is left out.
    EXPECT_EQ(manager.OverlapList(1), (std::vector<uint16_t>{}));
    EXPECT_EQ(manager.OverlapList(2), (std::vector<uint16_t>{}));
    EXPECT_TRUE(manager.OverlapList(4).empty()) << "a help window overlaps nothing";
    EXPECT_TRUE(manager.OverlapList(99).empty());
}

TEST_F(MaskManagerTest, InvalidateMarksTheObjectAndThoseOnTopOfIt)
{
    // A chain: 0 meets 1 and 1 meets 2, but 0 ends at 10 and 2 starts at 15. Object 2 can
    // therefore be marked only by way of object 1.
    Show({Box(0, 0, 10, 10), Box(5, 5, 20, 20), Box(15, 15, 30, 30), Box(100, 100, 110, 110)});
    manager.InvalidateObject(0);
    EXPECT_TRUE(manager.IsRedrawFlagSet());
    EXPECT_TRUE(manager.IsObjectMarked(0));
    EXPECT_FALSE(manager.IsObjectDirty(0)) << "the object itself keeps its frame";
    EXPECT_TRUE(manager.IsObjectMarked(1));
    EXPECT_TRUE(manager.IsObjectDirty(1));
    EXPECT_TRUE(manager.IsObjectMarked(2)) << "on top of an object on top";
    EXPECT_FALSE(manager.IsObjectMarked(3));
    manager.Unmark(1);
    EXPECT_FALSE(manager.IsObjectMarked(1));
    EXPECT_FALSE(manager.IsObjectDirty(1));
}

TEST_F(MaskManagerTest, InvalidatePositionsBeyondTheArraysAreIgnored)
{
    Show({Box(0, 0, 10, 10)});
    manager.InvalidateObject(4095);
    // The first position past the 20 allocated ones.
    manager.InvalidateObject(20);
    manager.InvalidateObject(-1);
    EXPECT_FALSE(manager.IsRedrawFlagSet());
}

TEST_F(MaskManagerTest, InvalidateOverlappingMarksTheOthersButNotItself)
{
    Show({Box(0, 0, 10, 10), Box(5, 5, 20, 20), Box(50, 50, 60, 60)});
    // Object 0 lies below object 1, so this call also reaches earlier objects, unlike
    // InvalidateObject, and it leaves the redraw flag alone.
    manager.InvalidateOverlapping(1);
    EXPECT_TRUE(manager.IsObjectMarked(0));
    EXPECT_TRUE(manager.IsObjectDirty(0));
    EXPECT_FALSE(manager.IsObjectMarked(1));
    EXPECT_FALSE(manager.IsObjectMarked(2));
    EXPECT_FALSE(manager.IsRedrawFlagSet());
}

TEST_F(MaskManagerTest, ATouchInAnOverlapGoesToTheLaterObjectUnlessItIsDisabled)
{
    ObjectSpec upper = Box(5, 5, 20, 20);
    // Bit 0x01 turns the disable condition on. Without the inverting bit, tag value 1 leaves the
    // object usable and 0 disables it.
    upper.conditionBits = 0x01;
    upper.disableTag = 3;
    Show({Box(0, 0, 10, 10), upper});
    tags[{1, 3}] = 1;
    // In touch mode 1 the press only holds the object; the input comes with the release.
    EXPECT_FALSE(manager.OnTouch(7, 7));
    EXPECT_EQ(manager.HeldObject(), 1);
    EXPECT_TRUE(manager.OnTouch(-1, -1));
    EXPECT_EQ(manager.CurrentObject(), 1);
    tags[{1, 3}] = 0;
    manager.OnTouch(7, 7);
    EXPECT_EQ(manager.HeldObject(), 0) << "the disabled object lets the touch through";
}

TEST_F(MaskManagerTest, HiddenInactiveAndUntouchableObjectsTakeNoTouch)
{
    ObjectSpec hidden = Box(0, 0, 10, 10);
    // 0x02 turns the visibility condition on and 0x80 inverts it, so tag value 1 hides the object
    // and 0 shows it.
    hidden.conditionBits = 0x02 | 0x80;
    hidden.visibilityTag = 4;
    tags[{1, 4}] = 1;
    // The first two share one rectangle: object 0 has touch bits 0 and object 1 is hidden, so a
    // touch at (5, 5) finds neither.
    Show({Box(0, 0, 10, 10, 0), hidden, Box(20, 0, 30, 10)});
    EXPECT_FALSE(manager.OnTouch(5, 5));
    EXPECT_FALSE(manager.IsObjectHeld());
    manager.SetObjectActive(2, false);
    EXPECT_FALSE(manager.OnTouch(25, 5));
    EXPECT_FALSE(manager.IsObjectHeld());
    tags[{1, 4}] = 0;
    manager.OnTouch(5, 5);
    EXPECT_EQ(manager.HeldObject(), 1);
}

TEST_F(MaskManagerTest, TheRightAndBottomEdgesAreOutsideAnObject)
{
    Show({Box(10, 10, 20, 20)});
    // For touches x2 and y2 are exclusive, so 19 is the last point inside; the overlap lists count
    // the edges instead.
    manager.OnTouch(20, 15);
    EXPECT_FALSE(manager.IsObjectHeld());
    manager.OnTouch(19, 19);
    EXPECT_TRUE(manager.IsObjectHeld());
}

TEST_F(MaskManagerTest, InputRepeatedWhileHeldComesOnPressAndNotOnRelease)
{
    // 0x41 is touch mode 1 plus bit 0x40, which repeats the input while held.
    Show({Box(0, 0, 10, 10, 0x41)});
    EXPECT_TRUE(manager.OnTouch(5, 5));
    EXPECT_TRUE(g_autoRepeat);
    g_repeatTick = false;
    EXPECT_FALSE(manager.OnTouch(5, 5)) << "held: input only at the repeat tick";
    g_repeatTick = true;
    EXPECT_TRUE(manager.OnTouch(5, 5));
    EXPECT_FALSE(manager.OnTouch(-1, -1));
    EXPECT_FALSE(g_autoRepeat);
}

TEST_F(MaskManagerTest, AMomentaryObjectGetsItsReleaseInputWhenTheFingerSlidesOff)
{
    // 0x81 is touch mode 1 plus bit 0x80, which gives one input on press and another on release.
    Show({Box(0, 0, 10, 10, 0x81), Box(50, 0, 60, 10)});
    EXPECT_TRUE(manager.OnTouch(5, 5));
    EXPECT_TRUE(manager.HeldInput());
    // The second input belongs to the object left behind: CurrentObject stays 0, and HeldInput
    // turning false tells release from press.
    EXPECT_TRUE(manager.OnTouch(30, 30)) << "slid off onto nothing";
    EXPECT_EQ(manager.CurrentObject(), 0);
    EXPECT_FALSE(manager.IsObjectHeld());
    EXPECT_FALSE(manager.HeldInput());
    EXPECT_TRUE(manager.OnTouch(5, 5));
    EXPECT_TRUE(manager.OnTouch(55, 5)) << "slid onto another object";
    EXPECT_EQ(manager.CurrentObject(), 0);
}

TEST_F(MaskManagerTest, AnOrdinaryObjectSlidOffGivesNoInput)
{
    Show({Box(0, 0, 10, 10), Box(50, 0, 60, 10)});
    manager.OnTouch(5, 5);
    EXPECT_FALSE(manager.OnTouch(55, 5));
    EXPECT_EQ(manager.HeldObject(), 1) << "the other object is pressed instead";
    EXPECT_FALSE(manager.OnTouch(30, 30));
    EXPECT_FALSE(manager.IsObjectHeld());
    EXPECT_FALSE(manager.OnTouch(-1, -1));
}

TEST_F(MaskManagerTest, HoldingGivesInputOnlyAfterTheHoldTime)
{
    // The first setting is the hold time in tenths of a second: 10 means 1000 ms, so 999 ms is
    // still too short.
    manager.SetTouchSettings(STouchSettings{10, 0, 0});
    Show({Box(0, 0, 10, 10, 2), Box(20, 0, 30, 10, 2)});
    EXPECT_FALSE(manager.OnTouch(5, 5));
    EXPECT_TRUE(g_holdTiming);
    now += 999;
    EXPECT_FALSE(manager.OnTouch(5, 5));
    EXPECT_FALSE(manager.IsObjectHeld());
    now += 1;
    manager.OnTouch(5, 5);
    EXPECT_EQ(manager.HeldObject(), 0);
    EXPECT_FALSE(g_holdTiming);
}

TEST_F(MaskManagerTest, MovingToAnotherObjectCancelsTheHold)
{
    manager.SetTouchSettings(STouchSettings{10, 0, 0});
    Show({Box(0, 0, 10, 10, 2), Box(20, 0, 30, 10, 2)});
    manager.OnTouch(5, 5);
    now += 600;
    EXPECT_FALSE(manager.OnTouch(25, 5));
    EXPECT_FALSE(g_holdTiming);
    // 1200 ms have now passed since the first touch, more than the hold time, yet nothing is held
    // because the move ended the first timing.
    now += 600;
    EXPECT_FALSE(manager.OnTouch(25, 5)) << "a new hold starts";
    EXPECT_FALSE(manager.IsObjectHeld());
    EXPECT_TRUE(g_holdTiming);
}

struct DoubleTouchCase {
    const char* name;
    int secondX;
    bool releaseBetween;
    int64_t gapMs;
    bool accepted;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DoubleTouchCase& c, std::ostream* out)
{
    *out << c.name;
}

class DoubleTouchTest : public MaskManagerTest, public ::testing::WithParamInterface<DoubleTouchCase> {};

TEST_P(DoubleTouchTest, TwoTouchesOnOneObjectWithinTheWindowGiveOneInput)
{
    const DoubleTouchCase& c = GetParam();
    // The third setting is the double-touch window, again in tenths of a second: 5 means 500 ms.
    manager.SetTouchSettings(STouchSettings{0, 0, 5});
    Show({Box(0, 0, 10, 10, 3), Box(20, 0, 30, 10, 3)});
    EXPECT_FALSE(manager.OnTouch(5, 5));
    EXPECT_FALSE(manager.IsObjectHeld());
    if (c.releaseBetween)
        manager.OnTouch(-1, -1);
    now += c.gapMs;
    manager.OnTouch(c.secondX, 5);
    EXPECT_EQ(manager.IsObjectHeld(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(manager.HeldObject(), 0);
    }
}

// A gap of exactly 500 ms still counts and 501 does not. The last two cases stay well inside the
// window, so they fail only for the absent release or the different object.
INSTANTIATE_TEST_SUITE_P(Gestures, DoubleTouchTest,
                         ::testing::Values(DoubleTouchCase{"WithinTheWindow", 5, true, 500, true},
                                           DoubleTouchCase{"TooLate", 5, true, 501, false},
                                           DoubleTouchCase{"WithoutARelease", 5, false, 100, false},
                                           DoubleTouchCase{"OnAnotherObject", 25, true, 100, false}),
                         test::CaseName);

TEST_F(MaskManagerTest, TouchBeepsFollowTheBeepMode)
{
    Show({Box(0, 0, 10, 10)});
    for (uint8_t mode : {0, 1, 2, 3, 4}) {
        // The host outlives each pass, so beeps of the previous mode must be dropped first.
        host.beeps.clear();
        manager.SetTouchSettings(STouchSettings{0, mode, 0});
        manager.OnTouch(5, 5);
        manager.OnTouch(-1, -1);
        // The comparison includes order: mode 3 must give the 600 beep before the 800 one.
        std::vector<std::pair<int, int>> expected;
        if (mode == 1 || mode == 3)
            expected.emplace_back(600, 80);
        if (mode == 2 || mode == 3)
            expected.emplace_back(800, 80);
        EXPECT_EQ(host.beeps, expected) << int(mode);
    }
}

TEST_F(MaskManagerTest, ANewMaskLetsGoOfEverything)
{
    Show({Box(0, 0, 10, 10, 0x41)});
    // Sets up all that the new mask must clear: a held object with auto-repeat running, then a
    // mark and the redraw flag.
    manager.OnTouch(5, 5);
    manager.InvalidateObject(0);
    Show({Box(0, 0, 10, 10)});
    EXPECT_FALSE(manager.IsObjectHeld());
    EXPECT_FALSE(manager.IsObjectMarked(0));
    EXPECT_FALSE(manager.IsRedrawFlagSet());
    EXPECT_FALSE(g_autoRepeat);
}

TEST_F(MaskManagerTest, FindObjectOfTypeStartsAtTheIndex)
{
    ObjectSpec help = Box(0, 0, 1, 1);
    help.type = ObjectType::HelpWindow;
    const CMaskRecord mask = MaskOf({Box(0, 0, 1, 1), help, Box(0, 0, 1, 1), help});
    EXPECT_EQ(CMaskManager::FindObjectOfType(mask, 0, ObjectType::HelpWindow), 1);
    // The start index itself is included in the search; a start equal to the object count, as in
    // the next check, finds nothing.
    EXPECT_EQ(CMaskManager::FindObjectOfType(mask, 2, ObjectType::HelpWindow), 3);
    EXPECT_EQ(CMaskManager::FindObjectOfType(mask, 4, ObjectType::HelpWindow), CMaskManager::kNoObject);
    EXPECT_EQ(CMaskManager::FindObjectOfType(mask, 0, ObjectType::FunctionKey), CMaskManager::kNoObject);
}

}  // namespace
