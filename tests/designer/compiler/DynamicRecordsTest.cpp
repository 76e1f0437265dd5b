/*
 * Checks the exact bytes that each compiled record type writes. A case function fills a record,
 * Store serializes it into a fresh archive, and the result is compared with bytes written out by
 * hand, most of them built from HeaderBytes and the record's own part. A second test measures the
 * same expected bytes against the type size table, so layout, table and record lengths must change
 * together. Numbers are little endian, and values are mostly chosen so that swapped bytes or
 * fields show up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "designer/compiler/CompTypeSizes.h"
#include "designer/compiler/DObjBar.h"
#include "designer/compiler/DObjBtn.h"
#include "designer/compiler/DObjErrorWnd.h"
#include "designer/compiler/DObjFDisplay.h"
#include "designer/compiler/DObjFctKey.h"
#include "designer/compiler/DObjGraph.h"
#include "designer/compiler/DObjHeader.h"
#include "designer/compiler/DObjHelpBtn.h"
#include "designer/compiler/DObjHelpWnd.h"
#include "designer/compiler/DObjMask.h"
#include "designer/compiler/DObjPlcText.h"
#include "designer/compiler/DObjSwitch.h"
#include "designer/compiler/DObjTimeDate.h"
#include "designer/compiler/DObjVDisplay.h"
#include "designer/compiler/DObjVEntry.h"
#include "designer/compiler/OneGraphDef.h"
#include "designer/compiler/OneGraphTag.h"
#include "platform/Archive.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

using Bytes = std::vector<uint8_t>;

// Works for any record with a const Serialize that takes an archive. The archive is new at each
// call, so the bytes begin at offset 0 and the offsets in the comments below hold.
template <class Record>
Bytes Store(const Record& record)
{
    platform::Archive archive;
    record.Serialize(archive);
    return archive.Bytes();
}

// Takes the head by value and appends to that copy. Calls can be nested to put a header, fixed
// fields and a text reference together.
Bytes Join(Bytes head, const Bytes& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The header every record case below carries, with the record's type and length.
void FillHeader(CDObjHeader* header, uint16_t length)
{
    // The type is not set here: each record's constructor supplies it, and the expected header
    // bytes check it. The visibility tag and kind are also left alone, so their defaults 0xFFFF
    // and 0 appear in the output.
    header->m_length = length;
    header->m_prevLength = 0x0102;
    header->m_rect = {10, 20, 300, 40};
    header->m_frameStyle = 3;
    header->m_inputMode = 0x81;
    header->m_displayMode = 2;
    // 0x43 is bits 0, 1 and 6.
    header->m_condFlags = 0x43;
    header->m_disableTag = 0x0305;
    header->m_disableKind = 4;
    header->m_disableColor = 0xC8;
    header->m_disableMode = 5;
    header->m_objectIndex = 7;
}

// What FillHeader writes, by hand:
Bytes HeaderBytes(uint8_t typeLow, uint8_t typeHigh, uint8_t length)
{
    // These are 28 bytes, or 14 words, so a record's own fields start at byte 28. One byte is
    // enough for the length because no record here reaches 256 words.
    return {
        length, 0x00,                // 0  m_length
        0x02, 0x01,                  // 2  m_prevLength 0x0102
        typeLow, typeHigh,           // 4  m_type
        0x0A, 0x00, 0x14, 0x00,      // 6  m_rect left 10, top 20
        0x2C, 0x01, 0x28, 0x00,      //    right 300, bottom 40
        0x03,                        // 14 m_frameStyle sunken
        0x81,                        // 15 m_inputMode touch, option bit 7
        0x02,                        // 16 m_displayMode bitmaps
        0x43,                        // 17 m_condFlags disable, visibility, bit 6
        0x05, 0x03,                  // 18 m_disableTag 0x0305
        0xFF, 0xFF,                  // 20 m_hideTag none
        0x04,                        // 22 m_disableKind
        0x00,                        // 23 m_hideKind
        0xC8,                        // 24 m_disableColor 200
        0x05,                        // 25 m_disableMode
        0x07, 0x00,                  // 26 m_objectIndex
    };
}

// A tag field of 0xFFFF means no tag; everything else in a bare header is zero, including the
// type, which the record classes set.
TEST(DObjHeaderTest, DefaultHeaderHasNoTagsAndZeros)
{
    const Bytes expected = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // length, previous length, type
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // rectangle
        0x00, 0x00, 0x00, 0x00,                          // frame, touch, display, condition
        0xFF, 0xFF, 0xFF, 0xFF,                          // disable and visibility tags none
        0x00, 0x00, 0x00, 0x00,                          // kinds, colour, mode
        0x00, 0x00,                                      // object index
    };
    EXPECT_EQ(Store(CDObjHeader()), expected);
}

TEST(DObjHeaderTest, FilledHeaderIsWrittenFieldByField)
{
    CDObjHeader header;
    header.m_type = 1001;
    FillHeader(&header, 16);
    // 1001 is 0x03E9, so the low byte 0xE9 comes first.
    EXPECT_EQ(Store(header), HeaderBytes(0xE9, 0x03, 16));
}

// An archive built from bytes is for loading. Serialize must leave such an archive untouched: the
// position stays at 0 and none of the three bytes is consumed.
TEST(DObjHeaderTest, LoadingArchiveWritesAndReadsNothing)
{
    const Bytes input = {1, 2, 3};
    platform::Archive archive(input);
    CDObjBtn button;
    button.Serialize(archive);
    EXPECT_EQ(archive.Position(), 0u);
}

// One record with its expected bytes. The record is held as a function, so it is built and
// serialized when the case runs and not when the list is made.
struct RecordCase {
    const char* name;
    std::function<Bytes()> store;
    Bytes expected;
    int sizeEntry;    // entry of the type-size table with the fixed words; -1 none
    size_t variable;  // bytes beyond the fixed size in this case
};

// The length passed to FillHeader is in words and is not computed by the record: here 28 header
// bytes and 2 for the target make 30 bytes, so 15.
Bytes MaskCase()
{
    CDObjMask record;
    FillHeader(&record.m_header, 15);
    record.m_targetMask = 0x1234;
    return Store(record);
}

Bytes ButtonCase()
{
    CDObjBtn record;
    // 28 bytes of header and 4 of its own make 16 words.
    FillHeader(&record.m_header, 16);
    record.m_tag = 0x0042;
    record.m_tagKind = 3;
    record.m_options = 3;
    return Store(record);
}

Bytes SwitchCase()
{
    CDObjSwitch record;
    FillHeader(&record.m_header, 21);
    record.m_tag = 0x0102;
    record.m_tagKind = 2;
    // Type 3 in the low bits and 0x80 for wrap around.
    record.m_options = 0x83;
    record.m_bitNumber = 5;
    // Eight different bytes in the two values, so a wrong byte order or an exchange of the two
    // cannot pass.
    record.m_value1 = 0x11223344;
    record.m_value2 = 0xA0B0C0D0;
    return Store(record);
}

Bytes FlagDisplayCase()
{
    CDObjFDisplay record;
    FillHeader(&record.m_header, 17);
    record.m_tag = 0x0009;
    record.m_tagKind = 6;
    record.m_options = 1;
    // Above 255, which shows that the count takes two bytes.
    record.m_stateCount = 0x0103;
    return Store(record);
}

// Fills the fields that value display and value entry have under the same names. It is a template
// because it works on either record type by those names alone. 22 words are 44 bytes: the header
// and the 16 bytes of ValueBytes.
template <class Record>
void FillValueFields(Record* record)
{
    FillHeader(&record->m_header, 22);
    record->m_tag = 0x0201;
    record->m_tagKind = 8;
    record->m_options = 0x82;
    record->m_fontIndex = 4;
    record->m_fontAttrA = 0x10;
    record->m_fontAttrB = 0x20;
    record->m_align = 2;
    // Six consecutive values, so the order of foreground and background through the three states
    // can be read from the output.
    record->m_foreColor0 = 0x31;
    record->m_backColor0 = 0x32;
    record->m_foreColor1 = 0x33;
    record->m_backColor1 = 0x34;
    record->m_foreColor2 = 0x35;
    record->m_backColor2 = 0x36;
    // 0x25 is bits 0, 2 and 5. With two bits per state, text first, that is text of states 0 and 1
    // and background of state 2.
    record->m_blinkFlags = 0x25;
}

// Leaves byte 42 at zero, since the display has no input function there.
Bytes ValueDisplayCase()
{
    CDObjVDisplay record;
    FillValueFields(&record);
    return Store(record);
}

Bytes ValueEntryCase()
{
    CDObjVEntry record;
    FillValueFields(&record);
    // The one field that the entry has beyond the display; it takes the place of the spare byte,
    // so both records are equally long.
    record.m_function = 0x4C;
    return Store(record);
}

// The value fields of both cases from byte 28 to 43; byte 42 is the display's spare or
// the entry's function.
Bytes ValueBytes(uint8_t byte42)
{
    // 16 bytes, with byte 42 as the single difference between the two records.
    return {
        0x01, 0x02,  // 28 m_tag 0x0201
        0x08,        // 30 m_tagKind
        0x82,        // 31 m_options position 2, leading zeros
        0x04,        // 32 m_fontIndex
        0x10, 0x20,  // 33 m_fontAttrA, 34 m_fontAttrB
        0x02,        // 35 m_align
        0x31, 0x32,  // 36 fore and back colour of state 0
        0x33, 0x34,  // 38 state 1
        0x35, 0x36,  // 40 state 2
        byte42,      // 42 spare (display) or input function (entry)
        0x25,        // 43 m_blinkFlags
    };
}

Bytes BargraphCase()
{
    CDObjBar record;
    // 54 bytes: the header, 14 bytes of small fields and three marks of 4 bytes.
    FillHeader(&record.m_header, 27);
    record.m_tag = 0x0011;
    record.m_tagKind = 1;
    record.m_direction = 3;
    record.m_scaleSide = 2;
    record.m_scaleDivisions = 10;
    record.m_scaleColor = 0x41;
    record.m_backColor = 0x42;
    record.m_barColor1 = 0x43;
    record.m_barColor2 = 0x44;
    record.m_barColor3 = 0x45;
    record.m_function = 0x4C;
    record.m_options = 5;
    record.m_markFlags = 0x8A;
    // -100 as an unsigned 32-bit value, which is written as 9C FF FF FF.
    record.m_mark1 = 0xFFFFFF9C;
    // A mark from a tag: kind 4 in the upper half, tag number 7 in the lower.
    record.m_mark2 = 0x00040007;
    record.m_mark3 = 1000;
    return Store(record);
}

// The longest fixed layout here together with the function key: 43 words or 86 bytes. The spare
// bytes at 39 to 41, 73 and 78 to 81 have to be written as zeros, or the fields behind them would
// shift.
Bytes CurveDiagramCase()
{
    CDObjGraph record;
    FillHeader(&record.m_header, 43);
    record.m_blockNumber = 2;
    record.m_diagramNumber = 1;
    record.m_minSpaceX = 30;
    record.m_rulerMode = 2;
    record.m_axisFlags = 0x15;
    record.m_rulerTag = 0x0006;
    record.m_rulerKind = 4;
    // Four 16-bit numbers in the order left, top, right, bottom; 280 is 0x0118 and becomes 18 01.
    record.m_plotRect = {40, 30, 280, 200};
    record.m_xGridDistance = 20;
    record.m_yGridDistance = 25;
    record.m_xScaleDistance = 40;
    record.m_yScaleDistance = 50;
    record.m_xScaleColor = 1;
    record.m_yScaleColor = 2;
    record.m_xGridColor = 3;
    record.m_yGridColor = 4;
    record.m_plotColor = 5;
    record.m_backColor = 6;
    record.m_rulerColor = 7;
    // No curves are written with the diagram; the curve record has a case of its own below.
    record.m_curveCount = 0;
    record.m_viewValue = 50;
    // Does not fit in 16 bits, so it shows that the count takes four bytes.
    record.m_valueCount = 0x00012345;
    record.m_limitFlags = 0x05;
    // The lower limit is a tag reference, kind 2 and tag 3, while the upper one is the plain
    // number 1000. Both have the same width, so the bytes alone do not tell them apart.
    record.m_yMin = 0x00020003;
    record.m_yMax = 0x000003E8;
    return Store(record);
}

// The one case with a variable part: 40 fixed bytes and three block numbers of 2 bytes make 46
// bytes, or 23 words.
Bytes ErrorWindowCase()
{
    CDObjErrorWnd record;
    FillHeader(&record.m_header, 23);
    record.m_nameIndex = 2;
    record.m_options = 0x17;
    record.m_fontIndex = 3;
    record.m_fontAttrA = 0x11;
    record.m_fontAttrB = 0x12;
    record.m_list1 = {0x0001, 0x0203};
    // The second list stays empty. It writes a count of 0 and no numbers, so the third list
    // follows straight after the first.
    record.m_list3 = {0x0005};
    return Store(record);
}

Bytes TextDisplayCase()
{
    CDObjPlcText record;
    FillHeader(&record.m_header, 21);
    record.m_blockNumber = 0x0004;
    record.m_options = 0x4D;
    record.m_blockFlags = 1;
    // The values are in the order in which the text reference is written: text, font, two
    // attributes, two colours, alignment, flags, spare.
    record.m_text = {0x0102, 3, 0x10, 0x20, 0x0F, 0x00, 2, 0x05, 0};
    return Store(record);
}

// The text reference that TextDisplayCase and the two others below fill.
Bytes TextBytes()
{
    // Ten bytes, or 5 words. The same block ends the text display, time and date, and help window
    // records, so a change to it lengthens all three.
    return {
        0x02, 0x01,  // m_textIndex 0x0102
        0x03,        // m_fontIndex
        0x10, 0x20,  // attribute bytes
        0x0F,        // m_foreColor
        0x00,        // m_backColor (transparent)
        0x02,        // m_align right
        0x05,        // m_flags text blinks, transparent
        0x00,        // spare
    };
}

Bytes TimeDateCase()
{
    CDObjTimeDate record;
    // 28 header bytes, the name index, 2 spare bytes and the 10 bytes of text: 42 bytes, 21 words.
    FillHeader(&record.m_header, 21);
    record.m_nameIndex = 0x0003;
    record.m_text = {0x0102, 3, 0x10, 0x20, 0x0F, 0x00, 2, 0x05, 0};
    return Store(record);
}

Bytes HelpButtonCase()
{
    CDObjHelpBtn record;
    // Header and one 16-bit number, the same size as the mask change record.
    FillHeader(&record.m_header, 15);
    record.m_helpText = 0x0203;
    return Store(record);
}

Bytes HelpWindowCase()
{
    CDObjHelpWnd record;
    // The text follows the header directly: 38 bytes, 19 words.
    FillHeader(&record.m_header, 19);
    record.m_text = {0x0102, 3, 0x10, 0x20, 0x0F, 0x00, 2, 0x05, 0};
    return Store(record);
}

Bytes FunctionKeyCase()
{
    CDObjFctKey record;
    FillHeader(&record.m_header, 43);
    // The upper byte is the category 8 and the lower the function 3, so the function comes first
    // in the output.
    record.m_functionCode = 0x0803;
    record.m_param1Kind = 0;
    record.m_param1[0] = 'A';
    record.m_param1[1] = 'B';
    // The last of the 24 bytes. It shows that the parameter is written at full width and does not
    // stop at the zero after "AB".
    record.m_param1[23] = 'Z';
    return Store(record);
}

// Builds the table for both parameterized tests. From mask change to help window the size entry is
// the record type minus 988, for example 1001 gives 13; the function key, type 2000, has entry 26.
// A new record type needs its line here to be covered by both.
std::vector<RecordCase> RecordCases()
{
    const Bytes text = TextBytes();
    return {
        {"MaskChange", MaskCase, Join(HeaderBytes(0xE8, 0x03, 15), {0x34, 0x12}), 12, 0},
        {"Button", ButtonCase,
         Join(HeaderBytes(0xE9, 0x03, 16),
              {
                  0x42, 0x00,  // 28 m_tag
                  0x03,        // 30 m_tagKind
                  0x03,        // 31 m_options inverted, sets ON
              }),
         13, 0},
        {"Switch", SwitchCase,
         Join(HeaderBytes(0xEA, 0x03, 21),
              {
                  0x02, 0x01,              // 28 m_tag
                  0x02,                    // 30 m_tagKind
                  0x83,                    // 31 m_options type 3, wrap around
                  0x05,                    // 32 m_bitNumber
                  0x00,                    // 33 spare
                  0x44, 0x33, 0x22, 0x11,  // 34 m_value1
                  0xD0, 0xC0, 0xB0, 0xA0,  // 38 m_value2
              }),
         14, 0},
        {"FlagDisplay", FlagDisplayCase,
         Join(HeaderBytes(0xEB, 0x03, 17),
              {
                  0x09, 0x00,  // 28 m_tag
                  0x06,        // 30 m_tagKind
                  0x01,        // 31 m_options index mode
                  0x03, 0x01,  // 32 m_stateCount 0x0103
              }),
         15, 0},
        {"ValueDisplay", ValueDisplayCase, Join(HeaderBytes(0xEC, 0x03, 22), ValueBytes(0x00)), 16, 0},
        {"ValueEntry", ValueEntryCase, Join(HeaderBytes(0xED, 0x03, 22), ValueBytes(0x4C)), 17, 0},
        {"Bargraph", BargraphCase,
         Join(HeaderBytes(0xEE, 0x03, 27),
              {
                  0x11, 0x00,              // 28 m_tag
                  0x01,                    // 30 m_tagKind
                  0x03,                    // 31 m_direction
                  0x02,                    // 32 m_scaleSide
                  0x0A,                    // 33 m_scaleDivisions
                  0x41, 0x42,              // 34 m_scaleColor, 35 m_backColor
                  0x43, 0x44, 0x45,        // 36 bar colours 1 to 3
                  0x4C,                    // 39 m_function
                  0x05,                    // 40 m_options
                  0x8A,                    // 41 m_markFlags middle from a tag, defined
                  0x9C, 0xFF, 0xFF, 0xFF,  // 42 m_mark1 -100
                  0x07, 0x00, 0x04, 0x00,  // 46 m_mark2 kind 4, tag 7
                  0xE8, 0x03, 0x00, 0x00,  // 50 m_mark3 1000
              }),
         18, 0},
        {"CurveDiagram", CurveDiagramCase,
         Join(HeaderBytes(0xEF, 0x03, 43),
              {
                  0x02, 0x00,              // 28 m_blockNumber
                  0x01, 0x00,              // 30 m_diagramNumber
                  0x1E, 0x00,              // 32 m_minSpaceX 30
                  0x02,                    // 34 m_rulerMode
                  0x15,                    // 35 m_axisFlags
                  0x06, 0x00,              // 36 m_rulerTag
                  0x04,                    // 38 m_rulerKind
                  0x00,                    // 39 spare
                  0x00, 0x00,              // 40 spare
                  0x28, 0x00, 0x1E, 0x00,  // 42 m_plotRect left 40, top 30
                  0x18, 0x01, 0xC8, 0x00,  //    right 280, bottom 200
                  0x14, 0x00, 0x19, 0x00,  // 50 grid distances X 20, Y 25
                  0x28, 0x00, 0x32, 0x00,  // 54 scale distances X 40, Y 50
                  0x01, 0x02, 0x03, 0x04,  // 58 X scale, Y scale, X grid, Y grid colours
                  0x05, 0x06, 0x07,        // 62 plot, background, ruler colours
                  0x00,                    // 65 m_curveCount
                  0x32, 0x00,              // 66 m_viewValue 50
                  0x45, 0x23, 0x01, 0x00,  // 68 m_valueCount
                  0x05,                    // 72 m_limitFlags
                  0x00,                    // 73 spare
                  0x03, 0x00, 0x02, 0x00,  // 74 m_yMin kind 2, tag 3
                  0x00, 0x00, 0x00, 0x00,  // 78 spare
                  0xE8, 0x03, 0x00, 0x00,  // 82 m_yMax 1000
              }),
         19, 0},
        {"ErrorWindow", ErrorWindowCase,
         Join(HeaderBytes(0xF1, 0x03, 23),
              {
                  0x02, 0x00,  // 28 m_nameIndex
                  0x17,        // 30 m_options text, number, date, bit 4
                  0x03,        // 31 m_fontIndex
                  0x11, 0x12,  // 32 attribute bytes
                  0x02,        // 34 m_list1Count
                  0x00,        // 35 m_list2Count
                  0x01,        // 36 m_list3Count
                  0x00,        // 37 spare
                  0x00, 0x00,  // 38 spare
                  0x01, 0x00,  // 40 list 1
                  0x03, 0x02,
                  0x05, 0x00,  //    list 3
              }),
         21, 6},
        {"TextDisplay", TextDisplayCase,
         Join(Join(HeaderBytes(0xF2, 0x03, 21),
                   {
                       0x04, 0x00,  // 28 m_blockNumber
                       0x4D,        // 30 m_options input function
                       0x01,        // 31 m_blockFlags
                   }),
              text),
         22, 0},
        {"TimeDate", TimeDateCase,
         Join(Join(HeaderBytes(0xF3, 0x03, 21),
                   {
                       0x03, 0x00,  // 28 m_nameIndex
                       0x00, 0x00,  // 30 spare
                   }),
              text),
         23, 0},
        {"HelpButton", HelpButtonCase, Join(HeaderBytes(0xF4, 0x03, 15), {0x03, 0x02}), 24, 0},
        {"HelpWindow", HelpWindowCase, Join(HeaderBytes(0xF5, 0x03, 19), text), 25, 0},
        {"FunctionKey", FunctionKeyCase,
         Join(HeaderBytes(0xD0, 0x07, 43),
              {
                  0x03, 0x08,              // 28 m_functionCode category 8, function 3
                  0x00,                    // 30 m_param1Kind
                  0xFF,                    // 31 m_param2Kind none
                  0x00, 0x00,              // 32 spare
                  0x00, 0x00, 0x00, 0x00,  // 34 spare
                  'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 38 m_param1
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'Z',
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 62 m_param2
                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
              }),
         26, 0},
        {"CurveRecord",
         [] {
             // A curve record has no header and carries no length of its own, hence the size entry
             // -1. Its 8 bytes begin with the curve index.
             COneGraphDef record;
             record.m_curveIndex = 2;
             record.m_definition = 31;
             record.m_curveFlags = 0x0301;
             record.m_curveColor = 0x0C;
             record.m_curveRulerKind = 5;
             record.m_curveRulerTag = 0x0010;
             return Store(record);
         },
         {
             0x02,        // 0 m_curveIndex
             0x1F,        // 1 m_definition
             0x01, 0x03,  // 2 m_curveFlags
             0x0C,        // 4 m_curveColor
             0x05,        // 5 m_curveRulerKind
             0x10, 0x00,  // 6 m_curveRulerTag
         },
         -1, 0},
        {"CurveTag",
         [] {
             COneGraphTag record;
             record.m_tag = 0x0203;
             record.m_tagKind = 9;
             // Given a value so that the four expected bytes prove the name stays out of the
             // output.
             record.m_name = "LEVEL";
             return Store(record);
         },
         {
             0x03, 0x02,  // 0 m_tag
             0x09,        // 2 m_tagKind
             0x00,        // 3 spare; the name is not written
         },
         -1, 0},
    };
}

// Picks the records that have an entry in the size table. The loop variable is a non-const
// reference into the temporary list, which lives until the loop ends, so its cases can be moved
// out and not copied.
std::vector<RecordCase> LengthCarryingCases()
{
    std::vector<RecordCase> cases;
    for (RecordCase& c : RecordCases())
        if (c.sizeEntry >= 0)
            cases.push_back(std::move(c));
    return cases;
}

// A class of its own so that the full list, with the two curve records, runs against this test.
class DynamicRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(DynamicRecordTest, WritesGoldenBytes)
{
    EXPECT_EQ(GetParam().store(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Records, DynamicRecordTest, testing::ValuesIn(RecordCases()), test::CaseName);

// Kept apart from DynamicRecordTest because it gets the shorter list: an entry of -1 has no place
// in the size table.
class DynamicRecordSizeTest : public testing::TestWithParam<RecordCase> {};

TEST_P(DynamicRecordSizeTest, FixedPartMatchesTypeSizeTable)
{
    const RecordCase& c = GetParam();
    const CCompTypeSizes sizes;
    // Table entries are in words. A button gives 2 * 16 = 32 bytes, the error window 2 * 20 + 6 =
    // 46. The expected bytes are measured, not the stored ones; WritesGoldenBytes ties the two
    // together.
    EXPECT_EQ(c.expected.size(), 2u * sizes.Get(c.sizeEntry) + c.variable);
}

INSTANTIATE_TEST_SUITE_P(Records, DynamicRecordSizeTest, testing::ValuesIn(LengthCarryingCases()), test::CaseName);

// These values reach the output when a Fill function finds nothing to set. A mask change with a
// refused target keeps 65000 and a text display without its block keeps 0xFFFF, so a changed
// default changes the compiled mask.
TEST(DynamicRecordDefaultsTest, ConstructorsGiveTheTablesDefaults)
{
    EXPECT_EQ(CDObjMask().m_targetMask, 65000);
    EXPECT_EQ(CDObjGraph().m_blockNumber, 100);
    EXPECT_EQ(CDObjGraph().m_rulerTag, 0xFFFF);
    EXPECT_EQ(CDObjPlcText().m_blockNumber, 0xFFFF);
    EXPECT_EQ(CDObjVEntry().m_fontAttrA, 1);
    // The type comes from the constructor; FillHeader relies on that.
    EXPECT_EQ(CDObjVEntry().m_header.m_type, 1005);
    EXPECT_EQ(CDObjErrorWnd().m_fontAttrB, 1);
    // Marks the second parameter as absent; zero is a valid kind, as the first parameter of the
    // function key case shows.
    EXPECT_EQ(CDObjFctKey().m_param2Kind, 0xFF);
    EXPECT_EQ(COneGraphDef().m_curveRulerTag, 0xFFFF);
    EXPECT_EQ(COneGraphTag().m_tag, 0xFFFF);
}

}  // namespace
