/*
 * Checks the stored record of CGraphBlock in its current form and in earlier versions, along with
 * copying, the tag search and the test of a time format against the sampling period. The record is
 * built from pieces, one for each version that added fields, so an older image is the current one
 * with pieces left out. Sample gives the object that matches the full image, and ExpectFrom160
 * checks the fields that came with 1.60. A change to a piece must therefore be made in Sample and
 * in the expected values as well.
 */
#include <gtest/gtest.h>

#include "designer/model/GraphBlock.h"
#include "designer/model/ModelRecordGolden.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Name "trend", number 2, 100 samples every 10 s.
const Bytes kHead = Cat(Str("trend"), Hex("02 00 00 00 64 00 00 00 0A 00 00 00"));
// From 1.60: options 0x12, switches 0x03, masks 1, 2 and none, group 1 value 7, tag "g1",
// selector 5, group 2 value 8, tag "g2", selector 6, time format 3, file path "a:\t.dat".
const Bytes kFrom160 = Cat(Hex("12 00 00 00 03 00 00 00 01 00 00 00 02 00 00 00 E8 FD 00 00 07 00 00 00"),
                           Str("g1"), Hex("05 00 00 00 08 00 00 00"), Str("g2"), Hex("06 00 00 00 03 00 00 00"),
                           Str("a:\\t.dat"));
// 1.61: file byte 1; 1.62: extras 11 and 12; 1.65: archive option 4.
const Bytes kFileByte = Hex("01 00 00 00");
// The extras of both groups are stored together here, apart from the other fields of their groups,
// because they were added by a later version.
const Bytes kExtras = Hex("0B 00 00 00 0C 00 00 00");
const Bytes kArchiveOption = Hex("04 00 00 00");
// Tags "a" and "b".
const Bytes kTags = Cat(Hex("02 00"), Str("a"), Str("b"));

// The tags come last in every version. A field read too many or too few would shift the tag count,
// so a wrong version gate shows up at once.
const Bytes kBlock167 = Cat(kHead, kFrom160, kFileByte, kExtras, kArchiveOption, kTags);
const Bytes kBlock162 = Cat(kHead, kFrom160, kFileByte, kExtras, kTags);
const Bytes kBlock161 = Cat(kHead, kFrom160, kFileByte, kTags);
const Bytes kBlock160 = Cat(kHead, kFrom160, kTags);
const Bytes kBlock159 = Cat(kHead, kTags);

CGraphBlock Sample()
{
    CGraphBlock block;
    block.m_name = "trend";
    block.m_number = 2;
    block.m_sampleCount = 100;
    block.m_samplingPeriod = 10;
    block.m_options = 0x12;
    block.m_maskSwitches = 0x03;
    block.m_mask1 = 1;
    block.m_mask2 = 2;
    // This is the value for no mask: 65000 is 0xFDE8, stored as E8 FD 00 00.
    block.m_mask3 = 65000;
    block.m_group1Value = 7;
    block.m_group1Tag = "g1";
    block.m_group1Selector = 5;
    block.m_group1Extra = 11;
    block.m_group2Value = 8;
    block.m_group2Tag = "g2";
    block.m_group2Selector = 6;
    block.m_group2Extra = 12;
    block.m_timeFormat = 3;
    block.m_filePath = "a:\\t.dat";
    block.m_fileByte = 1;
    block.m_archiveOption = 4;
    block.m_tagNames = {"a", "b"};
    return block;
}

// The file byte, the extras and the archive option are left out, because they depend on the
// version read and are checked by the callers.
void ExpectFrom160(const CGraphBlock& block)
{
    EXPECT_EQ(block.m_options, 0x12u);
    EXPECT_EQ(block.m_maskSwitches, 0x03u);
    EXPECT_EQ(block.m_mask1, 1);
    EXPECT_EQ(block.m_mask2, 2);
    EXPECT_EQ(block.m_mask3, 65000);
    EXPECT_EQ(block.m_group1Value, 7);
    EXPECT_EQ(block.m_group1Tag, "g1");
    EXPECT_EQ(block.m_group1Selector, 5);
    EXPECT_EQ(block.m_group2Value, 8);
    EXPECT_EQ(block.m_group2Tag, "g2");
    EXPECT_EQ(block.m_group2Selector, 6);
    EXPECT_EQ(block.m_timeFormat, 3);
    EXPECT_EQ(block.m_filePath, "a:\\t.dat");
}

