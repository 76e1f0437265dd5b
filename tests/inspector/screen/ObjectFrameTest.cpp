/*
 * Draws single mask objects through the mask manager and checks the result pixel by pixel: frame
 * edges, touch highlight, text colours, blinking, the disabled display and line counting. The
 * builders fill binary records, Show writes them as a mask and draws it, and Pixel or CountInside
 * reads the display page back. Texts and tag values have to be set before Show, because that call
 * does the first drawing. Later states come from OnTouch and CyclicRefresh on the same mask.
 */
#include <gtest/gtest.h>

#include <string>

#include "ObjectTestSupport.h"
#include "support/CaseNames.h"

using namespace screentest;

namespace {

// Differs from the frame and content colours used here, so a pixel of 200 shows that the object
// did not draw there.
constexpr uint8_t kBack = 200;

// A mask change object of one colour content (colour 9) from (10, 10) to (50, 40).
RecordBytes ColourObject(uint8_t frame, uint8_t touchBits = 1, uint8_t color = 9)
{
    // The right and bottom coordinates lie one past the object: from 10 to 50 the last column is
    // 49, and from 10 to 40 the last row is 39.
    RecordBytes r = ObjectHead(ObjectType::MaskChange, 10, 10, 50, 40, frame, touchBits, ContentKind::Color, 0);
    return r.U16(28, 7).U8(30, color);
}

RecordBytes TextObject(uint8_t flags, uint8_t frame = 2)
{
    RecordBytes r = ObjectHead(ObjectType::MaskChange, 100, 100, 200, 140, frame, 1, ContentKind::Text, 0);
    // 3 is the key looked up in texts, 20 the text colour and 21 the background. In the flags 0x01
    // blinks the text, 0x02 blinks the background and 0x04 leaves the background undrawn.
    return r.U16(28, 7).Style(30, 3, 0, 20, 21, 1, flags);
}

class ObjectFrameTest : public ObjectTest {};

constexpr int kWord = 6;
constexpr uint8_t kContent = 9;

// The display objects from (10, 10) to (50, 40) in the frame style, each filling its
// inner area with colour 9: a value display and a bargraph on word 0 of value 500 and a
// flag display of one state.
RecordBytes FramedValueDisplay(uint8_t frame)
{
    RecordBytes r = ObjectHead(ObjectType::ValueDisplay, 10, 10, 50, 40, frame, 0, ContentKind::Text, 0);
    r.U16(28, 0).U8(30, kWord).U8(31, 0).U8(32, 0).U8(35, 1);
    // All six colour bytes are equal, so digits and background merge into one even area and a test
    // point may lie anywhere in it.
    return r.U8(36, kContent).U8(37, kContent).U8(38, kContent).U8(39, kContent).U8(40, kContent).U8(41, kContent);
}

RecordBytes FramedFlagDisplay(uint8_t frame)
{
    RecordBytes r = ObjectHead(ObjectType::FlagDisplay, 10, 10, 50, 40, frame, 0, ContentKind::Color, 0);
    return r.U16(28, 0).U8(30, kWord).U8(31, 1).U16(32, 1).U8(34, kContent);
}

RecordBytes FramedBargraph(uint8_t frame)
{
    RecordBytes r = ObjectHead(ObjectType::Bargraph, 10, 10, 50, 40, frame, 0, ContentKind::None, 0);
    r.U16(28, 0).U8(30, kWord).U8(31, 0).U8(32, 0).U8(33, 4).U8(34, kContent).U8(35, kContent);
    return r.U8(36, kContent).U8(37, kContent).U8(38, kContent).U8(39, 0).U8(40, 0).U8(41, 0);
}

struct FramedCase {
    const char* name;
    RecordBytes (*make)(uint8_t frame);
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FramedCase& framedCase, std::ostream* out)
{
    *out << framedCase.name;
}

const FramedCase kFramedObjects[] = {
    {"ValueDisplay", FramedValueDisplay},
    {"FlagDisplay", FramedFlagDisplay},
    {"Bargraph", FramedBargraph},
};

class FramedDisplay : public ObjectFrameTest, public testing::WithParamInterface<FramedCase> {
protected:
    // The value must be in the tag image before Show draws. Comparing the builder's address picks
    // out the flag display, whose single state belongs to 0 and not to 500.
    void ShowFramed(uint8_t frame)
    {
        // The flag display in value mode shows state 0 for the value 0.
        tagImage.SetValue(kWord, 0, GetParam().make == FramedFlagDisplay ? 0 : 500);
        Show({}, {GetParam().make(frame)}, kBack);
    }
};

TEST_P(FramedDisplay, KeepsAllThreeDarkEdgesOfItsThreeDimensionalFrame)
{
    // Frame 0 takes 4 pixels on each side. Across the object that is outline at 10, light 11 to
    // 13, content 14 to 45, dark 46 to 48 and outline at 49.
    ShowFramed(0);
    for (int x : {46, 47, 48})
        EXPECT_EQ(Pixel(x, 25), kDark) << "right edge at x " << x;
    for (int y : {36, 37, 38})
        EXPECT_EQ(Pixel(30, y), kDark) << "bottom edge at y " << y;
    for (int x : {11, 12, 13})
        EXPECT_EQ(Pixel(x, 25), kLight) << "left edge at x " << x;
    EXPECT_EQ(Pixel(49, 25), kOutline);
    EXPECT_EQ(Pixel(30, 39), kOutline);
    // The last inner pixel in both directions: 49 - 4 = 45 and 39 - 4 = 35. Content that ends
    // early or a frame that is too thick fails here.
    EXPECT_EQ(Pixel(45, 35), kContent);
}

TEST_P(FramedDisplay, KeepsTheLightRightAndBottomLinesOfItsFlatFrame)
{
    // Frame 3 is one pixel wide, so the content runs from 11 to 48 and from 11 to 38; (48, 38) is
    // its last corner.
    ShowFramed(3);
    EXPECT_EQ(Pixel(10, 25), kDark);
    EXPECT_EQ(Pixel(30, 10), kDark);
    EXPECT_EQ(Pixel(49, 25), kLight);
    EXPECT_EQ(Pixel(30, 39), kLight);
    EXPECT_EQ(Pixel(48, 38), kContent);
}

INSTANTIATE_TEST_SUITE_P(Objects, FramedDisplay, testing::ValuesIn(kFramedObjects), test::CaseName);

TEST_F(ObjectFrameTest, AHelpWindowShowsItsFrameAndItsBackgroundColour)
{
    RecordBytes window = ObjectHead(ObjectType::HelpWindow, 10, 10, 50, 40, 0, 0, ContentKind::None, 0);
    window.Style(28, 0, 0, 20, 21);
    Show({}, {window}, kBack);
    EXPECT_EQ(Pixel(10, 10), kOutline);
    EXPECT_EQ(Pixel(12, 25), kLight);
    EXPECT_EQ(Pixel(47, 25), kDark);
    EXPECT_EQ(Pixel(30, 25), 21);
    EXPECT_EQ(Pixel(51, 41), kBack);
}

TEST_F(ObjectFrameTest, AThreeDimensionalFrameHasOutlineLightAndDarkEdgesAroundItsContent)
{
    Show({}, {ColourObject(0)}, kBack);
    EXPECT_EQ(Pixel(10, 10), kOutline);
    EXPECT_EQ(Pixel(49, 25), kOutline);
    EXPECT_EQ(Pixel(11, 25), kLight);
    EXPECT_EQ(Pixel(13, 25), kLight);
    EXPECT_EQ(Pixel(30, 11), kLight);
    EXPECT_EQ(Pixel(48, 25), kDark);
    EXPECT_EQ(Pixel(30, 38), kDark);
    EXPECT_EQ(Pixel(14, 14), 9) << "the inner area starts 4 pixels in";
    EXPECT_EQ(Pixel(30, 25), 9);
    EXPECT_EQ(Pixel(9, 9), kBack);
    EXPECT_EQ(Pixel(50, 41), kBack);
}

TEST_F(ObjectFrameTest, ALineAndAFlatFrameAreOnePixelWide)
{
    Show({}, {ColourObject(1, 0)}, kBack);
    EXPECT_EQ(Pixel(10, 25), kOutline);
    EXPECT_EQ(Pixel(11, 25), 9);
    // The second Show replaces the mask under the same number, and the new frame has to cover the
    // old one completely.
    Show({}, {ColourObject(3)}, kBack);
    EXPECT_EQ(Pixel(10, 25), kDark) << "left line";
    EXPECT_EQ(Pixel(30, 10), kDark) << "top line";
    EXPECT_EQ(Pixel(11, 11), 9);
    // The light right and bottom lines stay beside the content.
    EXPECT_EQ(Pixel(49, 25), kLight) << "right line";
    EXPECT_EQ(Pixel(30, 39), kLight) << "bottom line";
    EXPECT_EQ(Pixel(48, 38), 9);
}

TEST_F(ObjectFrameTest, ATouchDrawsTheFramePressedAndTheReleaseDrawsItReleased)
{
    Show({}, {ColourObject(0)}, kBack);
    // The point is inside the object; (-1, -1) stands for no touch and so releases it. The frame
    // changes within OnTouch itself, without a redraw of the mask.
    manager.OnTouch(30, 25);
    EXPECT_EQ(Pixel(10, 10), kPressedOutline);
    manager.OnTouch(-1, -1);
    EXPECT_EQ(Pixel(10, 10), kOutline);
}

TEST_F(ObjectFrameTest, AFramelessTouchableObjectShowsTheHighlightOnlyWhilePressed)
{
    // Content and mask background are both colour 0, so any other colour at the edge can only be
    // the highlight.
    Show({}, {ColourObject(2, 1, 0)}, 0);
    EXPECT_EQ(Pixel(10, 25), 0) << "no frame, content to the edge";
    manager.OnTouch(30, 25);
    EXPECT_NE(Pixel(10, 25), 0);
    manager.OnTouch(-1, -1);
    EXPECT_EQ(Pixel(10, 25), 0);
}

TEST_F(ObjectFrameTest, ATextIsDrawnInItsColourInsideItsAreaOnItsBackground)
{
    texts[3] = "Go";
    Show({}, {TextObject(0)}, kBack);
    EXPECT_GT(CountInside(20, 100, 100, 200, 140), 0);
    EXPECT_EQ(CountOutside(20, 100, 100, 200, 140), 0);
    EXPECT_EQ(Pixel(101, 101), 21);
    // The area is 100 pixels wide and the text short, so centring leaves columns 100 to 139 free
    // of the text colour.
    EXPECT_EQ(CountInside(20, 100, 100, 140, 140), 0) << "centred";
}

TEST_F(ObjectFrameTest, ATransparentTextLeavesTheAreaAsItWas)
{
    texts[3] = "Go";
    Show({}, {TextObject(0x04)}, kBack);
    EXPECT_EQ(Pixel(101, 101), kBack);
    EXPECT_GT(CountInside(20, 100, 100, 200, 140), 0);
}

TEST_F(ObjectFrameTest, ABlinkingTextTakesItsBackgroundColourInOnePhase)
{
    texts[3] = "Go";
    Show({}, {TextObject(0x01)}, kBack);
    ASSERT_EQ(manager.GetObjectFlags(0), 1);
    // In this phase the text is drawn in its background colour 21, so no pixel of 20 is left; the
    // next refresh brings it back.
    manager.CyclicRefresh();
    EXPECT_EQ(CountInside(20, 100, 100, 200, 140), 0);
    manager.CyclicRefresh();
    EXPECT_GT(CountInside(20, 100, 100, 200, 140), 0);
}

TEST_F(ObjectFrameTest, ABlinkingBackgroundAlternatesTheAreaBetweenBackgroundAndTextColour)
{
    texts[3] = "Go";
    Show({}, {TextObject(0x02)}, kBack);
    EXPECT_EQ(Pixel(101, 101), 21);
    // (101, 101) lies in the corner, clear of the centred letters, so it shows the colour of the
    // area alone.
    manager.CyclicRefresh();
    EXPECT_EQ(Pixel(101, 101), 20);
}

TEST_F(ObjectFrameTest, ADisabledObjectShowsItsDisabledDisplay)
{
    // Disabled while bit 0 is 0: pattern 2 in colour 30; with display 2 a flat frame.
    RecordBytes patterned = ColourObject(0);
    // Byte 25 chooses the disabled display, 4 here and 2 below; the other bytes stay the same. The
    // counted range is the inside of frame 0, where the pattern has to leave some content pixels
    // visible.
    patterned.U8(17, 0x01).U16(18, 0).U8(22, 1).U8(24, 30).U8(25, 4);
    Show({}, {patterned}, kBack);
    EXPECT_GT(CountInside(30, 14, 14, 46, 36), 0);
    EXPECT_GT(CountInside(9, 14, 14, 46, 36), 0);
    RecordBytes flat = ColourObject(0);
    // The record still asks for frame 0, whose content would start at 14. Content at 11 shows that
    // the disabled display replaced the frame.
    flat.U8(17, 0x01).U16(18, 0).U8(22, 1).U8(24, 30).U8(25, 2);
    Show({}, {flat}, kBack);
    EXPECT_EQ(Pixel(10, 25), kDark);
    EXPECT_EQ(Pixel(11, 25), 9) << "border 1";
}

TEST_F(ObjectFrameTest, WrappedLinesBreakAtTheLastSpaceBeforeTheWidth)
{
    // The font comes first because the measured width, and with it the wrap position, depends on
    // it.
    graphic.SelectFont(0);
    const int width = graphic.GetTextWidth("aaaa bbbb");
    std::string text = "aaaa bbbb cccc";
    const PanelRect rect{0, 0, static_cast<int16_t>(width + 2), 100};
    // CountTextLines edits its argument when it wraps: the break goes in before the space, which
    // stays and begins the next line.
    EXPECT_EQ(manager.Painter().CountTextLines(rect, text, true), 2);
    EXPECT_EQ(text, "aaaa bbbb\r\n cccc");
    std::string unwrapped = "aaaa bbbb cccc";
    EXPECT_EQ(manager.Painter().CountTextLines(rect, unwrapped, false), 1);
}

struct LineCase {
    const char* name;
    const char* text;
    int lines;
};
using test::PrintTo;

// Counting starts at 1, so an empty text is one line. Of two adjacent breaks one counts, while a
// break at the very start counts like any other.
const LineCase kLineCases[] = {
    {"Empty", "", 1},
    {"OneLine", "abc", 1},
    {"LineFeed", "a\nb", 2},
    {"FormFeed", "a\fb", 2},
    {"SecondBreakRightBehindIsNotCounted", "a\n\nb", 2},
    {"LeadingBreak", "\nb", 2},
};

class TextLines : public ObjectTest, public testing::WithParamInterface<LineCase> {};

TEST_P(TextLines, AreCountedAtLineAndFormFeeds)
{
    std::string text = GetParam().text;
    EXPECT_EQ(manager.Painter().CountTextLines(PanelRect{0, 0, 100, 100}, text, false), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextLines, testing::ValuesIn(kLineCases),
                         test::CaseName);

}  // namespace
