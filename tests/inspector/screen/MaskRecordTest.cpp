/*
 * Checks how CMaskRecord::Parse reads a mask file and how it reacts to damaged ones. MaskFile
 * writes one valid 162-byte file at fixed offsets, and the tests either parse it as it is or first
 * change single fields or its length. Two outcomes are kept apart: head fields that contradict the
 * file make Parse return false with no objects, whereas a bad record length only ends the walk and
 * keeps the objects read so far. Changing the layout in MaskFile means adjusting the offsets used
 * throughout the tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "inspector/screen/MaskRecord.h"
#include "support/CaseNames.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Overwrites two bytes in place; b must already reach at + 2.
void Put16(Bytes& b, size_t at, uint32_t value)
{
    b[at] = static_cast<uint8_t>(value);
    b[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& b, size_t at, uint32_t value)
{
    Put16(b, at, value & 0xFFFF);
    Put16(b, at + 2, value >> 16);
}

// One object record of 32 bytes (16 words): type 1001 at (10, 20)-(50, 60), frame 1,
// touch bits 0x81, content 2, conditions 0x43, tags 7 and 8 of types 1 and 2, disabled
// colour 12 and display 3, and the given position.
Bytes ObjectRecord(uint16_t position, uint16_t previousWords = 0)
{
    Bytes r(32, 0);
    Put16(r, 0, 16);
    Put16(r, 2, previousWords);
    Put16(r, 4, 1001);
    Put16(r, 6, 10);
    Put16(r, 8, 20);
    Put16(r, 10, 50);
    Put16(r, 12, 60);
    r[14] = 1;
    r[15] = 0x81;
    r[16] = 2;
    r[17] = 0x43;
    Put16(r, 18, 7);
    Put16(r, 20, 8);
    r[22] = 1;
    r[23] = 2;
    r[24] = 12;
    r[25] = 3;
    Put16(r, 26, position);
    return r;
}

// A mask file written field by field: the 82-byte head, 6 static bytes at 82, two
// objects at 88, one tag link at 152 and the name "Start" at 156.
Bytes MaskFile()
{
    Bytes b(82, 0);
    const char signature[] = "OBJVF1";
    std::copy(signature, signature + 6, b.begin());
    Put16(b, 32, 5);      // screen saver minutes
    b[36] = 9;            // background colour
    b[37] = 0x04;         // no background fill
    b[48] = 1;            // a confirmation mask
    Put16(b, 46, 3);      // mask after the screen saver time
    Put16(b, 54, 1);      // static records
    Put32(b, 56, 82);     // static part
    Put16(b, 60, 2);      // objects
    Put32(b, 62, 88);     // dynamic part
    // The second object: 88 + 32.
    Put32(b, 66, 120);    // last object
    Put16(b, 70, 1);      // tag links
    Put32(b, 72, 152);    // tag link table
    Put16(b, 76, 6);      // name length with its zero
    Put32(b, 78, 156);    // name
    // The static record: a length of 3 words, which is 6 bytes and fills 82 to 87, then type 2.
    b.insert(b.end(), {3, 0, 2, 0, 0, 0});
    const Bytes first = ObjectRecord(0);
    const Bytes second = ObjectRecord(1, 16);
    b.insert(b.end(), first.begin(), first.end());
    b.insert(b.end(), second.begin(), second.end());
    b.insert(b.end(), {4, 0, 0x2A, 0});
    b.insert(b.end(), {'S', 't', 'a', 'r', 't', 0});
    // Written once everything is appended: 82 + 6 + 64 + 4 + 6 = 162.
    Put32(b, 8, static_cast<uint32_t>(b.size()));
    return b;
}

TEST(MaskRecordTest, TakesTheHeadThePartsAndTheObjects)
{
    CMaskRecord mask;
    ASSERT_TRUE(mask.Parse(MaskFile(), 10));
    EXPECT_EQ(mask.BackgroundColor(), 9);
    EXPECT_TRUE(mask.HasNoBackgroundFill());
    EXPECT_EQ(mask.Kind(), 1);
    EXPECT_EQ(mask.ScreenSaverMinutes(), 5);
    EXPECT_EQ(mask.InactivityMask(), 3);
    EXPECT_EQ(mask.StaticCount(), 1);
    EXPECT_EQ(mask.StaticPart().size(), 6u);
    // The part ends where the tag link table begins: 152 - 88 = 64.
    EXPECT_EQ(mask.DynamicPart().size(), 64u);
    EXPECT_EQ(mask.TagLinks(), (Bytes{4, 0, 0x2A, 0}));
    EXPECT_EQ(mask.Name(), "Start");
    ASSERT_EQ(mask.ObjectCount(), 2u);
    const SObjectHead& head = mask.Object(1);
    EXPECT_EQ(head.type, ObjectType::Button);
    EXPECT_EQ(head.x1, 10);
    EXPECT_EQ(head.y2, 60);
    EXPECT_EQ(head.frameStyle, 1);
    EXPECT_EQ(head.TouchMode(), 1);
    EXPECT_TRUE(head.InputOnPressAndRelease());
    EXPECT_FALSE(head.InputRepeatedWhileHeld());
    EXPECT_EQ(head.contentKind, 2);
    // Conditions 0x43 are 0x01 (disable), 0x02 (visibility) and 0x40 (disable inverted); 0x80,
    // which would invert visibility, is clear.
    EXPECT_TRUE(head.HasDisableCondition());
    EXPECT_TRUE(head.HasVisibilityCondition());
    EXPECT_TRUE(head.DisableInverted());
    EXPECT_FALSE(head.VisibilityInverted());
    EXPECT_EQ(head.disableTag, 7);
    EXPECT_EQ(head.visibilityTagType, 2);
    EXPECT_EQ(head.disabledColor, 12);
    EXPECT_EQ(head.disabledDisplay, 3);
    EXPECT_EQ(head.position, 1);
    EXPECT_EQ(mask.ObjectSize(1), 32u);
    EXPECT_EQ(mask.ObjectBytes(1)[4], 0xE9) << "the record's own bytes, 1001 little-endian";
}

TEST(MaskRecordTest, SignedCoordinatesReadBackNegative)
{
    Bytes file = MaskFile();
    // Offset 6 of the first record is x1; 0xFFFF must come back sign-extended, not as 65535.
    Put16(file, 88 + 6, 0xFFFF);
    CMaskRecord mask;
    ASSERT_TRUE(mask.Parse(file, 10));
    EXPECT_EQ(mask.Object(0).x1, -1);
}

TEST(MaskRecordTest, APositionAtTheObjectLimitIsRefused)
{
    CMaskRecord mask;
    // Only the second object, at position 1, breaks the limit of 1, yet the whole file is refused
    // and not even the first object is kept.
    EXPECT_FALSE(mask.Parse(MaskFile(), 1));
    EXPECT_EQ(mask.ObjectCount(), 0u);
    EXPECT_TRUE(mask.Name().empty());
}

// One changed field: its byte offset, its width in bits (8, 16, otherwise 32) and the new value,
// then the expected result of Parse and the object count.
struct DamagedMask {
    const char* name;
    size_t at;
    int width;
    uint32_t value;
    bool parses;
    size_t objects;
};

void PrintTo(const DamagedMask& c, std::ostream* out)
{
    *out << c.name;
}

class MaskRecordDamageTest : public ::testing::TestWithParam<DamagedMask> {};

TEST_P(MaskRecordDamageTest, OffsetsAreCheckedAndWalksStop)
{
    const DamagedMask& c = GetParam();
    // A fresh copy for each case, so one damaged field never mixes with another.
    Bytes file = MaskFile();
    if (c.width == 8)
        file[c.at] = static_cast<uint8_t>(c.value);
    else if (c.width == 16)
        Put16(file, c.at, c.value);
    else
        Put32(file, c.at, c.value);
    CMaskRecord mask;
    EXPECT_EQ(mask.Parse(file, 10), c.parses);
    EXPECT_EQ(mask.ObjectCount(), c.objects);
}

// The first five break the head: static part at 100 behind the dynamic one at 88, or 200 links of
// 4 bytes running to 952 in a 162-byte file. The rest still parse. A length of 4 words is 8 bytes,
// too short for an object head, so the walk stops at once; 40 words are 80 bytes where only 32
// remain, so just the first object survives. A count of 50 ends with the two objects present.
INSTANTIATE_TEST_SUITE_P(
    Files, MaskRecordDamageTest,
    ::testing::Values(DamagedMask{"StaticAfterDynamic", 56, 32, 100, false, 0},
                      DamagedMask{"DynamicBeyondTheLinks", 62, 32, 160, false, 0},
                      DamagedMask{"LinksBeyondTheFile", 72, 32, 0x10000, false, 0},
                      DamagedMask{"TooManyLinks", 70, 16, 200, false, 0},
                      DamagedMask{"NameBeyondTheFile", 76, 16, 400, false, 0},
                      DamagedMask{"ZeroLengthEndsTheWalk", 88 + 32, 16, 0, true, 1},
                      DamagedMask{"LengthShorterThanTheHead", 88, 16, 4, true, 0},
                      DamagedMask{"LengthBeyondThePart", 88 + 32, 16, 40, true, 1},
                      DamagedMask{"FewerObjectsCounted", 60, 16, 1, true, 1},
                      DamagedMask{"MoreObjectsCounted", 60, 16, 50, true, 2}),
    test::CaseName);

TEST(MaskRecordTest, AFileShorterThanTheHeadIsRefused)
{
    Bytes file = MaskFile();
    // One byte less than the 82-byte head.
    file.resize(81);
    CMaskRecord mask;
    EXPECT_FALSE(mask.Parse(file, 10));
}

TEST(MaskRecordTest, WithoutTagLinksTheObjectsRunToTheEndOfTheFile)
{
    Bytes file = MaskFile();
    Put32(file, 72, 0);
    Put16(file, 70, 0);
    // The empty name points at the start of the dynamic part, so its offset cannot serve as that
    // part's end.
    Put32(file, 78, 88);
    Put16(file, 76, 0);
    // Cuts off the links and the name, leaving the objects last: 152 - 88 = 64 bytes.
    file.resize(152);
    CMaskRecord mask;
    ASSERT_TRUE(mask.Parse(file, 10));
    EXPECT_EQ(mask.DynamicPart().size(), 64u);
    EXPECT_EQ(mask.ObjectCount(), 2u);
    EXPECT_TRUE(mask.TagLinks().empty());
}

}  // namespace
