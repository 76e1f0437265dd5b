/*
 * Checks how masks of older file versions are turned into current ones. Some tests write whole
 * mask files into an archive in memory, with the attributes their version holds, load the bytes
 * into the document and read its members. Those built on RecordSteps skip the file: they add
 * current objects, give them old values and call ConvertOldMask with a version code. That code is
 * major * 65535 + minor, so 0.4 is 4, 1.1 is 65536 and 1.12 is 65547, and a conversion step
 * applies up to a certain code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "designer/editor/EditorTestSupport.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using namespace test;

// A drawing object written field by field as the file layout gives it, under the class
// name and schema of the class it stands for.
class FixtureObject : public platform::Serializable {
public:
    // The name is kept in the object because ClassName returns a view into m_className, which must
    // stay valid while the archive writes.
    FixtureObject(std::string className, std::function<void(platform::Archive&)> fields)
        : m_className(std::move(className)), m_fields(std::move(fields))
    {
    }
    std::string_view ClassName() const override { return m_className; }
    uint16_t ClassSchema() const override { return 0; }
    void Serialize(platform::Archive& archive) override { m_fields(archive); }

private:
    std::string m_className;
    std::function<void(platform::Archive&)> m_fields;
};

// The defaults describe a plain rectangle in current numbering: kind 4, 100 wide, 50 high, in no
// group. The record is not owned and must live until the bytes have been written.
struct Shape {
    uint16_t kindWord = 4;
    MaskRect rect{0, 0, 100, -50};
    int32_t lineWidth = 1;
    uint32_t lineColor = 7;
    uint32_t fillColor = 8;
    const CVfObject* record = nullptr;
    bool grouped = false;
    int32_t groupId = -1;
};

// The common part of an object, then the rectangle's own fields.
void WriteRectObject(platform::Archive& archive, const Shape& shape)
{
    // The count, 0 or 1 here, tells the reader whether a property record follows before the
    // coordinates.
    archive.WriteCount(shape.record ? 1 : 0);
    if (shape.record)
        archive.WriteObject(shape.record);
    for (int value : {shape.rect.left, shape.rect.top, shape.rect.right, shape.rect.bottom})
        archive.WriteI32(value);
    // The top bit announces the group reference written further down, so kind 4 in a group is
    // stored as 0x8004. Bit and reference must go together, or the fields after them are read from
    // the wrong place.
    archive.WriteU16(shape.grouped ? uint16_t(shape.kindWord | 0x8000) : shape.kindWord);
    archive.WriteU16(1);
    archive.WriteU32(6);
    archive.WriteI32(shape.lineWidth);
    archive.WriteI32(shape.lineWidth);
    archive.WriteU32(shape.lineColor);
    archive.WriteU16(1);
    archive.WriteU32(0);
    archive.WriteU32(shape.fillColor);
    archive.WriteI32(0);
    if (shape.grouped) {
        archive.WriteClassReference("CDrawObj", 1);
        archive.WriteI32(shape.groupId);
    }
    archive.WriteU16(static_cast<uint16_t>(shape.kindWord - 2));
    archive.WriteI32(40);
    archive.WriteI32(40);
}

// The attributes a file of that version holds, in file order: background, the four
// screen-saver fields (from 0.3), size (not in 1.0 to 1.16), mode (from 1.20), pages (from
// 1.51), values B and A (from 1.52), screen-saver mask (from 1.55); then no items.
struct Attributes {
    bool saver, size, mode, pages, values, saverMask;
};

// Attributes are stored without tags, so one flag too many or too few shifts everything behind it.
// The values written differ from the defaults, 800 x 600 against 640 x 480 and 4 pages against 1,
// so a field that was read can be told from one that was defaulted.
Bytes MaskOfVersion(uint16_t major, uint16_t minor, const Attributes& present, const std::vector<Shape>& shapes,
                    int32_t background = 8)
{
    std::vector<std::unique_ptr<FixtureObject>> objects;
    // Each lambda holds its own copy of the shape, since it runs later, when the array is written.
    for (const Shape& shape : shapes)
        objects.push_back(std::make_unique<FixtureObject>(
            "CDrawRect", [shape](platform::Archive& archive) { WriteRectObject(archive, shape); }));
    platform::Archive archive;
    archive.WriteU16(major);
    archive.WriteU16(minor);
    archive.WriteObjectArray(objects);
    archive.WriteI32(background);
    // The third of the four values, 30, is the one the tests read back as m_nSaverTime.
    if (present.saver)
        for (int32_t value : {1, 1, 30, 40})
            archive.WriteI32(value);
    if (present.size) {
        archive.WriteI32(800);
        archive.WriteI32(600);
    }
    if (present.mode)
        archive.WriteI32(2);
    if (present.pages)
        archive.WriteI32(4);
    if (present.values) {
        archive.WriteI32(11);
        archive.WriteI32(12);
    }
    if (present.saverMask)
        archive.WriteI32(77);
    archive.WriteU32(0);
    return archive.Bytes();
}

// What a file of that version holds, by the file layout's gates.
Attributes AttributesOf(uint16_t major, uint16_t minor)
{
    // 0.2 gives 2 and 0.3 gives 3, so the test for more than 2 lets the saver fields begin at 0.3.
    // Code 0 is version 0.0, which has them too because it counts as current.
    const int code = major * 65535 + minor;
    // The other gates look at the minor number under major 1 alone, so a 0.x file has all those
    // attributes.
    const bool one = major == 1;
    return {code == 0 || code > 2, !(one && minor <= 16), !(one && minor <= 19), !(one && minor <= 50),
            !(one && minor <= 51), !(one && minor <= 54)};
}

// The table states the attributes by hand instead of taking them from AttributesOf, so it does not
// depend on that function's gates.
struct VersionCase {
    const char* name;
    uint16_t major, minor;
    Attributes present;
    // What the mask has after the load.
    int width, height, mode, pages, valueB, valueA, saverMask, saverTime;
};
using test::PrintTo;

class OlderVersions : public EditorFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(OlderVersions, ReadTheAttributesTheirVersionHasAndDefaultTheOthers)
{
    const VersionCase& c = GetParam();
    Shape shape;
    // Files before 1.13 count their kinds one lower.
    if (c.major == 0 || c.minor <= 12)
        shape.kindWord = 3;
    const Bytes bytes = MaskOfVersion(c.major, c.minor, c.present, {shape});
    ASSERT_EQ(doc.LoadArchiveBytes(bytes), CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(doc.m_nWidth, c.width);
    EXPECT_EQ(doc.m_nHeight, c.height);
    EXPECT_EQ(doc.m_nMaskMode, c.mode);
    EXPECT_EQ(doc.m_nPages, c.pages);
    EXPECT_EQ(doc.m_nValueB, c.valueB);
    EXPECT_EQ(doc.m_nValueA, c.valueA);
    EXPECT_EQ(doc.m_nSaverMask, c.saverMask);
    EXPECT_EQ(doc.m_nSaverTime, c.saverTime);
    // The document remembers that it was converted, but its version is already raised to 1.66 and
    // the load version is back at 0.
    EXPECT_TRUE(doc.IsConverted());
    EXPECT_EQ(doc.m_nLoadVersion, 0);
    EXPECT_EQ(doc.m_version, CVersion(1, 66));
    EXPECT_EQ(context.GetLoadState(), 4);
    ASSERT_EQ(doc.Objects().size(), 1u);
    EXPECT_EQ(doc.Objects()[0]->m_nKind, ObjectKind::Rectangle);
}

constexpr Attributes kAll{true, true, true, true, true, true};
constexpr Attributes kMajorZeroWithoutSaver{false, true, true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, OlderVersions,
    ::testing::Values(
        VersionCase{"V0_2", 0, 2, kMajorZeroWithoutSaver, 800, 600, 2, 4, 11, 12, 77, 0},
        VersionCase{"V0_3", 0, 3, kAll, 800, 600, 2, 4, 11, 12, 77, 30},
        VersionCase{"V1_16", 1, 16, {true, false, false, false, false, false}, 640, 480, 0, 1, 0, 0, 65000, 30},
        VersionCase{"V1_17", 1, 17, {true, true, false, false, false, false}, 800, 600, 0, 1, 0, 0, 65000, 30},
        VersionCase{"V1_20", 1, 20, {true, true, true, false, false, false}, 800, 600, 2, 1, 0, 0, 65000, 30},
        VersionCase{"V1_50", 1, 50, {true, true, true, false, false, false}, 800, 600, 2, 1, 0, 0, 65000, 30},
        VersionCase{"V1_51", 1, 51, {true, true, true, true, false, false}, 800, 600, 2, 4, 0, 0, 65000, 30},
        VersionCase{"V1_54", 1, 54, {true, true, true, true, true, false}, 800, 600, 2, 4, 11, 12, 65000, 30},
        VersionCase{"V1_55", 1, 55, kAll, 800, 600, 2, 4, 11, 12, 77, 30},
        VersionCase{"V1_65", 1, 65, kAll, 800, 600, 2, 4, 11, 12, 77, 30}),
    test::CaseName);

// Version 0.0 passes through no conversion: the load state stays 0 where converted files have 4,
// and the coordinates are not divided as those of 0.3 are.
TEST_F(EditorFixture, AVersionZeroZeroMaskCountsAsCurrent)
{
    const Bytes bytes = MaskOfVersion(0, 0, kAll, {Shape{}});
    ASSERT_EQ(doc.LoadArchiveBytes(bytes), CVantrelDoc::LoadResult::Ok);
    EXPECT_FALSE(doc.IsConverted());
    EXPECT_EQ(doc.Objects()[0]->m_rect, (MaskRect{0, 0, 100, -50}));
    EXPECT_EQ(context.GetLoadState(), 0);
}

struct ShapeCase {
    const char* name;
    uint16_t major, minor;
    Shape stored;
    int kind;
    MaskRect rect;
    int lineWidth;
    uint32_t lineColor, fillColor;
    int groupId;
};

class OldShapes : public EditorFixture, public ::testing::WithParamInterface<ShapeCase> {};

// In a 0.1 file the coordinate 100 is doubled to 200 and then divided by 20, giving 10, while the
// line width 40 is just divided and gives 2. From 0.4 on both stay. A fill of 0xFFFF is not mapped
// like a colour but kept. Group 12 is kept, while 9999 lies outside the group table and becomes
// -1.
TEST_P(OldShapes, ComeOutInTodaysNumbersAndColours)
{
    const ShapeCase& c = GetParam();
    ASSERT_EQ(doc.LoadArchiveBytes(MaskOfVersion(c.major, c.minor, AttributesOf(c.major, c.minor), {c.stored})),
              CVantrelDoc::LoadResult::Ok);
    const CDrawObj& object = *doc.Objects()[0];
    EXPECT_EQ(object.m_nKind, c.kind);
    EXPECT_EQ(object.m_rect, c.rect);
    EXPECT_EQ(object.GetLineWidth(), c.lineWidth);
    EXPECT_EQ(object.m_line.color, c.lineColor);
    EXPECT_EQ(object.m_fill.color, c.fillColor);
    EXPECT_EQ(object.m_nGroupId, c.groupId);
}

// In files up to 1.13 colours were RGB values; the test context maps black to 7, light
// grey to 8 and other colours (pure red 0x0000FF) to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldShapes,
    ::testing::Values(
        ShapeCase{"V0_1DoubledThenDivided", 0, 1, {3, {100, -200, 1000, -500}, 40, 0x0000FF, 0xC0C0C0}, 4,
                  {10, -20, 100, -50}, 2, 1, 8, -1},
        ShapeCase{"V0_3DividedByTwenty", 0, 3, {3, {200, -400, 2000, -1000}, 40, 0x000000, 0xFFFF}, 4,
                  {10, -20, 100, -50}, 2, 7, 0xFFFF, -1},
        ShapeCase{"V0_4KeepsItsCoordinates", 0, 4, {3, {200, -400, 2000, -1000}, 40, 0x000000, 0xC0C0C0}, 4,
                  {200, -400, 2000, -1000}, 40, 7, 8, -1},
        ShapeCase{"V1_12KindsRaised", 1, 12, {5, {0, 0, 10, -10}, 1, 0x0000FF, 0xC0C0C0}, 6, {0, 0, 10, -10}, 1, 1,
                  8, -1},
        ShapeCase{"V1_13KindsStayColoursMapped", 1, 13, {4, {0, 0, 10, -10}, 1, 0x0000FF, 0xC0C0C0}, 4,
                  {0, 0, 10, -10}, 1, 1, 8, -1},
        ShapeCase{"V1_14ColoursStay", 1, 14, {4, {0, 0, 10, -10}, 1, 0x0000FF, 0xC0C0C0}, 4, {0, 0, 10, -10}, 1,
                  0x0000FF, 0xC0C0C0, -1},
        ShapeCase{"V1_55GroupedKeepsItsGroup", 1, 55, {4, {0, 0, 10, -10}, 1, 7, 8, nullptr, true, 12}, 4,
                  {0, 0, 10, -10}, 1, 7, 8, 12},
        ShapeCase{"GroupOutsideTheTableIsDropped", 1, 55, {4, {0, 0, 10, -10}, 1, 7, 8, nullptr, true, 9999}, 4,
                  {0, 0, 10, -10}, 1, 7, 8, -1}),
    test::CaseName);

// One document loads a file from each side of the limit: up to 1.12 the value 255 is replaced by
// 0xFFFF, which stands for no background, and from 1.13 on it is kept.
TEST_F(EditorFixture, ABackgroundOf255BecomesNoneUpTo1_12)
{
    ASSERT_EQ(doc.LoadArchiveBytes(MaskOfVersion(1, 12, AttributesOf(1, 12), {}, 255)),
              CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(doc.m_nBackColor, 0xFFFF);
    ASSERT_EQ(doc.LoadArchiveBytes(MaskOfVersion(1, 13, AttributesOf(1, 13), {}, 255)),
              CVantrelDoc::LoadResult::Ok);
    EXPECT_EQ(doc.m_nBackColor, 255);
}

// An old file holds the number of values in the field that now holds the pixels per value:
// storedValue is the former, expected the latter. Frame style and axis setting decide how much of
// the width is lost.
struct CurveCase {
    const char* name;
    uint16_t minor;
    int32_t headStyle;
    int32_t axisByte;
    int32_t storedValue;
    int32_t expected;
    MaskRect rect{0, 0, 200, -100};
};

// A rectangle reaching from one of these to the other is wider than an int32_t can hold.
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

class OldCurves : public EditorFixture, public ::testing::WithParamInterface<CurveCase> {};

// The pixels per value are the usable width divided by the count, rounded down: 200 / 9 gives 22,
// and a raised frame with the Y scale leaves 180, so 180 / 10 gives 18. A count of 0, or one
// larger than the width, ends as 1. The widest rectangle, 4294967295, gives 1073741823 for 4
// values; for one value the result does not fit and is held at the largest int32_t.
TEST_P(OldCurves, TakeThePixelsPerValueFromTheirWidth)
{
    const CurveCase& c = GetParam();
    CVfCurveDiagram record(1);
    record.m_headStyle = c.headStyle;
    record.m_axisByte = c.axisByte;
    record.m_timeDivider = c.storedValue;
    record.m_timeFactor = 5;
    Shape shape;
    shape.kindWord = ObjectKind::CurveDiagram;
    shape.rect = c.rect;
    shape.record = &record;
    ASSERT_EQ(doc.LoadArchiveBytes(MaskOfVersion(1, c.minor, kAll, {shape})), CVantrelDoc::LoadResult::Ok);
    const auto* curve = doc.Objects()[0]->PropertiesAs<CVfCurveDiagram>();
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_timeDivider, c.expected);
    EXPECT_EQ(curve->m_timeFactor, c.minor <= 58 ? 1 : 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, OldCurves,
                         ::testing::Values(CurveCase{"SunkenFrame", 58, 3, 0, 10, 20},
                                           CurveCase{"RaisedFrameAndYScale", 58, 0, 2, 10, 18},
                                           CurveCase{"SingleLine", 58, 1, 0, 9, 22},
                                           CurveCase{"NoValueCountKeepsOne", 58, 3, 0, 0, 1},
                                           CurveCase{"NarrowerThanTheCountKeepsOne", 58, 3, 0, 500, 1},
                                           CurveCase{"V1_59Untouched", 59, 3, 0, 10, 10},
                                           // The width of the widest rectangles is 2^32 - 1.
                                           CurveCase{"WidestOfVersion1_56", 56, 3, 0, 4, 1073741823,
                                                     {kLeast, 0, kMost, -100}},
                                           CurveCase{"WidestTurnedRoundWithFrameAndYScale", 56, 0, 2, 2,
                                                     2147483637, {kMost, 0, kLeast, -100}},
                                           CurveCase{"WidestForOneValueKeepsTheLargestCount", 56, 3, 0, 1,
                                                     kMost, {kLeast, 0, kMost, -100}}),
                         test::CaseName);

// The record steps of the conversion, on objects made in memory.
class RecordSteps : public EditorFixture {
protected:
    // The second argument follows the number of objects already there and so runs 0, 10, 20. The
    // record returned belongs to the object in the document, so tests set old values through it
    // and then see what ConvertOldMask did.
    template <class Record>
    Record* AddWith(int kind)
    {
        return Add(kind, static_cast<int>(doc.Objects().size()) * 10)->template PropertiesAs<Record>();
    }
};

TEST_F(RecordSteps, UpTo0_4TagNamesAreLowerCased)
{
    auto* button = AddWith<CVfBtn>(ObjectKind::Button);
    // 0xC4 and 0xE4 are the capital and small a with umlaut in the Western Windows code page, so
    // the step has to lower more than ASCII letters.
    button->m_tag = "MOTOR\xC4";
    button->m_disable.m_disableTag = "Door";
    auto* bar = AddWith<CVfBargraph>(ObjectKind::Bargraph);
    bar->m_tagName = "LEVEL";
    doc.ConvertOldMask(4);
    EXPECT_EQ(button->m_tag, "motor\xE4");
    EXPECT_EQ(button->m_disable.m_disableTag, "door");
    EXPECT_EQ(bar->m_tagName, "level");
    // Set to capitals again, because code 5 is version 0.5, past the limit, and has to leave them.
    button->m_tag = "MOTOR";
    doc.ConvertOldMask(5);
    EXPECT_EQ(button->m_tag, "MOTOR");
}

TEST_F(RecordSteps, UpTo1_1BargraphOptionsAreCleared)
{
    auto* bar = AddWith<CVfBargraph>(ObjectKind::Bargraph);
    bar->m_barOption = 5;
    // 65537 is 1.2 and 65536 is 1.1. The later version goes first, because the earlier one clears
    // the value this check needs.
    doc.ConvertOldMask(65537);
    EXPECT_EQ(bar->m_barOption, 5);
    doc.ConvertOldMask(65536);
    EXPECT_EQ(bar->m_barOption, 0);
}

TEST_F(RecordSteps, UpTo1_10OldFontSizesAreMappedWhereStatesShowText)
{
    auto* text = AddWith<CVfText>(ObjectKind::Text);
    text->m_states[0]->m_fontSize = 13;
    auto* button = AddWith<CVfBtn>(ObjectKind::Button);
    // In display mode 2 the button shows pictures instead of text, so its font size has to stay
    // 13.
    button->m_displayMode = 2;
    button->m_states[0]->m_fontSize = 13;
    auto* errors = AddWith<CVfErrWindow>(ObjectKind::ErrorWindow);
    errors->m_fontNumber = -1;
    errors->m_fontSize = 13;
    // 65548 is 1.13, past both font steps, so the sizes stay; 65545 below is 1.10, where size code
    // 13 becomes size 10.
    doc.ConvertOldMask(65548);
    EXPECT_EQ(text->m_states[0]->m_fontSize, 13);
    doc.ConvertOldMask(65545);
    EXPECT_EQ(text->m_states[0]->m_fontSize, 10);
    EXPECT_EQ(button->m_states[0]->m_fontSize, 13);
    // No font: the size stays through the size codes and then takes the old table's default.
    EXPECT_EQ(errors->m_fontSize, 12);
}

TEST_F(RecordSteps, AnErrorWindowOf1_10PassesBothSizeConversions)
{
    auto* errors = AddWith<CVfErrWindow>(ObjectKind::ErrorWindow);
    errors->m_fontNumber = 2;
    errors->m_fontSize = 20;  // size code 20 is size 16, which the old table makes 12
    doc.ConvertOldMask(65545);
    EXPECT_EQ(errors->m_fontSize, 12);
}

struct ErrorSizeCase {
    const char* name;
    int stored;
    int expected;
};

class ErrorWindowSizes : public RecordSteps, public ::testing::WithParamInterface<ErrorSizeCase> {};

TEST_P(ErrorWindowSizes, FollowTheOldTable)
{
    auto* errors = AddWith<CVfErrWindow>(ObjectKind::ErrorWindow);
    errors->m_fontSize = GetParam().stored;
    // 65547 is 1.12, past the size codes, so the table works alone: 20 becomes 16 here but ended
    // at 12 in the test above. A size missing from the table, such as 14, becomes 12.
    doc.ConvertOldMask(65547);
    EXPECT_EQ(errors->m_fontSize, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorWindowSizes,
                         ::testing::Values(ErrorSizeCase{"S8", 8, 8}, ErrorSizeCase{"S10", 10, 8},
                                           ErrorSizeCase{"S12", 12, 10}, ErrorSizeCase{"S16", 16, 12},
                                           ErrorSizeCase{"S20", 20, 16}, ErrorSizeCase{"S24", 24, 20},
                                           ErrorSizeCase{"S32", 32, 24}, ErrorSizeCase{"S40", 40, 32},
                                           ErrorSizeCase{"S48", 48, 40}, ErrorSizeCase{"S54", 54, 40},
                                           ErrorSizeCase{"S14Default", 14, 12}),
                         test::CaseName);

TEST_F(RecordSteps, UpTo1_12RecipesGetTheirNewFields)
{
    auto* recipe = AddWith<CVfRecipe>(ObjectKind::Recipe);
    // The fields first get values other than the expected ones, so that the reset shows.
    recipe->m_optionC = 3;
    recipe->m_optionD = 4;
    recipe->m_recordTag = "index";
    recipe->m_dataBlockName = "block";
    recipe->m_memorySlot = 2;
    recipe->m_disable.m_values = 9;
    doc.ConvertOldMask(65547);
    EXPECT_EQ(recipe->m_optionC, 0);
    EXPECT_EQ(recipe->m_optionD, 0);
    EXPECT_EQ(recipe->m_color1, 1);  // nearest to dark green
    EXPECT_EQ(recipe->m_color2, 7);  // nearest to black
    EXPECT_EQ(recipe->m_recordTag, "");
    EXPECT_EQ(recipe->m_dataBlockName, "");
    EXPECT_EQ(recipe->m_memorySlot, 0xFFFF);
    EXPECT_EQ(recipe->m_disable.m_values, 0);
}

TEST_F(RecordSteps, UpTo1_11ShortPictureNamesTakeTheirLongNames)
{
    TempDir dir;
    dir.Write("image/Conveyor belt.bmp", "x");
    // The long names are looked up in the image folder below the project folder set here.
    context.SetFolders("", (dir.Path().string() + "/"), "p.vpr");
    auto* bitmap = AddWith<CVfBitmap>(ObjectKind::Bitmap);
    bitmap->m_states[0]->m_name = "CONVEY~1.BMP";
    auto* button = AddWith<CVfBtn>(ObjectKind::Button);
    button->m_displayMode = 2;
    button->m_setOnly = 1;
    button->m_states[0]->m_name = "convey~1.bmp";
    // Left in its default display mode, this button shows text, so neither its name nor m_setOnly
    // is touched, while both change on the picture button.
    auto* textButton = AddWith<CVfBtn>(ObjectKind::Button);
    textButton->m_states[0]->m_name = "CONVEY~1.BMP";
    textButton->m_setOnly = 1;
    auto* unknown = AddWith<CVfBitmap>(ObjectKind::Bitmap);
    unknown->m_states[0]->m_name = "OTHER~1.BMP";
    // 65546 is 1.11. Letter case does not matter, as CONVEY~1.BMP and convey~1.bmp both find the
    // long name, and a name without a match in the folder stays as it was.
    doc.ConvertOldMask(65546);
    EXPECT_EQ(bitmap->m_states[0]->m_name, "Conveyor belt.bmp");
    EXPECT_EQ(button->m_states[0]->m_name, "Conveyor belt.bmp");
    EXPECT_EQ(button->m_setOnly, 0);
    EXPECT_EQ(textButton->m_states[0]->m_name, "CONVEY~1.BMP");
    EXPECT_EQ(textButton->m_setOnly, 1);
    EXPECT_EQ(unknown->m_states[0]->m_name, "OTHER~1.BMP");
}

}  // namespace

namespace {

using namespace test;

TEST_F(EditorFixture, APageCountBelowOneBecomesOne)
{
    for (int32_t pages : {0, -3}) {
        // A current 1.66 file without objects is written by hand, because MaskOfVersion stores a
        // fixed page count of 4. The 13 numbers are background, four saver fields, width, height,
        // mode, pages, two values, saver mask and, last, the item count.
        platform::Archive archive;
        archive.WriteU16(1);
        archive.WriteU16(66);
        archive.WriteCount(0);
        for (int32_t value : {8, 0, 0, 0, 0, 640, 480, 0, pages, 0, 0, 65000, 0})
            archive.WriteI32(value);
        ASSERT_EQ(doc.LoadArchiveBytes(archive.Bytes()), CVantrelDoc::LoadResult::Ok);
        EXPECT_EQ(doc.m_nPages, 1) << pages;
    }
}

}  // namespace
