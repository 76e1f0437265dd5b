/*
 * Checks what value displays, value entries and bargraphs draw and how the entries react to
 * touches. Two builders assemble raw object records byte by byte; a test may overwrite some bytes,
 * sets the tag value behind kWord and passes the records to Show, which brings them up as a mask.
 * Results are read back as palette indexes of pixels, so each value range has a colour of its own.
 * A test that changes the tag after Show calls RedrawMask before it reads pixels again.
 */
#include <gtest/gtest.h>

#include <string>

#include "ObjectTestSupport.h"
#include "support/CaseNames.h"

using namespace screentest;

namespace {

constexpr int kWord = 6;

// A frameless value object on word 0 (display limits 200 and 800) from (100, 100) to
// (300, 140): text colours 60 above, 62 between, 64 below on backgrounds 61, 63, 65.
RecordBytes ValueObject(uint16_t type, uint8_t keyCode = 0, uint8_t blinkBits = 0)
{
    RecordBytes r = ObjectHead(type, 100, 100, 300, 140, 2, 1, ContentKind::Text, 0);
    // Byte 30 picks the tag word and the 16 bits at 28 the entry within it, the first two
    // arguments of SetValue. Byte 32 is the font number.
    r.U16(28, 0).U8(30, kWord).U8(31, 0).U8(32, 0).U8(35, 1);
    // The colours go in pairs of text and background: above, between, below the limits.
    r.U8(36, 60).U8(37, 61).U8(38, 62).U8(39, 63).U8(40, 64).U8(41, 65);
    return r.U8(42, keyCode).U8(43, blinkBits);
}

// A frameless bargraph on word 0 (0 to 1000) growing upward from (400, 100) to
// (420, 200): bar colours 36 above, 37 between, 38 below, background 35.
RecordBytes Bargraph(uint8_t direction, uint8_t flags = 0, uint8_t touchBits = 0, uint8_t frame = 2)
{
    RecordBytes r = ObjectHead(ObjectType::Bargraph, 400, 100, 420, 200, frame, touchBits, ContentKind::None, 0);
    r.U16(28, 0).U8(30, kWord).U8(31, direction).U8(32, 0).U8(33, 4).U8(34, 34).U8(35, 35);
    return r.U8(36, 36).U8(37, 37).U8(38, 38).U8(39, 0).U8(40, 0).U8(41, flags);
}

class ValueObjectTest : public ObjectTest {
protected:
    // Runs of neighbouring columns of the area that hold a pixel of one of the text colours.
    int TextColumnRuns(int x1, int y1, int x2, int y2)
    {
        // A run is counted where a text column follows a column without text, so columns of text,
        // text, blank, text give 2. The far edges x2 and y2 are not looked at.
        int runs = 0;
        bool previous = false;
        for (int x = x1; x < x2; ++x) {
            bool text = false;
            for (int y = y1; y < y2 && !text; ++y) {
                const int color = Pixel(x, y);
                text = color == 60 || color == 62 || color == 64;
            }
            runs += text && !previous ? 1 : 0;
            previous = text;
        }
        return runs;
    }
};

struct RangeCase {
    const char* name;
    uint32_t value;
    int textColor;
    int backColor;
};
using test::PrintTo;

// The values sit on both sides of each limit. The limits themselves belong to the middle range:
// 800 still gives 62 on 63, while 801 gives 60 on 61.
const RangeCase kRanges[] = {
    {"Between", 500, 62, 63},  {"OnTheUpperLimit", 800, 62, 63}, {"AboveTheUpperLimit", 801, 60, 61},
    {"OnTheLowerLimit", 200, 62, 63}, {"BelowTheLowerLimit", 199, 64, 65},
};

class ValueRange : public ValueObjectTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(ValueRange, ColoursTheNumberByTheRangeOfItsValue)
{
    tagImage.SetValue(kWord, 0, GetParam().value);
    Show({}, {ValueObject(ObjectType::ValueDisplay)});
    EXPECT_GT(CountInside(GetParam().textColor, 100, 100, 300, 140), 0);
    EXPECT_EQ(CountOutside(GetParam().textColor, 100, 100, 300, 140), 0);
    // One pixel in from the corner lies clear of the number, so it shows the background.
    EXPECT_EQ(Pixel(101, 101), GetParam().backColor);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueRange, testing::ValuesIn(kRanges),
                         test::CaseName);

TEST_F(ValueObjectTest, EachDigitOfANumberStandsApartFromTheNext)
{
    // The catalogue's Arial at its default height of 13 pixels.
    ASSERT_EQ(graphic.DefineFont(5, "Arial", 13, 0), 1);
    RecordBytes display = ValueObject(ObjectType::ValueDisplay);
    display.U16(28, 1).U8(32, 5);
    // The word holds one decimal digit in every four bits, so 0x1500 reads as 1500. Two digits
    // that touched would merge into one run and give fewer than 4.
    tagImage.SetValue(kWord, 1, 0x1500);
    Show({}, {display});
    EXPECT_EQ(TextColumnRuns(100, 100, 300, 140), 4) << "the four digits of 1500";
}

TEST_F(ValueObjectTest, AValueDisplayShowsTheChangedValue)
{
    tagImage.SetValue(kWord, 0, 500);
    Show({}, {ValueObject(ObjectType::ValueDisplay)});
    const int before = CountInside(62, 100, 100, 300, 140);
    tagImage.SetValue(kWord, 0, 900);
    // Setting the tag only marks the mask for redrawing; the pixels are compared after RedrawMask.
    // From 500 to 900 the value passes the limit of 800, so colour 62 has to vanish and 60 appear.
    ASSERT_TRUE(manager.IsRedrawPending());
    manager.RedrawMask();
    EXPECT_EQ(CountInside(62, 100, 100, 300, 140), 0);
    EXPECT_GT(CountInside(60, 100, 100, 300, 140), 0);
    EXPECT_GT(before, 0);
}

TEST_F(ValueObjectTest, AnInvalidValueShowsTheQuestionPicture)
{
    // The status bit is set before Show, so the first drawing already finds the value invalid.
    tagImage.SetStatusBit(kWord, 0, true);
    Show({}, {ValueObject(ObjectType::ValueDisplay)});
    EXPECT_TRUE(Reported("QUESTION"));
    EXPECT_EQ(CountInside(62, 100, 100, 300, 140), 0);
}

TEST_F(ValueObjectTest, ATouchStartsTheEntryAndASecondTouchEndsIt)
{
    Show({}, {ValueObject(ObjectType::ValueEntry, 12)});
    // The reference stays usable across both taps because the mask is not changed in between. The
    // taps hit the middle of the rectangle, (200, 120).
    const SObjectHead& object = manager.CurrentMask().Object(0);
    Tap(200, 120);
    EXPECT_TRUE(manager.IsPressedObject(object));
    EXPECT_NE(manager.EntryOf(object), nullptr);
    Tap(200, 120);
    EXPECT_FALSE(manager.IsPressedObject(object));
    EXPECT_EQ(manager.EntryOf(object), nullptr);
}

TEST_F(ValueObjectTest, AValueEntryWithoutKeyCodeIgnoresTouches)
{
    Show({}, {ValueObject(ObjectType::ValueEntry, 0)});
    Tap(200, 120);
    EXPECT_FALSE(manager.IsPressedObject(manager.CurrentMask().Object(0)));
}

TEST_F(ValueObjectTest, ABargraphFillsFromTheStartToTheValue)
{
    // Half of the range fills half of the 100 pixel height, so the bar's edge lies at y = 150. The
    // checks take the pixels on either side, 151 and 149, and leave out the edge itself.
    tagImage.SetValue(kWord, 0, 500);
    Show({}, {Bargraph(0)});
    EXPECT_EQ(Pixel(410, 199), 37);
    EXPECT_EQ(Pixel(410, 151), 37);
    EXPECT_EQ(Pixel(410, 149), 35);
    EXPECT_EQ(Pixel(410, 101), 35);
}

// A bargraph in each direction, frameless (its area is its whole rectangle) and with a
// three-dimensional frame (its area starts 4 pixels in and ends before the dark edges):
// the area's last pixels, x2 and y2, included.
struct BarAreaCase {
    const char* name;
    uint8_t direction;
    uint8_t frame;
    int x1, y1, x2, y2;
};

void PrintTo(const BarAreaCase& barCase, std::ostream* out)
{
    *out << barCase.name;
}

// The frameless area has 21 x 101 = 2121 pixels, the framed one 12 x 92 = 1104. Each direction
// comes with both frames, since the bar must start at a different side of the area.
const BarAreaCase kBarAreas[] = {
    {"UpFrameless", 0, 2, 400, 100, 420, 200},   {"DownFrameless", 1, 2, 400, 100, 420, 200},
    {"RightFrameless", 2, 2, 400, 100, 420, 200}, {"LeftFrameless", 3, 2, 400, 100, 420, 200},
    {"UpFramed", 0, 0, 404, 104, 415, 195},       {"DownFramed", 1, 0, 404, 104, 415, 195},
    {"RightFramed", 2, 0, 404, 104, 415, 195},    {"LeftFramed", 3, 0, 404, 104, 415, 195},
};

class BargraphArea : public ValueObjectTest, public testing::WithParamInterface<BarAreaCase> {
protected:
    int AreaPixels() const
    {
        const BarAreaCase& c = GetParam();
        return (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1);
    }
    int Inside(int color)
    {
        const BarAreaCase& c = GetParam();
        // CountInside leaves out the far edges, whereas x2 and y2 belong to the area, hence the 1
        // added to each.
        return CountInside(color, c.x1, c.y1, c.x2 + 1, c.y2 + 1);
    }
};

TEST_P(BargraphArea, ShowsNoBarAtTheStartOfItsRange)
{
    // The value 0 lies below the lower limit, so a stray bar pixel would have colour 38. It is
    // searched on the whole page, which also catches a bar drawn outside its area.
    tagImage.SetValue(kWord, 0, 0);
    Show({}, {Bargraph(GetParam().direction, 0, 0, GetParam().frame)});
    EXPECT_EQ(CountInside(38, 0, 0, 640, 480), 0) << "no pixel of the bar colour below the lower limit";
    EXPECT_EQ(Inside(35), AreaPixels()) << "the whole area in the background colour";
}

TEST_P(BargraphArea, FillsItsWholeAreaAtTheEndOfItsRange)
{
    tagImage.SetValue(kWord, 0, 1000);
    Show({}, {Bargraph(GetParam().direction, 0, 0, GetParam().frame)});
    EXPECT_EQ(Inside(36), AreaPixels());
    EXPECT_EQ(CountOutside(36, GetParam().x1, GetParam().y1, GetParam().x2 + 1, GetParam().y2 + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Directions, BargraphArea, testing::ValuesIn(kBarAreas), test::CaseName);

TEST_F(ValueObjectTest, ABargraphAtItsOriginShowsNoBar)
{
    RecordBytes bar = Bargraph(0, 0x80);
    // The constants are start, origin and end. A value equal to the origin gives a bar of length
    // zero.
    bar.U32(42, 0).U32(46, 500).U32(50, 1000);
    tagImage.SetValue(kWord, 0, 500);
    Show({}, {bar});
    EXPECT_EQ(CountInside(37, 0, 0, 640, 480), 0);
}

TEST_F(ValueObjectTest, ABargraphAboveItsUpperLimitTakesTheUpperColour)
{
    tagImage.SetValue(kWord, 0, 900);
    Show({}, {Bargraph(2)});
    // To the right over 20 pixels: 900 of 1000 is 18 pixels.
    EXPECT_EQ(Pixel(401, 150), 36);
    // The bar covers 400 to 417; 419 is clearly past its end.
    EXPECT_EQ(Pixel(417, 150), 36);
    EXPECT_EQ(Pixel(419, 150), 35);
}

TEST_F(ValueObjectTest, ABargraphRedrawsWhenItsTagChanges)
{
    // Growing downward, 100 of 1000 fills 10 of the 100 pixels, so y = 105 is in the bar and y =
    // 150 is not. At 1000 the bar covers both and takes the upper colour.
    tagImage.SetValue(kWord, 0, 100);
    Show({}, {Bargraph(1)});
    EXPECT_EQ(Pixel(410, 105), 38) << "below the lower limit";
    EXPECT_EQ(Pixel(410, 150), 35);
    tagImage.SetValue(kWord, 0, 1000);
    manager.RedrawMask();
    EXPECT_EQ(Pixel(410, 150), 36);
}

TEST_F(ValueObjectTest, ABargraphWithBoundsFromConstantsDrawsItsReferenceLineAtTheOrigin)
{
    // Start 0, origin 500, end 1000 as constants; the line lies in the middle.
    RecordBytes bar = Bargraph(0, 0x88);
    bar.U32(42, 0).U32(46, 500).U32(50, 1000);
    // From 500 to 700 is a fifth of the range, 20 pixels, so the bar runs from y = 150 up to 130.
    tagImage.SetValue(kWord, 0, 700);
    Show({}, {bar});
    EXPECT_EQ(Pixel(410, 150), 34);
    EXPECT_EQ(Pixel(410, 140), 37) << "from the origin up to the value";
    EXPECT_EQ(Pixel(410, 160), 35) << "nothing below the origin";
}

}  // namespace
