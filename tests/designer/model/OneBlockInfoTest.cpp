/*
 * Tests the block record: its byte layout across file versions, the option bits that select one of
 * four connection slots, and the answers that depend on the block type, such as length, interval
 * choice, direction and kind. Bit 0 of m_options is a separate option and slot n has bit n + 1, so
 * slot 2 is 0x08. A connection word of 0xFFFF means that the slot has none, while 0 is a valid
 * connection. Several tests run through the types in a loop, using OfType to build a block with
 * just a type and a number of tags.
 */
#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "designer/model/ModelRecordGolden.h"
#include "designer/model/OneBlockInfo.h"
#include "platform/StringTable.h"

using recordtest::Load;
using recordtest::Store;
using recordtest::Str;
using test::Bytes;
using test::Cat;
using test::Hex;

namespace {

// Tags t1 and t2, name "blk", reserved 5, type 7, interval choice 3, value 30 ...
const Bytes kHead = Cat(Hex("02 00"), Str("t1"), Str("t2"), Str("blk"),
                        Hex("05 00 00 00 07 00 00 00 03 00 00 00 1E 00 00 00"));
// ... option bits 0x09 (the type 13 option and slot 2), from 1.20 ...
const Bytes kOptions = Hex("09 00 00 00");
// ... start addresses "DB1", "", "", "" and connection words 0, none, 1, none.
const Bytes kSlots = Cat(Str("DB1"), Hex("00 00 00"), Hex("00 00 FF FF 01 00 FF FF"));

const Bytes kBlock167 = Cat(kHead, kOptions, kSlots);
// The record before 1.20 is the same without the four option bytes.
const Bytes kBlock119 = Cat(kHead, kSlots);

COneBlockInfo Sample()
{
    COneBlockInfo block;
    block.m_tagNames = {"t1", "t2"};
    block.m_name = "blk";
    block.m_reserved = 5;
    block.m_type = 7;
    block.m_intervalChoice = 3;
    block.m_intervalValue = 30;
    block.m_options = 0x09;
    block.m_startAddresses = {"DB1", "", "", ""};
    block.m_links = {0, 0xFFFF, 1, 0xFFFF};
    return block;
}

// Only the number of tags matters to the callers, so all of them get the same name.
COneBlockInfo OfType(int type, size_t tags = 0)
{
    COneBlockInfo block;
    block.m_type = type;
    block.m_tagNames.assign(tags, "t");
    return block;
}

}  // namespace

TEST(OneBlockInfo, NewBlockIsAWordBlockOnSlotZeroWithoutConnection)
{
    COneBlockInfo block;
    EXPECT_EQ(block.m_type, 8);
    EXPECT_EQ(block.m_intervalChoice, 1);
    EXPECT_EQ(block.m_intervalValue, 0);
    EXPECT_EQ(block.m_options, 0x02);
    EXPECT_TRUE(block.IsLinkSelected(0));
    EXPECT_EQ(block.CountAssignedLinks(), 0);
    EXPECT_EQ(block.m_compiledIndex, 0xFFFF);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(block.m_links[slot], 0xFFFF);
        EXPECT_EQ(block.m_startAddresses[slot], "");
    }
}

// The tags have a count, 02 00, in front; addresses and connections have none, as there are
// exactly four of each.
TEST(OneBlockInfo, StoresTheTagNamesFirstAndSlotsWithoutCounts)
{
    COneBlockInfo block = Sample();
    EXPECT_EQ(Store(block), kBlock167);
}

