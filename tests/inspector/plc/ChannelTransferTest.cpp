/*
 * Checks how message data moves between the tag image or the system blocks and the two kinds of
 * channel buffer, the request records and the board areas. Each test builds a small project in
 * memory, loads it and fetches a message, then fills one side, copies and compares the bytes or
 * values on the other. BuildRequest and BuildBoardRequest write the heads, the CopyTagsTo
 * functions the outgoing data, and CopyRequestToTags and CopyChannelToTags take data back. The
 * buffers and blocks are globals indexed by channel. Many tests put a pattern or a marker value
 * just past a limit, so that a copy running too far shows up.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "PlcMessageFixture.h"
#include "inspector/plc/ChannelTransfer.h"
#include "support/CaseNames.h"

namespace {

using test::Message;
using test::MessageAddress;
using test::MessageProjectFile;
using test::On;

// Copies the head out, so that a mismatch prints the whole byte list.
std::vector<uint8_t> RequestHead(int channel)
{
    const uint8_t* bytes = g_requestRecords[channel].bytes;
    return {bytes, bytes + kRequestHeaderSize};
}

// The count is not checked here; callers keep it within the record's data.
std::vector<uint8_t> RequestData(int channel, size_t count)
{
    const uint8_t* data = g_requestRecords[channel].Data();
    return {data, data + count};
}

std::vector<uint8_t> BoardData(int channel, size_t count)
{
    const uint8_t* data = g_boardAreas[channel].TextPart();
    return {data, data + count};
}

// Plays the far end of a transfer: PutData places the bytes a read would bring, and SetDelivered
// sets how many of them count as received. CopyRequestToTags must be given both, since it goes by
// the count in the record and not by what lies in the buffer.
class ChannelTransfer : public test::PlcMessageTest {
protected:
    // Loads the file and gives message 0 of the type.
    CPlcMessage LoadMessage(const MessageProjectFile& project, uint8_t type, uint16_t n = 0)
    {
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. After a failure the test goes on with whatever message it has.
        EXPECT_TRUE(LoadWithTags(project.Build()));
        CPlcMessage message;
        EXPECT_TRUE(manager.GetMessage(type, n, message));
        return message;
    }
    void SetDelivered(int channel, uint8_t count) { g_requestRecords[channel].bytes[kRequestCount] = count; }
    void PutData(int channel, std::vector<uint8_t> bytes)
    {
        std::memcpy(g_requestRecords[channel].Data(), bytes.data(), bytes.size());
    }
};

TEST_F(ChannelTransfer, TheRequestHeadTakesEveryAddressFieldAndOnlyTheLowByteOfTheCount)
{
    MessageAddress address;
    address.channel = 1;
    address.station = 'M';
    // All ten bytes differ, so the expected head shows where each one lands.
    address.words = {0x0102, 0x0304, 0x0506, 0x0708, 0x090A};
    // 300 is 0x012C; the head keeps 0x2C and the high byte is dropped.
    address.byteCount = 300;
    address.dataKind = 16;
    MessageProjectFile project;
    project.Channels(2).Add(9, Message({address}, 0, 7, {0})).Tags(7, 1);
    const CPlcMessage message = LoadMessage(project, 9);
    // Set beforehand and expected back, as building a request leaves byte 0 alone.
    g_requestRecords[1].bytes[0] = 0xAA;
    ASSERT_TRUE(BuildRequest(1, message));
    // After the station come the low bytes of the second and first words, 0x04 and 0x02, then the
    // third and fourth words in full, low byte first. The fourth word is given, so it is the start
    // address and not the fifth.
    EXPECT_EQ(RequestHead(1), (std::vector<uint8_t>{0xAA, 0x2C, 0x3A, 'M', 0x04, 0x02, 0x06, 0x05, 0x08, 0x07}));
}

TEST_F(ChannelTransfer, WithoutWordFourTheStartAddressIsWordFive)
{
    MessageAddress address;
    address.channel = 0;
    // Goes into the last two head bytes in full, low byte first: 300 gives 0x2C, 0x01. The words
    // left at their defaults appear as zeros.
    address.words[4] = 300;
    address.byteCount = 2;
    address.dataKind = 8;
    MessageProjectFile project;
    project.Add(7, Message({address}, 0, 5, {0})).Tags(5, 1);
    ASSERT_TRUE(BuildRequest(0, LoadMessage(project, 7)));
    EXPECT_EQ(RequestHead(0), (std::vector<uint8_t>{0, 2, 1, 0, 0, 0, 0, 0, 0x2C, 0x01}));
}

TEST_F(ChannelTransfer, AMessageWithoutAnAddressOnTheChannelLeavesTheRecordUntouched)
{
    MessageProjectFile project;
    project.Channels(2).Add(9, Message({On(0, 10, 2, 16)}, 0, 7, {0})).Tags(7, 1);
    const CPlcMessage message = LoadMessage(project, 9);
    // The pattern makes a write to the head visible even if the call returns false.
    std::memset(g_requestRecords[1].bytes, 0x55, kRequestRecordSize);
    std::memset(g_boardAreas[1].bytes, 0x55, kBoardAreaBytes);
    EXPECT_FALSE(BuildRequest(1, message));
    EXPECT_FALSE(BuildBoardRequest(1, message));
    // The project has two channels, so this number has no address either and is refused in the
    // same way.
    EXPECT_FALSE(BuildRequest(4, message));
    EXPECT_EQ(RequestHead(1), std::vector<uint8_t>(kRequestHeaderSize, 0x55));
    // Byte 1 is where the board head takes the station, so it would be the first to change.
    EXPECT_EQ(g_boardAreas[1].bytes[1], 0x55);
}

// One data kind and the width code expected for it. The code is not a byte count: double words
// have code 3, and bits and half bytes share code 1 with bytes.
struct WidthCase {
    std::string name;
    uint8_t dataKind;
    uint8_t width;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WidthCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const WidthCase& c, std::ostream* out)
{
    *out << c.name;
}

// The parameter interface is mixed in because the base fixture is a plain one, not a
// TestWithParam.
class ChannelTransferWidth : public ChannelTransfer, public testing::WithParamInterface<WidthCase> {};

TEST_P(ChannelTransferWidth, FollowsTheDataKind)
{
    MessageProjectFile project;
    project.Add(9, Message({On(0, 10, 2, GetParam().dataKind)}, 0, 7, {0})).Tags(7, 1);
    ASSERT_TRUE(BuildRequest(0, LoadMessage(project, 9)));
    EXPECT_EQ(g_requestRecords[0].bytes[kRequestWidth], GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ChannelTransferWidth,
                         testing::Values(WidthCase{"Bits", 1, 1}, WidthCase{"HalfBytes", 4, 1}, WidthCase{"Bytes", 8, 1},
                                         WidthCase{"Words", 16, 2}, WidthCase{"DoubleWords", 32, 3}),
                         test::CaseName);

TEST_F(ChannelTransfer, AWordMessageOfSixBytesMovesThreeTagsLowByteFirst)
{
    MessageProjectFile project;
    // Four elements but only six bytes: at two bytes a word, the byte count covers three.
    project.Add(9, Message({On(0, 10, 6, 16)}, 0, 7, {0, 1, 2, 3})).Tags(7, 4);
    const CPlcMessage message = LoadMessage(project, 9);
    for (uint16_t tag = 0; tag < 4; ++tag)
        tagImage.SetValue(7, tag, 0x1234 + tag);
    // Starts as true to prove that the call itself clears it.
    bool appended = true;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_FALSE(appended);
    // The fourth value, 0x1237, stays out and its place is zero.
    EXPECT_EQ(RequestData(0, 8), (std::vector<uint8_t>{0x34, 0x12, 0x35, 0x12, 0x36, 0x12, 0, 0}));

    // Holds a fourth word on purpose; it must not reach the tag.
    PutData(0, {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00});
    SetDelivered(0, 6);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    EXPECT_EQ(tagImage.GetValue(7, 0), 1u);
    EXPECT_EQ(tagImage.GetValue(7, 1), 2u);
    EXPECT_EQ(tagImage.GetValue(7, 2), 3u);
    EXPECT_EQ(tagImage.GetValue(7, 3), 0x1237u) << "the fourth tag is beyond the byte count";
}

TEST_F(ChannelTransfer, DoubleWordsAndBytesTravelInTheRequestRecordsNaturalOrder)
{
    MessageProjectFile project;
    // Two messages of different types share channel 0, so the second copy reuses the record of the
    // first.
    project.Add(11, Message({On(0, 10, 8, 32)}, 0, 9, {0, 1})).Add(7, Message({On(0, 20, 2, 8)}, 0, 5, {0, 1}));
    project.Tags(9, 2).Tags(5, 2);
    EXPECT_TRUE(LoadWithTags(project.Build()));
    CPlcMessage dwords;
    CPlcMessage bytes;
    ASSERT_TRUE(manager.GetMessage(11, 0, dwords));
    ASSERT_TRUE(manager.GetMessage(7, 0, bytes));
    tagImage.SetValue(9, 0, 0x12345678);
    tagImage.SetValue(9, 1, 0xCAFEBABE);
    bool appended = false;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, dwords));
    EXPECT_EQ(RequestData(0, 8), (std::vector<uint8_t>{0x78, 0x56, 0x34, 0x12, 0xBE, 0xBA, 0xFE, 0xCA}));
    // The third byte lies beyond the two delivered.
    PutData(0, {0xAB, 0xCD, 0xEF});
    SetDelivered(0, 2);
    ASSERT_TRUE(CopyRequestToTags(0, bytes));
    EXPECT_EQ(tagImage.GetValue(5, 0), 0xABu);
    EXPECT_EQ(tagImage.GetValue(5, 1), 0xCDu);
}

TEST_F(ChannelTransfer, TenBitsFillTwoBytesAndTheirChangeFlagsStartInTheThird)
{
    MessageProjectFile project;
    project.Add(5, Message({On(0, 10, 2, 1)}, 0, 2, test::FirstTags(10))).Tags(2, 10);
    const CPlcMessage message = LoadMessage(project, 5);
    // Bits 0 and 3 make 0x09 in the first byte, bits 8 and 9 make 0x03 in the second.
    for (uint16_t r : {0, 3, 8, 9})
        tagImage.SetValue(2, r, 1);
    // Flags 1 and 9 each become bit 1 of their byte, so both flag bytes read 0x02. Ten bits round
    // up to two data bytes, which puts the flags at offset 2.
    for (uint16_t r : {1, 9})
        tagImage.SetChangeFlag(2, r, 1);

    bool appended = true;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_FALSE(appended) << "the channel does not append change flags";
    EXPECT_EQ(RequestData(0, 4), (std::vector<uint8_t>{0x09, 0x03, 0x00, 0x00}));

    // The copy before this one did not append the flags and so did not use them up; this one still
    // finds both.
    StartChannel(0, kChannelActive | kChannelAppendsChangeFlags);
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_TRUE(appended);
    EXPECT_EQ(RequestData(0, 4), (std::vector<uint8_t>{0x09, 0x03, 0x02, 0x02}));
    // The flags are taken while the write is built: a write that fails and is queued again
    // goes without them.
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_EQ(RequestData(0, 4), (std::vector<uint8_t>{0x09, 0x03, 0x00, 0x00}));
}

TEST_F(ChannelTransfer, ABitReadTakesOnlyTheBitsOfTheDeliveredBytes)
{
    MessageProjectFile project;
    project.Add(5, Message({On(0, 10, 2, 1)}, 0, 2, test::FirstTags(12))).Tags(2, 12);
    const CPlcMessage message = LoadMessage(project, 5);
    // Both bytes are full, but only one is reported as delivered: bits 0 to 7 are set, and 8 to 11
    // keep their zero although the message covers them.
    PutData(0, {0xFF, 0xFF});
    SetDelivered(0, 1);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    for (uint16_t r = 0; r < 12; ++r)
        EXPECT_EQ(tagImage.GetValue(2, r), r < 8 ? 1u : 0u) << r;
}

TEST_F(ChannelTransfer, ReadsTakeOnlyTheBytesTheTransferDelivered)
{
    MessageProjectFile project;
    project.Add(9, Message({On(0, 10, 200, 16)}, 0, 7, test::FirstTags(100))).Tags(7, 100);
    const CPlcMessage message = LoadMessage(project, 9);
    // Fills the whole data area, so reading past the delivered bytes would leave 0x1111 in tag 64
    // instead of zero.
    std::memset(g_requestRecords[0].Data(), 0x11, kRequestDataSize);
    SetDelivered(0, kRequestMaxCount);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    // 128 bytes are 64 words, so tag 63 is the last one reached, although the message asks for 200
    // bytes.
    EXPECT_EQ(tagImage.GetValue(7, 63), 0x1111u);
    EXPECT_EQ(tagImage.GetValue(7, 64), 0u) << "bytes 128 on were never received";
    EXPECT_EQ(tagImage.GetValue(7, 99), 0u);
}

TEST_F(ChannelTransfer, TagsStopAtTheElementCountWhateverTheByteCount)
{
    MessageProjectFile project;
    // Twelve bytes would hold six words, but the message lists two elements. The tag group has
    // six, so an overrun would hit real tags.
    project.Add(9, Message({On(0, 10, 12, 16)}, 0, 7, {0, 1})).Tags(7, 6);
    const CPlcMessage message = LoadMessage(project, 9);
    for (uint16_t tag = 0; tag < 6; ++tag)
        tagImage.SetValue(7, tag, 0x0101u * (tag + 1));
    bool appended = false;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    // Only the first four bytes carry data; the third tag's 0x0303 does not appear.
    EXPECT_EQ(RequestData(0, 6), (std::vector<uint8_t>{0x01, 0x01, 0x02, 0x02, 0, 0}));
    std::memset(g_requestRecords[0].Data(), 0x22, 12);
    SetDelivered(0, 12);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    EXPECT_EQ(tagImage.GetValue(7, 1), 0x2222u);
    // All twelve bytes were delivered, and still the tag keeps its old value.
    EXPECT_EQ(tagImage.GetValue(7, 2), 0x0303u) << "not an element of the message";
}

TEST_F(ChannelTransfer, HalfByteMessagesMoveNoData)
{
    MessageProjectFile project;
    project.Add(7, Message({On(0, 10, 2, 4)}, 0, 5, {0, 1})).Tags(5, 2);
    const CPlcMessage message = LoadMessage(project, 7);
    tagImage.SetValue(5, 0, 7);
    bool appended = false;
    // The pattern shows that the write clears the data area even though it has no values to put
    // there.
    std::memset(g_requestRecords[0].Data(), 0x33, 4);
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_EQ(RequestData(0, 4), std::vector<uint8_t>(4, 0));
    // Filled again, as the write has just cleared it; the read must then ignore these bytes and
    // still report success.
    std::memset(g_requestRecords[0].Data(), 0x33, 4);
    SetDelivered(0, 2);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    EXPECT_EQ(tagImage.GetValue(5, 0), 7u);
    EXPECT_EQ(tagImage.GetValue(5, 1), 0u);
}

TEST_F(ChannelTransfer, SystemBlocksMoveAtMostTheirEightWords)
{
    MessageProjectFile project;
    // 200 bytes would be a hundred words, far more than the eight of a block.
    project.Channels(2).Add(15, Message({On(0, 10, 200, 16), On(1, 10, 200, 16)}, 0, 100));
    const CPlcMessage message = LoadMessage(project, 15);
    // A marker in the neighbouring block, which a copy longer than sixteen bytes would run into.
    g_controlBlocks[1].words[0] = 0x7777;
    std::memset(g_requestRecords[0].Data(), 0x44, kRequestDataSize);
    SetDelivered(0, 128);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    for (uint16_t word : g_controlBlocks[0].words)
        EXPECT_EQ(word, 0x4444);
    EXPECT_EQ(g_controlBlocks[1].words[0], 0x7777) << "the next channel's block";

    // The last word of the block lands at offset 14, low byte first. The zero at offset 16 shows
    // that the 0x44 pattern behind it was cleared.
    g_controlBlocks[0].words[7] = 0x1234;
    bool appended = false;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_EQ(RequestData(0, 18)[14], 0x34);
    EXPECT_EQ(RequestData(0, 18)[15], 0x12);
    EXPECT_EQ(RequestData(0, 18)[16], 0x00);
}

TEST_F(ChannelTransfer, StateAndBridgeBlocksAreTheirOwnChannelsBlocks)
{
    MessageProjectFile project;
    // Both messages have an address on channel 1 only, so a copy that used block 0 would fail the
    // checks below.
    project.Channels(2).Add(16, Message({On(1, 10, 4, 16)}, 0, 101)).Add(18, Message({On(1, 20, 4, 16)}, 0, 105));
    EXPECT_TRUE(LoadWithTags(project.Build()));
    CPlcMessage state;
    CPlcMessage bridge;
    ASSERT_TRUE(manager.GetMessage(16, 0, state));
    ASSERT_TRUE(manager.GetMessage(18, 0, bridge));
    g_stateBlocks[1].words[0] = 0x0102;
    g_stateBlocks[1].words[1] = 0x0304;
    bool appended = false;
    ASSERT_TRUE(CopyTagsToRequest(1, appended, state));
    // Four bytes carry two words, low byte first, and zeros follow.
    EXPECT_EQ(RequestData(1, 6), (std::vector<uint8_t>{0x02, 0x01, 0x04, 0x03, 0, 0}));
    PutData(1, {0xAA, 0xBB, 0xCC, 0xDD});
    SetDelivered(1, 4);
    ASSERT_TRUE(CopyRequestToTags(1, bridge));
    // The first byte received becomes the low one: 0xAA, 0xBB gives 0xBBAA.
    EXPECT_EQ(g_bridgeBlocks[1].words[0], 0xBBAA);
    EXPECT_EQ(g_bridgeBlocks[1].words[1], 0xDDCC);
}

TEST_F(ChannelTransfer, AClockOfFourBytesMovesTheTimeOnly)
{
    MessageProjectFile project;
    project.Add(17, Message({On(0, 10, 4, 8)}, 0, 103)).Add(17, Message({On(0, 20, 8, 8)}, 0, 103));
    EXPECT_TRUE(LoadWithTags(project.Build()));
    CPlcMessage shortClock;
    CPlcMessage fullClock;
    ASSERT_TRUE(manager.GetMessage(17, 0, shortClock));
    ASSERT_TRUE(manager.GetMessage(17, 1, fullClock));
    // In the order seconds, minutes, hours, day, month, year.
    g_clockRecord = {5, 6, 7, 8, 9, 2026};
    bool appended = false;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, shortClock));
    EXPECT_EQ(RequestData(0, 8), (std::vector<uint8_t>{5, 6, 7, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(CopyTagsToRequest(0, appended, fullClock));
    // The fourth byte is a filler of zero, so the day starts at offset 4. The year takes two
    // bytes, low first: 2026 is 0x07EA.
    EXPECT_EQ(RequestData(0, 8), (std::vector<uint8_t>{5, 6, 7, 0, 8, 9, 0xEA, 0x07}));

    // The 99 stands at the filler's place and must not turn up in a field.
    PutData(0, {10, 20, 13, 99, 1, 2, 0xE9, 0x07});
    SetDelivered(0, 4);
    ASSERT_TRUE(CopyRequestToTags(0, shortClock));
    EXPECT_EQ(g_clockRecord.seconds, 10);
    EXPECT_EQ(g_clockRecord.minutes, 20);
    EXPECT_EQ(g_clockRecord.hours, 13);
    EXPECT_EQ(g_clockRecord.day, 8);
    EXPECT_EQ(g_clockRecord.month, 9);
    EXPECT_EQ(g_clockRecord.year, 2026);
    // The same data is read again; only the delivered count and the message differ, and now the
    // date follows, with 0x07E9 as 2025.
    SetDelivered(0, 8);
    ASSERT_TRUE(CopyRequestToTags(0, fullClock));
    EXPECT_EQ(g_clockRecord.day, 1) << "data 3 is not read";
    EXPECT_EQ(g_clockRecord.month, 2);
    EXPECT_EQ(g_clockRecord.year, 2025);
}

TEST_F(ChannelTransfer, APlcTextReadOfTheStoredBytesNotesNoChange)
{
    MessageProjectFile project;
    project.Add(14, Message({On(0, 10, 6, 8)}, 0, 102, {0}));
    const CPlcMessage message = LoadMessage(project, 14);
    // Besides proving that the variable exists, this call selects it: CurrentText refers to the
    // variable looked up last.
    ASSERT_NE(tagImage.GetTagDef(CTagImage::kTextVariable, 0), nullptr);
    // Six bytes are the five letters and the closing zero, the full length of the message.
    std::memcpy(tagImage.CurrentText(), "PRESS", 6);
    PutData(0, {'P', 'R', 'E', 'S', 'S', 0});
    SetDelivered(0, 6);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    // The bytes received equal those stored, so no change is noted; otherwise each cyclic read
    // would report one.
    EXPECT_EQ(tagImage.ChangeCount(), 0);
    PutData(0, {'P', 'R', 'I', 'N', 'T', 0});
    ASSERT_TRUE(CopyRequestToTags(0, message));
    EXPECT_EQ(tagImage.ChangeCount(), 1);
    EXPECT_TRUE(tagImage.IsInChangeList(CTagImage::kTextVariable, 0));
    // Called to select the variable again before its text is read.
    tagImage.GetTagDef(CTagImage::kTextVariable, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(tagImage.CurrentText()), "PRINT");
}

TEST_F(ChannelTransfer, APlcTextMovesAtMostItsHundredAndTwentyEightBytes)
{
    MessageProjectFile project;
    // The second message names text variable 1, which serves as the guard behind variable 0.
    project.Add(14, Message({On(0, 10, 250, 8)}, 0, 102, {0})).Add(14, Message({On(0, 20, 8, 8)}, 0, 102, {1}));
    const CPlcMessage message = LoadMessage(project, 14);
    ASSERT_NE(tagImage.GetTagDef(CTagImage::kTextVariable, 1), nullptr);
    std::memcpy(tagImage.CurrentText(), "NEXT", 5);
    std::memset(g_requestRecords[0].Data(), 'x', kRequestDataSize);
    // More than a text variable takes, so the limit has to come from the copy and not from the
    // delivered count.
    SetDelivered(0, 250);
    ASSERT_TRUE(CopyRequestToTags(0, message));
    tagImage.GetTagDef(CTagImage::kTextVariable, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(tagImage.CurrentText()), "NEXT") << "the next text variable";
    bool appended = false;
    ASSERT_TRUE(CopyTagsToRequest(0, appended, message));
    EXPECT_EQ(g_requestRecords[0].Data()[127], 'x');
    // Offset 127 is the last character sent; what follows is cleared, although the record was full
    // of the letter before.
    EXPECT_EQ(g_requestRecords[0].Data()[128], 0);
}

TEST_F(ChannelTransfer, APlcTextWithoutItsTextVariableFails)
{
    MessageProjectFile project;
    // Names text variable 5, which the project does not provide. Both directions must then report
    // failure, unlike half-byte messages, which succeed without moving data.
    project.Add(14, Message({On(0, 10, 8, 8)}, 0, 102, {5}));
    const CPlcMessage message = LoadMessage(project, 14);
    bool appended = false;
    EXPECT_FALSE(CopyTagsToRequest(0, appended, message));
    EXPECT_FALSE(CopyRequestToTags(0, message));
}

TEST_F(ChannelTransfer, TheBoardAreaSwapsTheBytesOfEveryWord)
{
    MessageProjectFile project;
    project.Add(9, Message({On(0, 10, 4, 16)}, 0, 7, {0, 1})).Add(11, Message({On(0, 20, 4, 32)}, 0, 9, {0}));
    project.Add(7, Message({On(0, 30, 3, 8)}, 0, 5, {0, 1, 2})).Tags(7, 2).Tags(9, 1).Tags(5, 3);
    EXPECT_TRUE(LoadWithTags(project.Build()));
    CPlcMessage words;
    CPlcMessage dword;
    CPlcMessage bytes;
    ASSERT_TRUE(manager.GetMessage(9, 0, words));
    ASSERT_TRUE(manager.GetMessage(11, 0, dword));
    ASSERT_TRUE(manager.GetMessage(7, 0, bytes));
    tagImage.SetValue(7, 0, 0x1234);
    tagImage.SetValue(9, 0, 0xB3B2B1B0);
    tagImage.SetValue(5, 0, 0xA0);
    tagImage.SetValue(5, 1, 0xA1);
    tagImage.SetValue(5, 2, 0xA2);
    ASSERT_TRUE(CopyTagsToChannel(0, words));
    // 0x1234 would be 0x34, 0x12 in a request record; here each pair is turned round.
    EXPECT_EQ(BoardData(0, 4), (std::vector<uint8_t>{0x12, 0x34, 0, 0}));
    ASSERT_TRUE(CopyTagsToChannel(0, dword));
    // Only the bytes within each word change places, not the words: B0 B1 B2 B3 becomes B1 B0 B3
    // B2.
    EXPECT_EQ(BoardData(0, 4), (std::vector<uint8_t>{0xB1, 0xB0, 0xB3, 0xB2}));
    ASSERT_TRUE(CopyTagsToChannel(0, bytes));
    // The odd third byte is paired with a zero, and the swap moves it to offset 3. A board area
    // therefore needs an even number of bytes even for three tags.
    EXPECT_EQ(BoardData(0, 4), (std::vector<uint8_t>{0xA1, 0xA0, 0, 0xA2}));

    // The head is built for the same message before its data is taken back.
    ASSERT_TRUE(BuildBoardRequest(0, dword));
    std::memcpy(g_boardAreas[0].TextPart(), "\xC1\xC0\xC3\xC2", 4);
    ASSERT_TRUE(CopyChannelToTags(0, dword));
    // Swapping the pairs back gives C0 C1 C2 C3, which is read low byte first.
    EXPECT_EQ(tagImage.GetValue(9, 0), 0xC3C2C1C0u);
}

TEST_F(ChannelTransfer, ABoardWhoseEntryAsksForItSendsDoubleWordsMostSignificantByteFirst)
{
    MessageProjectFile project;
    project.Add(11, Message({On(0, 20, 4, 32)}, 0, 9, {0})).Tags(9, 1);
    // These three bytes of channel 0's entry are the only difference in set-up from the double
    // word in the test above, where the same value went out as B1 B0 B3 B2.
    project.EntryByte(0, 1, 1).EntryByte(0, 2, 3).EntryByte(0, 3, 6);
    const CPlcMessage dword = LoadMessage(project, 11);
    tagImage.SetValue(9, 0, 0xB3B2B1B0);
    ASSERT_TRUE(CopyTagsToChannel(0, dword));
    EXPECT_EQ(BoardData(0, 4), (std::vector<uint8_t>{0xB3, 0xB2, 0xB1, 0xB0}));
}

TEST_F(ChannelTransfer, TheBoardHeadTakesTheStationTheCardAndTheAddress)
{
    MessageAddress address;
    address.channel = 0;
    address.station = 'P';
    address.words[1] = 0x0005;
    address.words[3] = 0x0123;
    address.byteCount = 0x0110;
    address.dataKind = 8;
    MessageAddress withWord3 = address;
    // 0xFFFF marks a word as not given. The card then comes from the channel's entry byte, 0x99,
    // and the address from the fifth word, 0x77.
    withWord3.words = {0xFFFF, 0xFFFF, 0x0042, 0xFFFF, 0x0077};
    withWord3.channel = 1;
    MessageProjectFile project;
    project.Channels(2).EntryByte(1, 6, 0x99);
    project.Add(7, Message({address, withWord3}, 0, 5, {0})).Tags(5, 1);
    const CPlcMessage message = LoadMessage(project, 7);
    // Byte 0 is not part of what the call writes and must survive.
    g_boardAreas[0].bytes[0] = 0xEE;
    ASSERT_TRUE(BuildBoardRequest(0, message));
    // The second word gives the card, 0x05. The count 0x0110 keeps only its low byte, 0x10, and
    // the low byte of the address, 0x23, is written twice.
    EXPECT_EQ(std::vector<uint8_t>(g_boardAreas[0].bytes, g_boardAreas[0].bytes + 8),
              (std::vector<uint8_t>{0xEE, 'P', 0x05, 0, 0x10, 0x51, 0x23, 0x23}));
    ASSERT_TRUE(BuildBoardRequest(1, message));
    // Compared from byte 1 on, as byte 0 is not written. The third word's 0x42 follows the count
    // here.
    EXPECT_EQ(std::vector<uint8_t>(g_boardAreas[1].bytes + 1, g_boardAreas[1].bytes + 8),
              (std::vector<uint8_t>{'P', 0x99, 0, 0x10, 0x42, 0x77, 0x77}));
}

}  // namespace
