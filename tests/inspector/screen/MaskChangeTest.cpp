/*
 * Checks how the mask manager changes, reloads and redraws masks, using small mask files written
 * for each test. The fixture starts with mask 0 and one object, so the mask number and object
 * count show afterwards whether a change took effect. Tag values come from a map, and messages are
 * collected for comparison. Derived fixtures add a tag image, whose change list drives the redraw,
 * and a project with two PLC channels, which must learn of a new mask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "GraphicTestSupport.h"
#include "MaskFixtures.h"
#include "inspector/core/GoldenBytes.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimeTestSupport.h"
#include "inspector/core/TagImage.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/screen/MaskManager.h"
#include "support/CaseNames.h"

using screentest::MaskFileOf;
using screentest::ObjectSpec;

namespace {

// The top edge keeps the default of ObjectSpec; only the horizontal extent differs between boxes.
ObjectSpec Box(int16_t x1, int16_t x2)
{
    ObjectSpec spec;
    spec.x1 = x1;
    spec.x2 = x2;
    spec.y2 = 10;
    return spec;
}

class MaskChangeTest : public test::RuntimeTest {
protected:
    void SetUp() override
    {
        test::RuntimeTest::SetUp();
        ASSERT_TRUE(screentest::InitPanel(graphic, host));
        g_graphic = &graphic;
        // State for ten objects, so positions 0 to 9 can be used.
        ASSERT_TRUE(manager.AllocObjectState(10));
        // A tag that no test has set reads as 0, which a condition without inversion takes as not
        // fulfilled.
        manager.SetTagValueReader([this](int type, uint16_t index) {
            const auto found = tags.find({type, index});
            return found == tags.end() ? 0u : found->second;
        });
        WriteMask(0, {Box(0, 10)});
        // The last argument is false so that mask 0 is loaded even if it already counts as the
        // current one.
        manager.ChangeMask(0, false, 0, 0, 0, 0, 0, false);
        ASSERT_EQ(manager.CurrentMask().ObjectCount(), 1u);
        // Leaves each test with only the messages of its own steps.
        messages.clear();
    }

    // In lower case, as the compiler names them; the runtime asks for "APPL/MVF/n.MVF".
    void WriteMask(unsigned number, const std::vector<ObjectSpec>& objects, uint8_t kind = 0)
    {
        const std::vector<uint8_t> bytes = MaskFileOf(objects, kind);
        // Built from an iterator pair, so zero bytes in the mask do not end the string.
        Write("appl/mvf/" + std::to_string(number) + ".mvf", std::string(bytes.begin(), bytes.end()));
    }

    bool Reported(const std::string& start) const
    {
        // Finds the text anywhere in a message, not just at its beginning.
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& line) { return line.find(start) != std::string::npos; });
    }

    // Declared before the graphic interface, which is given its address on construction.
    screentest::RecordingHost host;
    CGdiGraphicInterface graphic{&host};
    CMaskManager manager;
    std::map<std::pair<int, uint16_t>, uint32_t> tags;
};

TEST_F(MaskChangeTest, AnotherMaskIsLoadedAndShown)
{
    WriteMask(7, {Box(0, 10), Box(20, 30), Box(40, 50)});
    manager.ChangeMask(7);
    EXPECT_EQ(manager.CurrentMaskNumber(), 7u);
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 3u);
    // The index counts from 0, so this is the third box.
    EXPECT_TRUE(manager.IsObjectActive(2));
    EXPECT_TRUE(messages.empty());
}

TEST_F(MaskChangeTest, MaskNumbersFrom65000AreReportedAndKeepTheMask)
{
    // The message differs from the <17> of a missing file: the number itself is refused.
    manager.ChangeMask(65000);
    EXPECT_TRUE(Reported("<37>"));
    EXPECT_EQ(manager.CurrentMaskNumber(), 0u);
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 1u);
}

TEST_F(MaskChangeTest, TheCurrentMaskIsReloadedOnlyWhenNotSkipped)
{
    // The file now holds two boxes, so the object count tells a reload from a skipped change.
    WriteMask(0, {Box(0, 10), Box(20, 30)});
    manager.ChangeMask(0);
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 1u);
    manager.ChangeMask(0, false, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 2u);
}

TEST_F(MaskChangeTest, AMissingMaskFileIsReportedWithItsName)
{
    manager.ChangeMask(9);
    EXPECT_TRUE(Reported("<17>"));
    EXPECT_TRUE(Reported("9.MVF"));
    EXPECT_EQ(manager.CurrentMaskNumber(), 0u);
}

TEST_F(MaskChangeTest, AMissingMaskFileIsReportedWithItsFolder)
{
    manager.ChangeMask(9);
    EXPECT_TRUE(Reported("<17>"));
    EXPECT_TRUE(Reported(g_baseDirectory + "APPL/MVF/9.MVF")) << ::testing::PrintToString(messages);
}

TEST_F(MaskChangeTest, AMaskThatCannotBeShownGivesWayToTheCurrentOne)
{
    // Kind 2 is what keeps this mask from being shown. Its two boxes tell it apart from mask 0,
    // which has one.
    WriteMask(3, {Box(0, 10), Box(20, 30)}, 2);
    manager.ChangeMask(3);
    EXPECT_EQ(manager.CurrentMaskNumber(), 0u);
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 1u);
}

TEST_F(MaskChangeTest, ADamagedMaskIsReportedAndTheCurrentOneReadAgain)
{
    Write("appl/mvf/4.mvf", std::string(100, 'x'));
    // Switched off beforehand, so that finding it active at the end proves mask 0 was shown again
    // and not merely left in place.
    manager.SetObjectActive(0, false);
    manager.ChangeMask(4);
    EXPECT_TRUE(Reported("<19>") || Reported("<18>"));
    EXPECT_EQ(manager.CurrentMaskNumber(), 0u);
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 1u);
    EXPECT_TRUE(manager.IsObjectActive(0)) << "the current mask was shown again";
}

TEST_F(MaskChangeTest, APositionBeyondTheProjectsObjectCountRefusesTheMask)
{
    ObjectSpec far = Box(0, 10);
    // The first position past the state allocated for ten objects.
    far.position = 10;
    WriteMask(5, {far});
    manager.ChangeMask(5);
    EXPECT_EQ(manager.CurrentMaskNumber(), 0u);
    EXPECT_FALSE(messages.empty());
}

// Bit 0x01 makes the change depend on tag A, and 0x02 together with it lets tag B serve as an
// alternative. Bits 0x40 and 0x80 invert tag A and tag B.
struct ConditionCase {
    const char* name;
    uint8_t bits;
    uint32_t valueA;
    uint32_t valueB;
    bool allowed;
};

void PrintTo(const ConditionCase& c, std::ostream* out)
{
    *out << c.name;
}

class MaskConditionTest : public MaskChangeTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(MaskConditionTest, AConditionalChangeNeedsOneOfItsTagsToHold)
{
    const ConditionCase& c = GetParam();
    WriteMask(6, {Box(0, 10), Box(20, 30)});
    tags[{1, 11}] = c.valueA;
    tags[{2, 12}] = c.valueB;
    // The two tags are passed as type and index, (1, 11) for A and (2, 12) for B, the same pairs
    // that were put into the map.
    manager.ChangeMask(6, true, c.bits, 1, 11, 2, 12);
    EXPECT_EQ(manager.CurrentMaskNumber() == 6u, c.allowed);
    // A refused change must be reported and an allowed one must not be, so both directions are
    // compared.
    EXPECT_EQ(Reported("<58>"), !c.allowed);
    if (!c.allowed) {
        EXPECT_TRUE(Reported("Mask 6"));
    }
}

// With 0x83 and both tags 0, A fails but the inverted B holds, so the change is allowed. With 0x02
// alone the condition is not looked at, and two zeros do not stop the change.
INSTANTIATE_TEST_SUITE_P(Bits, MaskConditionTest,
                         ::testing::Values(ConditionCase{"OnlyBitOneIsAlwaysAllowed", 0x02, 0, 0, true},
                                           ConditionCase{"TagAHolds", 0x01, 1, 0, true},
                                           ConditionCase{"TagAFails", 0x01, 0, 1, false},
                                           ConditionCase{"TagAInverted", 0x41, 0, 0, true},
                                           ConditionCase{"EitherTagB", 0x03, 0, 1, true},
                                           ConditionCase{"NeitherTag", 0x03, 0, 0, false},
                                           ConditionCase{"TagBInverted", 0x83, 0, 0, true}),
                         test::CaseName);

TEST_F(MaskChangeTest, RefreshListTakesTheBackgroundIntoPageThreeAndActivatesVisibleObjects)
{
    ObjectSpec hidden = Box(20, 30);
    // Visible while tag (1, 5) is not 0; the map has no entry for it yet, so the object starts
    // hidden.
    hidden.conditionBits = 0x02;
    hidden.visibilityTag = 5;
    WriteMask(8, {Box(0, 10), hidden});
    // Painted before the change, because the picture on the panel at that moment becomes the
    // background kept on page 3.
    graphic.SetFillColor(44);
    graphic.FillRect(100, 100, 110, 110);
    manager.ChangeMask(8);
    graphic.SetActivePage(3);
    EXPECT_EQ(graphic.GetPixel(105, 105), 44);
    EXPECT_TRUE(manager.IsObjectActive(0));
    EXPECT_FALSE(manager.IsObjectActive(1));
    // The new value alone switches nothing; RefreshList reads it and activates the object.
    tags[{1, 5}] = 1;
    manager.RefreshList();
    EXPECT_TRUE(manager.IsObjectActive(1));
}

TEST_F(MaskChangeTest, TheBlinkPhaseTurnsOnlyWhileAnObjectBlinks)
{
    // Without a blinking object the phase stays off. Once the flag is set, each refresh turns it
    // over.
    manager.CyclicRefresh();
    EXPECT_FALSE(manager.GetBlinkPhase());
    manager.SetObjectFlags(0, 1);
    manager.CyclicRefresh();
    EXPECT_TRUE(manager.GetBlinkPhase());
    manager.CyclicRefresh();
    EXPECT_FALSE(manager.GetBlinkPhase());
    // Brings the phase back on, so the next refresh has to switch it off for want of a blinking
    // object.
    manager.CyclicRefresh();
    manager.SetObjectFlags(0, 0);
    manager.CyclicRefresh();
    EXPECT_FALSE(manager.GetBlinkPhase());
    manager.SetObjectCache(0, 77);
    EXPECT_EQ(manager.GetObjectCache(0), 77u);
    // An index beyond the ten objects reads as 0.
    EXPECT_EQ(manager.GetObjectCache(99), 0u);
}

class MaskRedrawTest : public MaskChangeTest {
protected:
    void SetUp() override
    {
        MaskChangeTest::SetUp();
        g_tagImage = &tagImage;
    }

    // A button on tag (6, 21) hidden by tag (1, 5), and a second button on top of it.
    void ShowButtons()
    {
        ObjectSpec hideable = Box(100, 110);
        hideable.x1 = 100;
        hideable.y1 = 100;
        hideable.x2 = 120;
        hideable.y2 = 120;
        hideable.conditionBits = 0x02;
        hideable.visibilityTag = 5;
        // Shares x 115 to 120 with the first button and has no condition, so it stays active when
        // the other is hidden.
        ObjectSpec above = hideable;
        above.conditionBits = 0;
        above.x1 = 115;
        above.x2 = 140;
        // Set before the mask is shown, so that the first button starts active.
        tags[{1, 5}] = 1;
        WriteMask(2, {hideable, above});
        // Colour 50 is on the panel when the mask is shown and becomes its background. Colour 51
        // is painted over both buttons afterwards, so a pixel tells whether the background was
        // brought back.
        graphic.SetFillColor(50);
        graphic.FillRect(0, 0, 200, 200);
        manager.ChangeMask(2);
        graphic.SetFillColor(51);
        graphic.FillRect(100, 100, 140, 120);
    }

    CTagImage tagImage;
};

TEST_F(MaskRedrawTest, AHiddenObjectLetsTheBackgroundShowAgain)
{
    ShowButtons();
    ASSERT_TRUE(manager.IsObjectActive(0));
    tags[{1, 5}] = 0;
    // The redraw works from the list of changed tags; changing the map alone would not make it
    // pending.
    tagImage.NoteChange(1, 5, false);
    EXPECT_TRUE(manager.IsRedrawPending());
    manager.RedrawMask();
    EXPECT_FALSE(manager.IsObjectActive(0));
    EXPECT_TRUE(manager.IsObjectActive(1));
    EXPECT_EQ(graphic.GetPixel(105, 105), 50) << "page 3 shows through";
    // This point lies inside the second button only, so restoring the hidden one must not reach
    // it.
    EXPECT_EQ(graphic.GetPixel(130, 105), 51) << "beyond the hidden object nothing changes";
    EXPECT_FALSE(manager.IsRedrawPending()) << "the change list is compacted";
    tags[{1, 5}] = 1;
    tagImage.NoteChange(1, 5, false);
    manager.RedrawMask();
    EXPECT_TRUE(manager.IsObjectActive(0));
}

TEST_F(MaskRedrawTest, AHeldObjectKeepsItsMarkUntilItIsLetGo)
{
    ShowButtons();
    // The point is left of x 115, where the second button begins, so the touch holds the first.
    manager.OnTouch(105, 105);
    ASSERT_EQ(manager.HeldObject(), 0);
    manager.InvalidateObject(0);
    manager.InvalidateObject(1);
    // A redraw clears the mark of each object it has dealt with, but leaves that of the held one
    // for a later pass.
    manager.RedrawMask();
    EXPECT_TRUE(manager.IsObjectMarked(0));
    EXPECT_FALSE(manager.IsObjectMarked(1));
    // No object lies at these coordinates, so this lets go of the held one.
    manager.OnTouch(-1, -1);
    manager.RedrawMask();
    EXPECT_FALSE(manager.IsObjectMarked(0));
}

TEST_F(MaskRedrawTest, AFullChangeListReloadsTheWholeMask)
{
    ShowButtons();
    // The shown mask has two objects and the file now one, so a count of 1 can only come from
    // reading the file again.
    WriteMask(2, {Box(0, 10)});
    // 512 different tags fill the change list, after which single changes can no longer be
    // followed.
    for (uint16_t i = 0; i < 512; ++i)
        tagImage.NoteChange(6, i, false);
    manager.RedrawMask();
    EXPECT_EQ(manager.CurrentMask().ObjectCount(), 1u);
}

TEST_F(MaskRedrawTest, TheSecondEventAsksForARedraw)
{
    EXPECT_FALSE(manager.IsRedrawPending());
    g_secondsElapsed = 1;
    EXPECT_TRUE(manager.IsRedrawPending());
    // Taken back so that the next check depends on the invalidated object alone.
    g_secondsElapsed = 0;
    manager.InvalidateObject(0);
    EXPECT_TRUE(manager.IsRedrawPending());
    manager.RedrawMask();
    EXPECT_FALSE(manager.IsRedrawPending());
}

TEST_F(MaskRedrawTest, InputBeepsInModeFourAndConfirmationMasksTakeOnlyFunctionKeys)
{
    manager.SetTouchSettings(STouchSettings{0, 4, 0});
    EXPECT_FALSE(manager.HandleObjectInput(13, 0));
    EXPECT_EQ(host.beeps, (std::vector<std::pair<int, int>>{{1000, 80}}));
    // The last argument writes a mask of kind 1, the confirmation mask, on which the same input
    // makes no beep.
    WriteMask(1, {Box(0, 10)}, 1);
    manager.ChangeMask(1);
    host.beeps.clear();
    EXPECT_FALSE(manager.HandleObjectInput(13, 0));
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_FALSE(manager.HandleObjectInput(13, 5));
}

}  // namespace

// A project of two PLC channels: a mask change drops the read in flight on each of them
// once, and every channel's state block tells the PLC the new mask.
class MaskChangeOnChannelsTest : public MaskChangeTest {
protected:
    void SetUp() override
    {
        MaskChangeTest::SetUp();
        // The channel records are global and would otherwise carry flags over from an earlier
        // test.
        ResetChannelRecords();
        test::GoldenBytes header(528);
        // This byte gives the project its two channels.
        header.U8(190, 2);
        header.Head("PRJVF1").WriteTo(folder.Path() / "appl" / "t.vfx");
        g_projectName = "T";
        ASSERT_TRUE(project.Load("T", true));
        // Set last: mask 0 was shown by the base class without a project, so the flags checked
        // later come from the test's own mask change.
        g_project = &project;
    }
    void TearDown() override
    {
        // Cleared first, so that nothing reaches the project while the rest is taken down.
        g_project = nullptr;
        ResetChannelRecords();
        MaskChangeTest::TearDown();
    }

    CProject project;
};

TEST_F(MaskChangeOnChannelsTest, EveryChannelOfTheProjectDropsItsNextReadAndLearnsTheMask)
{
    WriteMask(7, {Box(0, 10)});
    manager.ChangeMask(7);
    ASSERT_EQ(manager.CurrentMaskNumber(), 7u) << (messages.empty() ? "" : messages[0]);
    EXPECT_EQ(g_channelStates[0].discard, 1);
    EXPECT_EQ(g_channelStates[1].discard, 1);
    // The project has two channels, so the third record must stay untouched.
    EXPECT_EQ(g_channelStates[2].discard, 0);
    // The mask number goes into word 1 of each state block, including those past the project's two
    // channels.
    for (const CSystemBlock& block : g_stateBlocks)
        EXPECT_EQ(block.words[1], 7);
}

TEST_F(MaskChangeOnChannelsTest, AMaskThatIsNotThereChangesNeitherFlagsNorMaskWord)
{
    // The load fails before the PLC side is told: no read is dropped, and the block keeps the 0
    // from the reset.
    manager.ChangeMask(9);
    EXPECT_EQ(g_channelStates[0].discard, 0);
    EXPECT_EQ(g_stateBlocks[0].words[1], 0);
}
