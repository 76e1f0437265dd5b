#include <gtest/gtest.h>

#include <string>

#include "ObjectTestSupport.h"
#include "support/CaseNames.h"

using namespace screentest;

namespace {

constexpr uint8_t kBack = 200;

// A mask change object of one colour content (colour 9) from (10, 10) to (50, 40).
RecordBytes ColourObject(uint8_t frame, uint8_t touchBits = 1, uint8_t color = 9)
{
    RecordBytes r = ObjectHead(ObjectType::MaskChange, 10, 10, 50, 40, frame, touchBits, ContentKind::Color, 0);
    return r.U16(28, 7).U8(30, color);
}

RecordBytes TextObject(uint8_t flags, uint8_t frame = 2)
{
    RecordBytes r = ObjectHead(ObjectType::MaskChange, 100, 100, 200, 140, frame, 1, ContentKind::Text, 0);
    return r.U16(28, 7).Style(30, 3, 0, 20, 21, 1, flags);
}

class ObjectFrameTest : public ObjectTest {};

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
    Show({}, {ColourObject(3)}, kBack);
    EXPECT_EQ(Pixel(10, 25), kDark) << "left line";
    EXPECT_EQ(Pixel(30, 10), kDark) << "top line";
    EXPECT_EQ(Pixel(11, 11), 9);
    // The light right and bottom lines lie on the last column and row of the inner area,
    // which its content fills.
    EXPECT_EQ(Pixel(49, 25), 9);
}

TEST_F(ObjectFrameTest, ATouchDrawsTheFramePressedAndTheReleaseDrawsItReleased)
{
    Show({}, {ColourObject(0)}, kBack);
    manager.OnTouch(30, 25);
    EXPECT_EQ(Pixel(10, 10), kPressedOutline);
    manager.OnTouch(-1, -1);
    EXPECT_EQ(Pixel(10, 10), kOutline);
}

TEST_F(ObjectFrameTest, AFramelessTouchableObjectShowsTheHighlightOnlyWhilePressed)
{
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
    manager.CyclicRefresh();
    EXPECT_EQ(Pixel(101, 101), 20);
}

TEST_F(ObjectFrameTest, ADisabledObjectShowsItsDisabledDisplay)
{
    // Disabled while bit 0 is 0: pattern 2 in colour 30; with display 2 a flat frame.
    RecordBytes patterned = ColourObject(0);
    patterned.U8(17, 0x01).U16(18, 0).U8(22, 1).U8(24, 30).U8(25, 4);
    Show({}, {patterned}, kBack);
    EXPECT_GT(CountInside(30, 14, 14, 46, 36), 0);
    EXPECT_GT(CountInside(9, 14, 14, 46, 36), 0);
    RecordBytes flat = ColourObject(0);
    flat.U8(17, 0x01).U16(18, 0).U8(22, 1).U8(24, 30).U8(25, 2);
    Show({}, {flat}, kBack);
    EXPECT_EQ(Pixel(10, 25), kDark);
    EXPECT_EQ(Pixel(11, 25), 9) << "border 1";
}

TEST_F(ObjectFrameTest, WrappedLinesBreakAtTheLastSpaceBeforeTheWidth)
{
    graphic.SelectFont(0);
    const int width = graphic.GetTextWidth("aaaa bbbb");
    std::string text = "aaaa bbbb cccc";
    const PanelRect rect{0, 0, static_cast<int16_t>(width + 2), 100};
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