CGraphBlock WithPeriod(uint32_t period)
{
    CGraphBlock block;
    block.m_samplingPeriod = period;
    return block;
}

}  // namespace

// The defaults matter for loading too, since a field that an old record lacks keeps the value set
// here.
TEST(GraphBlock, NewBlockDefaults)
{
    const CGraphBlock block;
    EXPECT_EQ(block.m_sampleCount, 10u);
    EXPECT_EQ(block.m_samplingPeriod, 5u);
    EXPECT_EQ(block.m_mask1, 65000);
    EXPECT_EQ(block.m_mask2, 65000);
    EXPECT_EQ(block.m_mask3, 65000);
    EXPECT_EQ(block.m_archiveOption, 1);
    EXPECT_EQ(block.m_inUse, 0);
    EXPECT_FALSE(block.GetOptionBit1());
}

TEST(GraphBlock, StoresEveryField)
{
    CGraphBlock block = Sample();
    EXPECT_EQ(Store(block), kBlock167);
}

TEST(GraphBlock, LoadsTheCurrentRecord)
{
    const CGraphBlock block = Load<CGraphBlock>(kBlock167);
    EXPECT_EQ(block.m_name, "trend");
    EXPECT_EQ(block.m_number, 2);
    EXPECT_EQ(block.m_sampleCount, 100u);
    EXPECT_EQ(block.m_samplingPeriod, 10u);
    ExpectFrom160(block);
    EXPECT_EQ(block.m_fileByte, 1);
    EXPECT_EQ(block.m_group1Extra, 11);
    EXPECT_EQ(block.m_group2Extra, 12);
    EXPECT_EQ(block.m_archiveOption, 4);
    EXPECT_EQ(block.m_tagNames, (std::vector<std::string>{"a", "b"}));
    // Options 0x12 have bits 1 and 4 set, so the test of bit 1 holds.
    EXPECT_TRUE(block.GetOptionBit1());
}

// Fields the record does not have must keep their defaults and not turn to zero: the masks stay at
// 65000 and the archive option at 1. The two tags show that reading went straight on from the
// sampling to the tag list.
TEST(GraphBlock, Version159HasOnlyTheSampling)
{
    const CGraphBlock block = Load<CGraphBlock>(kBlock159, 1, 59);
    EXPECT_EQ(block.m_sampleCount, 100u);
    EXPECT_EQ(block.m_samplingPeriod, 10u);
    EXPECT_EQ(block.m_options, 0u);
    EXPECT_EQ(block.m_mask1, 65000);
    EXPECT_EQ(block.m_mask2, 65000);
    EXPECT_EQ(block.m_mask3, 65000);
    EXPECT_EQ(block.m_group1Tag, "");
    EXPECT_EQ(block.m_group2Tag, "");
    EXPECT_EQ(block.m_filePath, "");
    EXPECT_EQ(block.m_fileByte, 0);
    EXPECT_EQ(block.m_archiveOption, 1);
    EXPECT_EQ(block.m_tagNames.size(), 2u);
}

TEST(GraphBlock, LaterFieldsComeWithTheirVersions)
{
    struct Case {
        uint16_t minor;
        const Bytes& bytes;
        int fileByte;
        int extra1;
        int archiveOption;
    };
    // Versions 62 and 64 read the same bytes, as no field was added between them. Version 65
    // already reads the full record.
    const Case cases[] = {{60, kBlock160, 0, 0, 1}, {61, kBlock161, 1, 0, 1}, {62, kBlock162, 1, 11, 1},
                          {64, kBlock162, 1, 11, 1}, {65, kBlock167, 1, 11, 4}};
    for (const Case& c : cases) {
        const CGraphBlock block = Load<CGraphBlock>(c.bytes, 1, c.minor);
        ExpectFrom160(block);
        EXPECT_EQ(block.m_fileByte, c.fileByte) << "1." << c.minor;
        EXPECT_EQ(block.m_group1Extra, c.extra1) << "1." << c.minor;
        // Both extras arrive with 1.62, so the second is 12 exactly when the first is there.
        EXPECT_EQ(block.m_group2Extra, c.extra1 ? 12 : 0) << "1." << c.minor;
        EXPECT_EQ(block.m_archiveOption, c.archiveOption) << "1." << c.minor;
    }
}