// The file holds 5 in the reserved word, but the loaded block must have 0.
TEST(OneBlockInfo, LoadsTheCurrentRecordAndClearsTheReservedWord)
{
    const COneBlockInfo block = Load<COneBlockInfo>(kBlock167);
    EXPECT_EQ(block.m_tagNames, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(block.m_name, "blk");
    EXPECT_EQ(block.m_reserved, 0);
    EXPECT_EQ(block.m_type, 7);
    EXPECT_EQ(block.m_intervalChoice, 3);
    EXPECT_EQ(block.m_intervalValue, 30);
    EXPECT_EQ(block.m_options, 0x09);
    EXPECT_EQ(block.m_startAddresses[0], "DB1");
    EXPECT_EQ(block.m_links[0], 0);
    EXPECT_EQ(block.m_links[1], 0xFFFF);
    EXPECT_EQ(block.m_links[2], 1);
}

// Up to 1.62 the stored slot bits are replaced by the first slot that has a connection. For 0x09,
// bit 0 stays, slot 2's 0x08 goes and slot 0's 0x02 comes in, which gives 0x03. From 1.63 on the
// bits are taken as stored.
TEST(OneBlockInfo, FilesUpTo162SelectTheFirstConnectedSlot)
{
    // Slot 0 is connected: bits 1 to 4 become slot 0's bit, the type 13 option stays.
    EXPECT_EQ(Load<COneBlockInfo>(kBlock167, 1, 62).m_options, 0x03);
    EXPECT_EQ(Load<COneBlockInfo>(kBlock167, 1, 63).m_options, 0x09);

    // Slots 0 and 1 without connection, slot 2 with one: slot 2.
    const Bytes onSlotTwo = Cat(kHead, Hex("02 00 00 00"), Hex("00 00 00 00"), Hex("FF FF FF FF 00 00 FF FF"));
    const COneBlockInfo block = Load<COneBlockInfo>(onSlotTwo, 1, 62);
    EXPECT_EQ(block.m_options, 0x08);
    int slot = -1;
    EXPECT_TRUE(block.IsLinkSelected(-1, &slot));
    EXPECT_EQ(slot, 2);

    // No connection at all: no slot.
    const Bytes unconnected = Cat(kHead, Hex("02 00 00 00"), Hex("00 00 00 00"), Hex("FF FF FF FF FF FF FF FF"));
    EXPECT_EQ(Load<COneBlockInfo>(unconnected, 1, 62).m_options, 0);
}

// Without stored bits the load starts from the new block's 0x02, and the selection by first
// connection is applied on top; slot 0 is connected here, so the result is 0x02 again.
TEST(OneBlockInfo, FilesBefore120HaveNoOptionBits)
{
    const COneBlockInfo block = Load<COneBlockInfo>(kBlock119, 1, 19);
    // The new block's bits without bit 0, then the slot of the first connection.
    EXPECT_EQ(block.m_options, 0x02);
    EXPECT_EQ(block.m_reserved, 0);
    EXPECT_EQ(block.m_links[2], 1);
}

TEST(OneBlockInfo, TruncatedRecordsAreRefused)
{
    recordtest::ExpectEveryCutThrows<COneBlockInfo>(kBlock167);
    recordtest::ExpectEveryCutThrows<COneBlockInfo>(kBlock119, 1, 19);
}

// The length is in bytes and follows from the tag count and the width in bits: 9 tags of width 1
// need 2 bytes, 9 of width 16 need 18, and 3 of width 32 need 12. Type 16 with 5 tags gives back
// the argument instead, 6 for 6 and 0 for 0.
TEST(OneBlockInfo, BlockLengthsAndWidths)
{
    struct Case {
        int type;
        size_t tags;
        int length;
        int width;
    };
    const Case cases[] = {
        {3, 9, 2, 1},   {0, 8, 1, 1},   {4, 0, 0, 1},   {5, 9, 9, 8},    {13, 3, 3, 8},   {7, 9, 18, 16},
        {14, 2, 4, 16}, {9, 3, 12, 32}, {10, 1, 4, 32}, {16, 5, 6, 16},  {17, 40, 16, 16},
    };
    for (const Case& c : cases) {
        int width = -1;
        EXPECT_EQ(OfType(c.type, c.tags).GetBlockLength(6, &width), c.length) << "type " << c.type;
        EXPECT_EQ(width, c.width) << "type " << c.type;
    }
    EXPECT_EQ(OfType(16, 5).GetBlockLength(0), 0);
    // These types give length 0 and leave the caller's width untouched, so the -1 set before
    // remains.
    for (int type : {11, 12}) {
        int width = -1;
        EXPECT_EQ(OfType(type, 4).GetBlockLength(6, &width), 0);
        EXPECT_EQ(width, -1);
    }
}

// Selecting a slot clears the others: 0x02 becomes 0x08. The results match the lowest slot that
// was selected before the call: 0 for 0x02, 2 for 0x08, and 255 when there was none.
TEST(OneBlockInfo, SetLinkSelectedKeepsOneSlot)
{
    COneBlockInfo block;
    EXPECT_EQ(block.SetLinkSelected(2, true), 0);
    EXPECT_EQ(block.m_options, 0x08);
    EXPECT_EQ(block.SetLinkSelected(2, false), 2);
    EXPECT_EQ(block.m_options, 0x00);
    EXPECT_EQ(block.SetLinkSelected(1, false), 255);

    // 0x0D is binary 1101. Removing slot 2 clears only 0x08 and leaves 0x05, the option bit and
    // slot 1.
    block.m_options = 0x0D;  // option bit, slots 1 and 2
    EXPECT_EQ(block.SetLinkSelected(2, false), 1);
    EXPECT_EQ(block.m_options, 0x05);
}

// Slot 4 would be bit 5, outside the four slot bits; such calls must leave m_options at 0x02.
TEST(OneBlockInfo, SetLinkSelectedIgnoresSlotsOutsideZeroToThree)
{
    COneBlockInfo block;
    EXPECT_EQ(block.SetLinkSelected(4, true), 0);
    EXPECT_EQ(block.SetLinkSelected(-1, true), 0);
    EXPECT_EQ(block.SetLinkSelected(30, false), 0);
    EXPECT_EQ(block.m_options, 0x02);
}

// Slot -1 asks for any selected slot and reports it through the pointer. Bit 0 alone is no slot,
// so 0x01 gives false and the pointer's target keeps its -1.
TEST(OneBlockInfo, IsLinkSelected)
{
    COneBlockInfo block;
    block.m_options = 0x11;  // option bit and slot 3
    EXPECT_FALSE(block.IsLinkSelected(0));
    EXPECT_TRUE(block.IsLinkSelected(3));
    EXPECT_FALSE(block.IsLinkSelected(4));
    int slot = -1;
    EXPECT_TRUE(block.IsLinkSelected(-1, &slot));
    EXPECT_EQ(slot, 3);
    block.m_options = 0x01;
    slot = -1;
    EXPECT_FALSE(block.IsLinkSelected(-1, &slot));
    EXPECT_EQ(slot, -1);
}

// The search starts after the given slot, so -1 begins at slot 0 and each result can be passed in
// again until -1 comes back. Slot 1 counts as assigned although its connection is 0.
TEST(OneBlockInfo, AssignedLinks)
{
    COneBlockInfo block;
    block.m_links = {0xFFFF, 0, 0xFFFF, 1};
    EXPECT_EQ(block.CountAssignedLinks(), 2);
    EXPECT_EQ(block.NextAssignedLink(-1, 4), 1);
    EXPECT_EQ(block.NextAssignedLink(1, 4), 3);
    EXPECT_EQ(block.NextAssignedLink(3, 4), -1);
    // Only slots below the project's number of connections count.
    EXPECT_EQ(block.NextAssignedLink(1, 3), -1);
    EXPECT_EQ(block.NextAssignedLink(-1, 0), -1);
}

// These types need interval choice 1. With true the call corrects the value but still returns
// false, because it reports the state it found; only the next call returns true. Type 7 accepts 0
// and is left alone.
TEST(OneBlockInfo, TestAndMarkType)
{
    for (int type : {4, 8, 10, 14}) {
        COneBlockInfo block = OfType(type);
        block.m_intervalChoice = 0;
        EXPECT_FALSE(block.TestAndMarkType(false)) << type;
        EXPECT_EQ(block.m_intervalChoice, 0);
        EXPECT_FALSE(block.TestAndMarkType(true)) << type;
        EXPECT_EQ(block.m_intervalChoice, 1);
        EXPECT_TRUE(block.TestAndMarkType(false)) << type;
    }
    COneBlockInfo block = OfType(7);
    block.m_intervalChoice = 0;
    EXPECT_TRUE(block.TestAndMarkType(true));
    EXPECT_EQ(block.m_intervalChoice, 0);
}

TEST(OneBlockInfo, UpdateTypeFlag)
{
    for (int type = 0; type <= 20; ++type) {
        COneBlockInfo block = OfType(type);
        // 5 is neither of the two possible results, so it shows that the value is written for each
        // type, including those that get 0.
        block.m_intervalChoice = 5;
        block.UpdateTypeFlag();
        const bool one = type == 4 || type == 6 || type == 8 || (type >= 10 && type <= 14) || type > 17;
        EXPECT_EQ(block.m_intervalChoice, one ? 1 : 0) << "type " << type;
    }
}

TEST(OneBlockInfo, DirectionClassesAndTexts)
{
    platform::StringTable texts;
    texts.Set(894, "class 0");
    texts.Set(895, "class 1");
    texts.Set(896, "class 2");
    SetResourceTable(&texts);
    // Type 16 reads as class 1 while its class is 0.
    const int classes[18] = {2, 2, 2, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 2, 1, 0, 2};
    const char* shown[18] = {"class 2", "class 2", "class 2", "class 1", "class 0", "class 1",
                             "class 0", "class 1", "class 0", "class 1", "class 0", "class 1",
                             "class 0", "class 0", "class 2", "class 1", "class 1", "class 2"};
    for (int type = 0; type < 18; ++type) {
        EXPECT_EQ(OfType(type).GetDirectionClass(), classes[type]) << "type " << type;
        EXPECT_EQ(OfType(type).GetDirectionText(), shown[type]) << "type " << type;
    }
    // Type 18 lies past the table: it has no text, yet its class is 1.
    EXPECT_EQ(OfType(18).GetDirectionText(), "");
    EXPECT_EQ(OfType(18).GetDirectionClass(), 1);
    // The table is local to this test, so the global pointer must be cleared before it goes out of
    // scope. The checks above use EXPECT, which lets the test reach this line even after a
    // failure.
    SetResourceTable(nullptr);
}

// The kinds are not exclusive: type 15 is both a system and a user block, while 14, 16 and 17 are
// system blocks only.
TEST(OneBlockInfo, BlockKinds)
{
    for (int type = 0; type <= 18; ++type) {
        const COneBlockInfo block = OfType(type);
        EXPECT_EQ(block.IsGeneralBlock(), type <= 2) << type;
        EXPECT_EQ(block.IsSystemBlock(), type >= 14 && type <= 17) << type;
        const bool user = !(type <= 2 || type == 14 || type == 16 || type == 17);
        EXPECT_EQ(block.IsUserBlockType(), user) << type;
    }
}

TEST(OneBlockInfo, RoundTripWritesTheReservedWordAsZero)
{
    COneBlockInfo loaded = Load<COneBlockInfo>(kBlock167);
    Bytes expected = kBlock167;
    // The reserved word follows the tag names (8 bytes) and the name (4 bytes).
    expected[12] = 0x00;
    EXPECT_EQ(Store(loaded), expected);
    const COneBlockInfo again = Load<COneBlockInfo>(expected);
    EXPECT_EQ(again.m_tagNames, loaded.m_tagNames);
    EXPECT_EQ(again.m_links, loaded.m_links);
    EXPECT_EQ(again.m_startAddresses, loaded.m_startAddresses);
}
