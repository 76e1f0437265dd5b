/*
 * Compares the bytes that compiled mask records write to an archive with golden layouts, field by
 * field. Three builder functions fill records and wrap their Serialize calls in functions, so one
 * parameterised suite can run over coordinates, static objects and the mask header. Each case
 * passes through two tests, one with an archive made for writing and one with an archive opened on
 * input, which must not move. Separate tests hold the header's size constant and the type size
 * table against the bytes that default records write. Numbers wider than a byte stand in the
 * goldens with the low byte first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "designer/compiler/CoBmp.h"
#include "designer/compiler/CoPnt.h"
#include "designer/compiler/CoRect.h"
#include "designer/compiler/CoText.h"
#include "designer/compiler/CompTypeSizes.h"
#include "designer/compiler/DObjHeader.h"
#include "designer/compiler/MskHeader.h"
#include "designer/compiler/SObjBmp.h"
#include "designer/compiler/SObjEllipse.h"
#include "designer/compiler/SObjLine.h"
#include "designer/compiler/SObjPolygon.h"
#include "designer/compiler/SObjRRect.h"
#include "designer/compiler/SObjRect.h"
#include "designer/compiler/SObjText.h"
#include "designer/model/FileHeader.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

using test::Bytes;
using test::Hex;

// One record to write and the bytes it must give. The std::function hides the record's type, so
// different classes can share one suite. The lambdas in the builders capture their records by
// value, because the local variables are gone by the time the tests run.
struct RecordCase {
    const char* name;
    std::function<void(platform::Archive&)> write;
    Bytes golden;
};

// Instantiated three times, with the prefixes Coordinates, StaticObjects and Mask. The prefix
// keeps the test names apart, so Rect, Text and Bitmap may occur under both of the first two, but
// a name must be unique within one prefix.
class CompiledRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(CompiledRecordTest, WritesTheLayoutFieldByField)
{
    platform::Archive archive;
    GetParam().write(archive);
    EXPECT_EQ(archive.Bytes(), GetParam().golden);
}

// An archive built from existing bytes is in loading mode, where these records must leave it
// alone. Reading would show as well as writing: a point that read its two fields would leave the
// position at 4 instead of 0.
TEST_P(CompiledRecordTest, WritesNothingWhenLoading)
{
    const Bytes input(64, 0xAA);
    platform::Archive archive(input);
    GetParam().write(archive);
    EXPECT_EQ(archive.Position(), 0u);
}

std::vector<RecordCase> CoordinateCases()
{
    // Neighbouring fields mostly get different values, and several words have two different bytes,
    // so that swapped fields or a wrong byte order show up. For example, 0x1234 must appear as 34
    // 12, and 65535, the largest 16-bit value, as FF FF.
    CCoPnt point;
    point.m_x = 0x1234;
    point.m_y = 65535;
    CCoRect rect;
    rect.m_left = 1;
    rect.m_top = 2;
    rect.m_right = 0x0300;
    rect.m_bottom = 0x0401;
    CCoText text;
    text.m_textIndex = 0x0102;
    text.m_fontIndex = 3;
    text.m_fontAttrA = 4;
    text.m_fontAttrB = 5;
    text.m_foreColor = 6;
    text.m_backColor = 7;
    text.m_align = 2;
    text.m_flags = CCoText::kTransparent | CCoText::kTextBlinks;
    CCoBmp bitmap;
    bitmap.m_bitmapNumber = 9;
    // The flags share one byte. These three together give the 85 in the golden, just as the two
    // text flags above give 05.
    bitmap.m_flags = CCoBmp::kUsesBackColor | CCoBmp::kFillsObject | CCoBmp::kPictureFlag;
    bitmap.m_backColor = 0x21;
    bitmap.m_width = 640;
    bitmap.m_height = 480;
    CDObjHeader head;
    // The lengths are written as they are set, not worked out from the record: 16 and 22 come out
    // as 10 00 and 16 00, although this header alone takes 28 bytes.
    head.m_length = 16;
    head.m_prevLength = 22;
    head.m_type = 1001;
    // The nested rectangle must write the same eight bytes as the Rect case does on its own.
    head.m_rect = rect;
    head.m_frameStyle = 3;
    head.m_inputMode = 0x82;
    head.m_displayMode = 1;
    head.m_condFlags = 0x43;
    head.m_disableTag = 4;
    head.m_hideTag = 0x0107;
    head.m_disableKind = 2;
    head.m_hideKind = 1;
    head.m_disableColor = 0xF9;
    head.m_disableMode = 5;
    head.m_objectIndex = 0x0203;
    return {
        {"PointDefault", [](platform::Archive& a) { CCoPnt().Serialize(a); }, Hex("00 00 00 00")},
        // x, y
        {"Point", [point](platform::Archive& a) { point.Serialize(a); }, Hex("34 12  FF FF")},
        {"RectDefault", [](platform::Archive& a) { CCoRect().Serialize(a); }, Hex("00 00 00 00 00 00 00 00")},
        // left, top, right, bottom
        {"Rect", [rect](platform::Archive& a) { rect.Serialize(a); }, Hex("01 00  02 00  00 03  01 04")},
        // index 0, font 0, attributes 1 1, colours 0 0, centred, no flags, spare
        {"TextDefault", [](platform::Archive& a) { CCoText().Serialize(a); }, Hex("00 00 00 01 01 00 00 01 00 00")},
        // index (2), font, attribute A, attribute B, fore, back, alignment, flags, spare
        {"Text", [text](platform::Archive& a) { text.Serialize(a); }, Hex("02 01  03  04  05  06  07  02  05  00")},
        // number 0xFFFF, flags 0, back 0, width 0, height 0
        {"BitmapDefault", [](platform::Archive& a) { CCoBmp().Serialize(a); }, Hex("FF FF 00 00 00 00 00 00")},
        // number, flags, back, width, height
        {"Bitmap", [bitmap](platform::Archive& a) { bitmap.Serialize(a); }, Hex("09 00  85  21  80 02  E0 01")},
        // lengths, type 0, rectangle 0, modes 0, tags 0xFFFF, kinds, colour, mode, index 0
        {"DynamicHeadDefault", [](platform::Archive& a) { CDObjHeader().Serialize(a); },
         Hex("00 00 00 00 00 00  00 00 00 00 00 00 00 00  00 00 00 00  FF FF FF FF  00 00 00 00  00 00")},
        {"DynamicHead", [head](platform::Archive& a) { head.Serialize(a); },
         Hex("10 00  16 00  E9 03"            // length, previous length, type 1001
             "01 00 02 00 00 03 01 04"        // rectangle
             "03  82  01  43"                 // frame, touch, display mode, condition flags
             "04 00  07 01"                   // disable tag, visibility tag
             "02  01  F9  05"                 // kinds, disabled colour and mode
             "03 02")},                       // object index
    };
}

INSTANTIATE_TEST_SUITE_P(Coordinates, CompiledRecordTest, testing::ValuesIn(CoordinateCases()),
                         test::CaseName);

CCoRect Rect(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom)
{
    CCoRect rect;
    rect.m_left = left;
    rect.m_top = top;
    rect.m_right = right;
    rect.m_bottom = bottom;
    return rect;
}

CCoPnt Point(uint16_t x, uint16_t y)
{
    CCoPnt point;
    point.m_x = x;
    point.m_y = y;
    return point;
}

// Sets what the four filled shapes have in common, so their goldens agree in the first ten bytes
// except for length and type. The type is not set here because each class brings its own: 3 for
// the rectangle, 4 rounded, 5 ellipse, 6 polygon.
template <class Shape>
Shape FilledShape(uint16_t length)
{
    Shape shape;
    shape.m_length = length;
    shape.m_lineWidth = 0x0102;
    shape.m_lineColor = 3;
    shape.m_fillColor = 4;
    shape.m_flags = CSObjShape::kNoFill;
    return shape;
}

std::vector<RecordCase> StaticCases()
{
    CSObjLine line;
    // Lengths of static objects count 16-bit words and include the length field itself. The line
    // writes 16 bytes, so its length is 8. The caller has to supply the number, and it must be
    // changed together with the golden.
    line.m_length = 8;
    line.m_lineWidth = 1;
    line.m_lineColor = 0x0C;
    line.m_start = Point(10, 20);
    line.m_end = Point(50, 0xFFFF);
    auto rect = FilledShape<CSObjRect>(9);
    rect.m_rect = Rect(1, 2, 3, 4);
    auto ellipse = FilledShape<CSObjEllipse>(9);
    ellipse.m_rect = Rect(1, 2, 3, 4);
    auto round = FilledShape<CSObjRRect>(11);
    round.m_roundness = Point(40, 30);
    round.m_rect = Rect(1, 2, 3, 4);
    // Ten common bytes, two for the point count and three points of four bytes make 24 bytes,
    // which is 12 words. The count is a field of its own beside the vector, so a change to the
    // points has to touch the count and the length too.
    auto polygon = FilledShape<CSObjPolygon>(12);
    polygon.m_pointCount = 3;
    polygon.m_points = {Point(0, 0), Point(65535, 1), Point(0x0102, 0x0304)};
    CSObjText text;
    text.m_length = 11;
    text.m_rect = Rect(5, 6, 7, 8);
    // Only the index is set, so the golden also shows the defaults of a nested text reference:
    // both attributes 1 and alignment 1.
    text.m_text.m_textIndex = 2;
    CSObjBmp bitmap;
    bitmap.m_length = 10;
    bitmap.m_rect = Rect(5, 6, 7, 8);
    bitmap.m_bitmap.m_bitmapNumber = 1;
    bitmap.m_bitmap.m_width = 2;
    bitmap.m_bitmap.m_height = 3;
    return {
        // length, type 2, width, colour, spare, start, end
        {"Line", [line](platform::Archive& a) { line.Serialize(a); },
         Hex("08 00 02 00  01 00  0C  00  0A 00 14 00  32 00 FF FF")},
        // length, type 3, width, line, fill, flags, spare, rectangle
        {"Rect", [rect](platform::Archive& a) { rect.Serialize(a); },
         Hex("09 00 03 00  02 01  03  04  04  00  01 00 02 00 03 00 04 00")},
        {"Ellipse", [ellipse](platform::Archive& a) { ellipse.Serialize(a); },
         Hex("09 00 05 00  02 01  03  04  04  00  01 00 02 00 03 00 04 00")},
        // ... spare, roundness, rectangle
        {"RoundRect", [round](platform::Archive& a) { round.Serialize(a); },
         Hex("0B 00 04 00  02 01  03  04  04  00  28 00 1E 00  01 00 02 00 03 00 04 00")},
        // ... spare, point count, points
        {"Polygon", [polygon](platform::Archive& a) { polygon.Serialize(a); },
         Hex("0C 00 06 00  02 01  03  04  04  00  03 00  00 00 00 00  FF FF 01 00  02 01 04 03")},
        // length, type 7, rectangle, text reference with its defaults
        {"Text", [text](platform::Archive& a) { text.Serialize(a); },
         Hex("0B 00 07 00  05 00 06 00 07 00 08 00  02 00 00 01 01 00 00 01 00 00")},
        // length, type 8, rectangle, picture reference
        {"Bitmap", [bitmap](platform::Archive& a) { bitmap.Serialize(a); },
         Hex("0A 00 08 00  05 00 06 00 07 00 08 00  01 00 00 00 02 00 03 00")},
        {"DefaultsKeepTheirType", [](platform::Archive& a) {
             // Two records go into one archive back to back: 16 bytes for the line, then 12 for a
             // polygon without points. Apart from the type numbers 2 and 6, which come from the
             // classes, the bytes are zero.
             CSObjLine().Serialize(a);
             CSObjPolygon().Serialize(a);
         },
         Hex("00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00  00 00 06 00 00 00 00 00 00 00 00 00")},
    };
}

INSTANTIATE_TEST_SUITE_P(StaticObjects, CompiledRecordTest, testing::ValuesIn(StaticCases()),
                         test::CaseName);

std::vector<RecordCase> MaskHeaderCases()
{
    CMskHeader full;
    // Fills the first 32 bytes of the header: the text padded with zeros to eight bytes, followed
    // by six 32-bit numbers, of which the last three are zero here.
    SetFileHeaderFields(full.m_fileHeader, "OBJVF1", 0x0102, 221, 0x0A0B0C0D, 0);
    full.m_saverTime = 60;
    full.m_saverTime2 = 0x0102;
    full.m_backColor = 0x11;
    full.m_flags = CMskHeader::kNoBackground;
    full.m_usedRect = Rect(1, 2, 640, 480);
    full.m_saverMask = 3;
    full.m_maskMode = 2;
    full.m_pageCount = 4;
    full.m_maskValueA = 0x0506;
    full.m_maskValueB = 7;
    full.m_staticCount = 8;
    // 82 is 0x52, the header's own size, so this offset points right behind the header. Offsets
    // take four bytes and counts two, hence 08 00 and then 52 00 00 00.
    full.m_staticOffset = 82;
    full.m_dynamicCount = 9;
    full.m_dynamicOffset = 0x01020304;
    full.m_lastDynamicOffset = 0x05060708;
    full.m_blockCount = 10;
    full.m_blockTableOffset = 0x0A0B0C0D;
    full.m_nameLength = 12;
    full.m_nameOffset = 0x11223344;
    // A by-value capture is const inside its lambda, so the second case serialises a copy of the
    // filled header, which gives Serialize an object it may modify.
    return {
        {"MaskHeaderDefault", [](platform::Archive& a) { CMskHeader().Serialize(a); },
         test::Cat(test::Repeat(0, 32),               // empty file head
                   Hex("00 00 00 00  00  00"          // saver times, background, flags
                       "00 00 00 00 00 00 00 00"      // used rectangle
                       "E8 FD  00  01  00 00  01 00"  // saver mask 65000, mode, one page, values A and B
                       "00 00  00 00 00 00"           // static count and offset
                       "00 00  00 00 00 00  00 00 00 00"  // dynamic count, offset, last offset
                       "00 00  00 00 00 00"           // block count and offset
                       "00 00  00 00 00 00"))},       // name length and offset
        {"MaskHeader", [full](platform::Archive& a) { CMskHeader(full).Serialize(a); },
         Hex("4F 42 4A 56 46 31 00 00"  // "OBJVF1"
             "02 01 00 00  DD 00 00 00  0D 0C 0B 0A  00 00 00 00  00 00 00 00  00 00 00 00"
             "3C 00  02 01  11  04"     // saver times, background, flags
             "01 00 02 00 80 02 E0 01"  // used rectangle
             "03 00  02  04  06 05  07 00"
             "08 00  52 00 00 00"
             "09 00  04 03 02 01  08 07 06 05"
             "0A 00  0D 0C 0B 0A"
             "0C 00  44 33 22 11")},
    };
}

INSTANTIATE_TEST_SUITE_P(Mask, CompiledRecordTest, testing::ValuesIn(MaskHeaderCases()),
                         test::CaseName);

// The 32 bytes of the file head and 50 bytes of the header's own fields must add up to kSize. A
// field added to Serialize without a change to the constant fails here.
TEST(MaskHeaderTest, IsAlways82Bytes)
{
    platform::Archive archive;
    CMskHeader().Serialize(archive);
    EXPECT_EQ(archive.Size(), CMskHeader::kSize);
}

}  // namespace

namespace {

// Measures a record by writing it. The parameter is a const reference, so Record needs a const
// Serialize.
template <class Record>
size_t BytesOf(const Record& record)
{
    platform::Archive archive;
    record.Serialize(archive);
    return archive.Size();
}

// The table counts 16-bit words, hence the factor 2: a point has size 2 and writes 4 bytes. For
// the static objects the index is the record's type number plus 2, so the line, type 2, is at
// index 4. The polygon is measured without points; its 12 bytes are only the fixed part, and each
// point adds two more words.
TEST(MaskRecordSizesTest, TypeSizesAreTheWrittenWords)
{
    const CCompTypeSizes sizes;
    EXPECT_EQ(2u * sizes.Get(0), BytesOf(CCoPnt()));
    EXPECT_EQ(2u * sizes.Get(1), BytesOf(CCoRect()));
    EXPECT_EQ(2u * sizes.Get(2), BytesOf(CCoText()));
    EXPECT_EQ(2u * sizes.Get(3), BytesOf(CCoBmp()));
    EXPECT_EQ(2u * sizes.Get(4), BytesOf(CSObjLine()));
    EXPECT_EQ(2u * sizes.Get(5), BytesOf(CSObjRect()));
    EXPECT_EQ(2u * sizes.Get(6), BytesOf(CSObjRRect()));
    EXPECT_EQ(2u * sizes.Get(7), BytesOf(CSObjEllipse()));
    EXPECT_EQ(2u * sizes.Get(8), BytesOf(CSObjPolygon()));
    EXPECT_EQ(2u * sizes.Get(9), BytesOf(CSObjText()));
    EXPECT_EQ(2u * sizes.Get(10), BytesOf(CSObjBmp()));
    EXPECT_EQ(2u * sizes.Get(11), BytesOf(CDObjHeader()));
}

}  // namespace