TEST(GraphBlock, ItsGatesOpenForAMajorAboveOneOrAMinorReached)
{
    // A 0.60 file reads the fields of 1.60; a 2.0 file reads every field.
    ExpectFrom160(Load<CGraphBlock>(kBlock160, 0, 60));
    // Minor 0 reaches no gate by itself, so major 2 has to open them. The value 4 in place of the
    // default 1 shows that the last gate was open too.
    EXPECT_EQ(Load<CGraphBlock>(kBlock167, 2, 0).m_archiveOption, 4);
}

// The lower limit is applied while loading: 3 samples come back as 5, and 5 itself stays
// unchanged.
TEST(GraphBlock, LoadGivesAtLeastFiveSamples)
{
    CGraphBlock block = Sample();
    block.m_sampleCount = 3;
    EXPECT_EQ(Load<CGraphBlock>(Store(block)).m_sampleCount, 5u);
    block.m_sampleCount = 5;
    EXPECT_EQ(Load<CGraphBlock>(Store(block)).m_sampleCount, 5u);
}

TEST(GraphBlock, RoundTripKeepsBothTagGroups)
{
    CGraphBlock block = Sample();
    // The two selectors differ, 5 and 9, so a group stored or loaded in the other's place would be
    // noticed.
    block.m_group2Selector = 9;
    const CGraphBlock loaded = Load<CGraphBlock>(Store(block));
    EXPECT_EQ(loaded.m_group1Selector, 5);
    EXPECT_EQ(loaded.m_group2Selector, 9);
    CGraphBlock again = loaded;
    EXPECT_EQ(Store(again), Store(block));
}

TEST(GraphBlock, AssignCopiesAllButTheWordList)
{
    CGraphBlock source = Sample();
    source.m_inUse = 1;
    source.m_wordList = {1, 2, 3};
    CGraphBlock target;
    // The target gets a list of its own, to show that Assign leaves it alone and neither copies
    // nor clears it.
    target.m_wordList = {9};
    target.Assign(source);
    EXPECT_EQ(Store(target), kBlock167);
    // The use mark is not part of the stored record, as the bytes above match although it is 1, so
    // it needs its own check.
    EXPECT_EQ(target.m_inUse, 1);
    EXPECT_EQ(target.m_wordList, (std::vector<uint16_t>{9}));
    // A copy made by the constructor has no earlier list to keep, so its word list starts empty.
    const CGraphBlock copy(source);
    EXPECT_TRUE(copy.m_wordList.empty());
}

// The tests sit on the limits of the period in seconds. Below 60 the format must show seconds, so
// 59 refuses "hh:mm" and 60 accepts it. The letters' case counts, so "HH:MM" does not fit. At 3600
// "dd.hh" fits, but "mm:ss" has no hours and does not.
TEST(GraphBlock, FormatFitsPeriod)
{
    EXPECT_TRUE(WithPeriod(59).FormatFitsPeriod("hh:mm:ss"));
    EXPECT_FALSE(WithPeriod(59).FormatFitsPeriod("hh:mm"));
    EXPECT_TRUE(WithPeriod(60).FormatFitsPeriod("hh:mm"));
    EXPECT_FALSE(WithPeriod(60).FormatFitsPeriod("HH:MM"));
    EXPECT_FALSE(WithPeriod(3600).FormatFitsPeriod("mm:ss"));
    EXPECT_TRUE(WithPeriod(3600).FormatFitsPeriod("dd.hh"));
    EXPECT_FALSE(WithPeriod(86400).FormatFitsPeriod("dd.MM hh:mm:ss"));
}

// The result is the position in the tag list, or -1 when nothing matches; an empty name is not
// found among these tags either.
TEST(GraphBlock, FindTagNameIgnoresCase)
{
    const CGraphBlock block = Sample();
    EXPECT_EQ(block.FindTagName("B"), 1);
    EXPECT_EQ(block.FindTagName("a"), 0);
    EXPECT_EQ(block.FindTagName("c"), -1);
    EXPECT_EQ(block.FindTagName(""), -1);
}

// Three versions are cut because their records end after different fields, and each must notice a
// missing byte at its own end.
TEST(GraphBlock, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<CGraphBlock>(kBlock167);
    recordtest::ExpectEveryCutThrows<CGraphBlock>(kBlock161, 1, 61);
    recordtest::ExpectEveryCutThrows<CGraphBlock>(kBlock159, 1, 59);
}
