/*
 * Puts button, switch, flag display and mask change objects on a mask and checks what touches and
 * tag values do to them. The helpers build raw object records, Show displays them, and Tap, or
 * OnTouch followed by HandleObjectInput, operates them. Results are read in two places: the value
 * in the tag image and the pixel at (30, 25), inside each object. State n is painted in colour 40
 * + n, so a pixel of 41 means state 1. A tag value set before Show survives it, which lets a test
 * choose the first state drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectTestSupport.h"

using namespace screentest;

namespace {

constexpr int kBit = 1;
constexpr int kWord = 6;
constexpr uint8_t kInverted = 0x01;
constexpr uint8_t kFixed = 0x02;
constexpr uint8_t kMomentary = 0x81;

// A frameless object of colour contents from (10, 10) to (50, 40), whose state n shows
// colour 40 + n.
RecordBytes Button(uint16_t tag, uint8_t flags, uint8_t touchBits = 1)
{
    RecordBytes r = ObjectHead(ObjectType::Button, 10, 10, 50, 40, 2, touchBits, ContentKind::Color, 0);
    // The tag number is a word at 28, its type is at 30, the flags at 31, and the two state
    // colours lie two bytes apart at 32 and 34.
    return r.U16(28, tag).U8(30, kBit).U8(31, flags).U8(32, 40).U8(34, 41);
}

// The mode decides what first and second mean. Modes 0x00 and 0x01 step up and down through first
// states, and 0x80 added to either lets the step wrap. Mode 2 writes first, and mode 3 alternates
// between first and second; for these two, bit names the bit of the value that picks the state
// shown.
RecordBytes Switch(uint8_t mode, uint32_t first, uint32_t second = 0, uint8_t bit = 0, uint8_t touchBits = 1)
{
    RecordBytes r = ObjectHead(ObjectType::Switch, 10, 10, 50, 40, 2, touchBits, ContentKind::Color, 0);
    r.U16(28, 0).U8(30, kWord).U8(31, mode).U8(32, bit).U32(34, first).U32(38, second);
    // Eight colours are written whatever the mode, 40 to 47, so a stepping switch may have up to
    // eight states here.
    for (size_t i = 0; i < 8; ++i)
        r.U8(42 + 2 * i, static_cast<uint32_t>(40 + i));
    return r;
}

RecordBytes FlagDisplay(uint16_t tag, uint8_t mode, uint16_t states)
{
    RecordBytes r = ObjectHead(ObjectType::FlagDisplay, 10, 10, 50, 40, 2, 0, ContentKind::Color, 0);
    r.U16(28, tag).U8(30, kWord).U8(31, mode).U16(32, states);
    // The record grows with the number of states: the count stands at 32 and one colour entry of
    // two bytes follows for each state.
    for (size_t i = 0; i < states; ++i)
        r.U8(34 + 2 * i, static_cast<uint32_t>(40 + i));
    return r;
}

class StateObjectTest : public ObjectTest {};

TEST_F(StateObjectTest, AToggleButtonShowsItsTagAndTogglesItWhenTouched)
{
    Show({}, {Button(0, 0)});
    EXPECT_EQ(Pixel(30, 25), 40);
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, 0), 1u);
    EXPECT_EQ(Pixel(30, 25), 41);
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, 0), 0u);
    EXPECT_EQ(Pixel(30, 25), 40);
}

TEST_F(StateObjectTest, AButtonWithoutTagShowsStateZeroAndIgnoresTouches)
{
    // Tag number 0xFFFF means no tag. The inverted flag is set as well, to show that inversion
    // does not turn the missing value into state 1.
    Show({}, {Button(0xFFFF, kInverted)});
    EXPECT_EQ(Pixel(30, 25), 40);
    Tap(30, 25);
    EXPECT_EQ(Pixel(30, 25), 40);
}

TEST_F(StateObjectTest, AnInvertedButtonIsOnAtZeroAndAFixedOneWritesItsValue)
{
    // Tag 1 is still 0, which inverted gives state 1 and colour 41; the tap writes 1 and the
    // picture falls back to 40.
    Show({}, {Button(1, kInverted)});
    EXPECT_EQ(Pixel(30, 25), 41);
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, 1), 1u);
    EXPECT_EQ(Pixel(30, 25), 40);
    Show({}, {Button(2, kFixed)});
    // Two taps are needed: a toggling button would be back at 0 after the second one.
    Tap(30, 25);
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kBit, 2), 1u) << "a fixed value does not toggle";
}

TEST_F(StateObjectTest, AMomentaryButtonWritesOneOnPressAndZeroOnRelease)
{
    Show({}, {Button(0, 0, kMomentary)});
    // Press and release are sent one by one so that the tag can be read while the button is held;
    // the coordinates (-1, -1) report the release.
    ASSERT_TRUE(manager.OnTouch(30, 25));
    manager.HandleObjectInput(0, manager.CurrentObject());
    EXPECT_EQ(tagImage.GetValue(kBit, 0), 1u);
    ASSERT_TRUE(manager.OnTouch(-1, -1));
    manager.HandleObjectInput(0, manager.CurrentObject());
    EXPECT_EQ(tagImage.GetValue(kBit, 0), 0u);
}

TEST_F(StateObjectTest, AMomentaryButtonHeldWhileTheMaskChangesWritesItsReleaseValue)
{
    Show({}, {Button(0, 0, kMomentary)});
    ASSERT_TRUE(manager.OnTouch(30, 25));
    manager.HandleObjectInput(0, manager.CurrentObject());
    ASSERT_EQ(tagImage.GetValue(kBit, 0), 1u);
    // No release is sent here. The mask change has to write the 0 itself, or the tag would keep
    // its 1 with no button left on the screen to clear it.
    manager.ChangeMask(1, false, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(tagImage.GetValue(kBit, 0), 0u);
}

TEST_F(StateObjectTest, ASwitchSteppingUpWithWrapRunsThroughItsStates)
{
    Show({}, {Switch(0x80, 4)});
    // A stepping switch keeps its state as a single bit, so four states give 1, 2, 4 and 8, and
    // the fifth tap wraps to 1. The sixth leads to 2, which is state 1 and colour 41.
    const std::vector<uint32_t> expected = {1, 2, 4, 8, 1};
    for (uint32_t value : expected) {
        Tap(30, 25);
        EXPECT_EQ(tagImage.GetValue(kWord, 0), value);
    }
    EXPECT_EQ(Pixel(30, 25), 40);
    Tap(30, 25);
    EXPECT_EQ(Pixel(30, 25), 41);
}

TEST_F(StateObjectTest, ASwitchWithoutWrapStaysAtItsEndsButIsStillNamedForThePlc)
{
    Show({}, {Switch(0x00, 4)});
    // 8 is the bit of the last of four states, so a step up without wrap has nowhere to go.
    tagImage.SetValue(kWord, 0, 8);
    tagImage.CompactChangeList();
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 8u);
    Show({}, {Switch(0x01, 4)});
    tagImage.SetValue(kWord, 0, 0);
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 0u) << "step down from 0 without wrap";
    Show({}, {Switch(0x81, 4)});
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 8u) << "with wrap to the top state";
}

TEST_F(StateObjectTest, ASwitchShowsTheStateOfTheLowestSetBit)
{
    // 6 is binary 110: bit 1 is the lowest one set, so state 1 is shown in colour 41.
    tagImage.SetValue(kWord, 0, 6);
    Show({}, {Switch(0x80, 4)});
    EXPECT_EQ(Pixel(30, 25), 41);
}

TEST_F(StateObjectTest, ASwitchSettingAndTogglingValues)
{
    Show({}, {Switch(3, 5, 9, 0)});
    // The tag holds 0, neither of the two values, and the first tap then writes the first one, 5.
    // The next tap finds 5 and writes 9.
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 5u);
    EXPECT_EQ(Pixel(30, 25), 41) << "bit 0 of 5";
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 9u);
    // Mode 2 writes the same 12 on each tap, so the second one changes nothing.
    Show({}, {Switch(2, 12, 0, 2)});
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 12u);
    Tap(30, 25);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 12u);
}

// The designer compiles a switch toggling two values with touch bit 7 (input on press and
// on release): one touch, as the window delivers it, still toggles once.
TEST_F(StateObjectTest, ACompiledToggleSwitchChangesItsValueOncePerTouch)
{
    Show({}, {Switch(3, 0, 1, 0, 0x81)});
    // The tag starts at 0, which equals the first value, so the first press writes 1 and the
    // second one returns to 0.
    for (uint32_t expected : {1u, 0u}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(manager.OnTouch(30, 25));
        EXPECT_TRUE(manager.HandleObjectInput(0, manager.CurrentObject())) << "the press names the tag";
        EXPECT_EQ(tagImage.GetValue(kWord, 0), expected);
        // The release may or may not be reported as input for the object; if it is, handling it
        // must write nothing.
        if (manager.OnTouch(-1, -1)) {
            EXPECT_FALSE(manager.HandleObjectInput(0, manager.CurrentObject())) << "no second write on release";
        }
        EXPECT_EQ(tagImage.GetValue(kWord, 0), expected);
        manager.RedrawMask();
        EXPECT_EQ(Pixel(30, 25), 40 + static_cast<int>(expected));
    }
}

TEST_F(StateObjectTest, ACompiledToggleSwitchSlidOffOrLeftByAMaskChangeDoesNotToggleBack)
{
    Show({}, {Switch(3, 0, 1, 0, 0x81)});
    ASSERT_TRUE(manager.OnTouch(30, 25));
    manager.HandleObjectInput(0, manager.CurrentObject());
    ASSERT_EQ(tagImage.GetValue(kWord, 0), 1u);
    // A point outside the object ends the touch without a release on it. Whatever input results
    // must not toggle 1 back to 0.
    if (manager.OnTouch(200, 200))
        manager.HandleObjectInput(0, manager.CurrentObject());
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 1u) << "sliding off";
    ASSERT_TRUE(manager.OnTouch(30, 25));
    manager.HandleObjectInput(0, manager.CurrentObject());
    ASSERT_EQ(tagImage.GetValue(kWord, 0), 0u);
    manager.ChangeMask(1, false, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(tagImage.GetValue(kWord, 0), 0u) << "a mask change while held";
}

TEST_F(StateObjectTest, AFlagDisplayInBitModeShowsTheLowestSetBitPlusOne)
{
    // 2 has bit 1 as its lowest set bit, and one more gives state 2, colour 42. The later value 4
    // gives state 3, which a display of three states (0 to 2) does not have.
    tagImage.SetValue(kWord, 0, 2);
    Show({}, {FlagDisplay(0, 0, 3)});
    EXPECT_EQ(Pixel(30, 25), 42);
    tagImage.SetValue(kWord, 0, 4);
    manager.RedrawMask();
    EXPECT_TRUE(Reported("WARNING")) << "the warning picture is missing from the tree";
}

TEST_F(StateObjectTest, AFlagDisplayInValueModeReadsABcdTagAsItsDecimalValue)
{
    // 0x12 read as BCD is 12, hence colour 52. Taken as the binary value 18 it would lie beyond
    // the 13 states.
    tagImage.SetValue(kWord, 1, 0x12);
    Show({}, {FlagDisplay(1, 1, 13)});
    EXPECT_EQ(Pixel(30, 25), 52);
}

TEST_F(StateObjectTest, AnInvalidValueShowsTheQuestionPictureInstead)
{
    tagImage.SetStatusBit(kWord, 0, true);
    Show({}, {FlagDisplay(0, 0, 3)});
    EXPECT_TRUE(Reported("QUESTION"));
    EXPECT_NE(Pixel(30, 25), 40);
}

TEST_F(StateObjectTest, AMaskChangeObjectShowsItsTargetMask)
{
    RecordBytes change = ObjectHead(ObjectType::MaskChange, 10, 10, 50, 40, 0, 1, ContentKind::Color, 0);
    change.U16(28, 5).U8(30, 9);
    Show({}, {change});
    const std::vector<uint8_t> bytes = MaskFileOfRecords({}, {Button(0, 0)});
    // Mask 5 is loaded by the tap, so its file has to be in place before it.
    Write("APPL/MVF/5.MVF", std::string(bytes.begin(), bytes.end()));
    Tap(30, 25);
    EXPECT_EQ(manager.CurrentMaskNumber(), 5u);
    EXPECT_EQ(Pixel(30, 25), 40);
}

TEST_F(StateObjectTest, TheLowestSetBitOfASwitch)
{
    // The result is the value of the bit, not its index: 6 gives 2. A value of 0 gives the first
    // bit, and 0x30, whose bits lie above four states, gives 16, one step past the last state
    // value 8.
    EXPECT_EQ(GetLowestSetBit(4, 0), 1u);
    EXPECT_EQ(GetLowestSetBit(4, 6), 2u);
    EXPECT_EQ(GetLowestSetBit(4, 0x30), 16u) << "no bit among the first four";
    EXPECT_EQ(GetLowestSetBit(32, 0x80000000u), 0x80000000u);
}

}  // namespace
