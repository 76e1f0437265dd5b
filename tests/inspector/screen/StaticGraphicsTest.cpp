/*
 * Shows masks made of static records, namely rectangles, lines and texts, and checks the painted
 * page by single pixels or by counting a colour inside or outside an area. Show takes the static
 * records first, then the objects, the background colour and the mask flags. Each kind of record
 * has colours of its own, different from the background 7, so a count of 0 proves that nothing of
 * it was drawn.
 */
#include <gtest/gtest.h>

#include "ObjectTestSupport.h"

using namespace screentest;

namespace {

constexpr uint8_t kBack = 7;

RecordBytes Rectangle(uint16_t width, uint8_t flags, int16_t x1 = 10, int16_t y1 = 10, int16_t x2 = 50,
                      int16_t y2 = 30)
{
    RecordBytes r = StaticHead(3);
    // The outline is colour 9 and the fill colour 8. Flag 0x04 leaves out the fill, and width 0
    // leaves out the outline.
    return r.U16(4, width).U8(6, 9).U8(7, 8).U8(8, flags).U16(10, static_cast<uint16_t>(x1)).U16(12, y1).U16(14, x2)
        .U16(16, y2);
}

RecordBytes Line(uint16_t width, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    RecordBytes r = StaticHead(2);
    return r.U16(4, width).U8(6, 11).U16(8, x1).U16(10, y1).U16(12, x2).U16(14, y2);
}

RecordBytes Text(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    RecordBytes r = StaticHead(7);
    return r.U16(4, x1).U16(6, y1).U16(8, x2).U16(10, y2).Style(12, 4, 0, 12, 13, 0, 0);
}

class StaticGraphicsTest : public ObjectTest {};

TEST_F(StaticGraphicsTest, TheBackgroundIsFilledAndCopiedToTheBackgroundPage)
{
    Show({Rectangle(0, 0)}, {}, kBack);
    EXPECT_EQ(Pixel(300, 300), kBack);
    graphic.SetActivePage(GraphicPage::Background);
    EXPECT_EQ(graphic.GetPixel(300, 300), kBack);
    EXPECT_EQ(graphic.GetPixel(30, 20), 8);
}

TEST_F(StaticGraphicsTest, NoBackgroundFillDrawsOverWhatThePageShows)
{
    graphic.SetFillColor(44);
    graphic.ClearPage();
    // Mask flag 0x04 skips the background fill, so the 44 painted beforehand stays visible around
    // the rectangle.
    Show({Rectangle(0, 0)}, {}, kBack, 0x04);
    EXPECT_EQ(Pixel(300, 300), 44);
    EXPECT_EQ(Pixel(30, 20), 8);
}

TEST_F(StaticGraphicsTest, AThickRectangleOutlineLiesInsideItsFill)
{
    Show({Rectangle(3, 0)}, {}, kBack);
    EXPECT_EQ(Pixel(11, 20), 9);
    EXPECT_EQ(Pixel(30, 20), 8);
    EXPECT_EQ(Pixel(50, 30), 8) << "the fill includes both corners";
}

TEST_F(StaticGraphicsTest, WidthZeroDrawsTheFillAloneAndNoFillDrawsNothing)
{
    Show({Rectangle(0, 0)}, {}, kBack);
    EXPECT_EQ(CountInside(9, 0, 0, 640, 480), 0);
    EXPECT_EQ(Pixel(10, 10), 8);
    Show({Rectangle(0, 0x04)}, {}, kBack);
    EXPECT_EQ(CountInside(8, 0, 0, 640, 480), 0);
    EXPECT_EQ(CountInside(9, 0, 0, 640, 480), 0);
}

TEST_F(StaticGraphicsTest, ADegenerateLineIsNotDrawnAndARealOneIs)
{
    // The first line starts and ends at (20, 20) and must leave no dot despite its width of 3; the
    // counted area encloses only the second line.
    Show({Line(3, 20, 20, 20, 20), Line(1, 100, 50, 200, 50)}, {}, kBack);
    EXPECT_EQ(CountOutside(11, 99, 49, 201, 52), 0);
    EXPECT_EQ(Pixel(150, 50), 11);
}

TEST_F(StaticGraphicsTest, AStaticTextIsDrawnOnlyWhenItsRectangleHasAnArea)
{
    texts[4] = "Static";
    Show({Text(300, 300, 300, 340), Text(100, 200, 250, 240)}, {}, kBack);
    EXPECT_GT(CountInside(12, 100, 200, 250, 240), 0);
    EXPECT_EQ(CountOutside(12, 100, 200, 250, 240), 0);
    EXPECT_EQ(Pixel(101, 201), 13);
    EXPECT_EQ(manager.GetObjectFlags(0), 0) << "static texts keep no blink byte";
}

TEST_F(StaticGraphicsTest, ARecordLongerThanTheStaticPartEndsTheWalk)
{
    RecordBytes broken = Rectangle(0, 0, 100, 100, 140, 140);
    std::vector<uint8_t> bytes = MaskFileOfRecords({Rectangle(0, 0), broken}, {}, kBack);
    // The second record's length word claims more than the part holds.
    const size_t second = CMaskRecord::kHeadSize + 18;
    bytes[second] = 0xFF;
    Write("APPL/MVF/2.MVF", std::string(bytes.begin(), bytes.end()));
    // The damaged bytes are written as mask 2 and loaded from there. The first rectangle is still
    // drawn, the second not at all.
    manager.ChangeMask(2, false, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(Pixel(30, 20), 8);
    EXPECT_EQ(Pixel(120, 120), kBack);
}

}  // namespace
