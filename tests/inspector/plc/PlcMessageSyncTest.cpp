/*
 * Checks how tags and PLC messages are synchronised and how an operator's value reaches the write
 * queue. The fixture loads tags and messages, starts both channels, connects the tag image and
 * then swaps its two transfer hooks for recorders. The tests drive the tag image and compare the
 * recorded calls in order, or ask the manager which writes are queued.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlcMessageFixture.h"
#include "inspector/plc/PlcMessageWiring.h"

namespace {

using test::Message;
using test::MessageProjectFile;
using test::On;

constexpr uint8_t kBitW = 4;

// The tag image connected to the messages, its transfers recorded instead of made.
class PlcMessageSync : public test::PlcMessageTest {
protected:
    // Bit tags 0 and 1 in BIT (W) message 0, read at start-up from channel 0 and written to
    // channel 1; bit tag 2 in message 1, written to channel 1.
    void LoadBits(uint16_t firstTagMessage = 0)
    {
        // Tag type 6 gets a tag but no message. firstTagMessage redirects bit tag 0, so a test can
        // make it name a message that does not exist.
        MessageProjectFile project;
        project.Channels(2).Tags(1, 3).Tags(6, 1);
        project.Add(kBitW, Message({On(0, 1, 1, 1, 1), On(1, 1, 1, 1, 0)}, -1, 1, {0, 1}));
        project.Add(kBitW, Message({On(1, 2, 1, 1, 0)}, -1, 1, {2}));
        project.TagMessage(1, 0, kBitW, firstTagMessage).TagMessage(1, 1, kBitW, 0).TagMessage(1, 2, kBitW, 1);
        ASSERT_TRUE(LoadWithTags(project.Build()));
        StartChannel(0);
        StartChannel(1);
        ConnectTagImageToPlcMessages(tagImage);
        // This is a copy, so it has to be set again below. Taking it after connecting keeps the
        // other hooks the connection made.
        CTagImage::SPlcHooks hooks = tagImage.PlcHooks();
        hooks.readMessage = [this](uint8_t type, uint16_t n) {
            calls.push_back("read " + std::to_string(type) + "/" + std::to_string(n));
            return n != failing;
        };
        hooks.writeMessage = [this](int channel, uint8_t type, uint16_t n) {
            calls.push_back("write " + std::to_string(channel) + ":" + std::to_string(type) + "/" + std::to_string(n));
            return n != failing;
        };
        tagImage.SetPlcHooks(hooks);
    }

    std::vector<std::string> calls;
    // The message number whose transfer reports failure. No message here has 0xFFFF, so by default
    // every transfer succeeds. A failing call is still recorded.
    uint16_t failing = 0xFFFF;
};

// Tags 0 and 1 share message 0, yet it is read once. Writes go to each channel below the count of
// 2, so message 1 is also sent to channel 0, which does not carry it.
TEST_F(PlcMessageSync, EachMessageIsReadWhereAChannelReadsItAtStartUpAndWrittenWhereOneWritesIt)
{
    LoadBits();
    EXPECT_TRUE(tagImage.SyncMessagesOfType(2, false, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"read 4/0", "write 0:4/0", "write 1:4/0", "write 0:4/1", "write 1:4/1"}));
}

// Each message number has one bit: 0x03 stands for messages 0 and 1. With a count of 1, channel
// 1's cleared start-up flags are not considered and no write mark remains.
TEST_F(PlcMessageSync, TheMarksFollowEachCarryingChannelsStartUpFlag)
{
    LoadBits();
    std::vector<uint8_t> readSet;
    std::vector<uint8_t> writeSet;
    EXPECT_EQ(tagImage.MarkMessagesOfType(2, 1, readSet, writeSet), kBitW);
    ASSERT_EQ(readSet.size(), CTagImage::kMessageSetSize);
    EXPECT_EQ(readSet[0], 0x01);
    EXPECT_EQ(writeSet[0], 0x03);
    std::vector<uint8_t> readOne;
    std::vector<uint8_t> writeOne;
    tagImage.MarkMessagesOfType(1, 1, readOne, writeOne);
    EXPECT_EQ(readOne[0], 0x01) << "channel 1 lies beyond the count";
    EXPECT_EQ(writeOne[0], 0x00);
}

TEST_F(PlcMessageSync, WritingAllWritesEveryNumberOnEveryChannel)
{
    LoadBits();
    EXPECT_TRUE(tagImage.SyncMessagesOfType(2, true, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"write 0:4/0", "write 1:4/0", "write 0:4/1", "write 1:4/1",
                                               "write 0:4/2", "write 1:4/2"}));
}

TEST_F(PlcMessageSync, TheFirstFailedTransferEndsTheSynchronisation)
{
    LoadBits();
    failing = 0;
    EXPECT_FALSE(tagImage.SyncMessagesOfType(2, false, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"read 4/0"}));
    calls.clear();
    failing = 1;
    EXPECT_FALSE(tagImage.SyncMessagesOfType(2, true, 1));
    EXPECT_EQ(calls, (std::vector<std::string>{"write 0:4/0", "write 1:4/0", "write 0:4/1"}));
}

// Tag 0 names message 7 and ends the scan before tags 1 and 2, whose messages exist. The result is
// still success.
TEST_F(PlcMessageSync, ATagNamingAMissingMessageEndsTheScan)
{
    LoadBits(7);
    EXPECT_TRUE(tagImage.SyncMessagesOfType(2, false, 1));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlcMessageSync, TypesWithoutTagsOrMessagesSynchroniseNothing)
{
    LoadBits();
    EXPECT_TRUE(tagImage.SyncMessagesOfType(2, false, 4));
    EXPECT_TRUE(tagImage.SyncMessagesOfType(2, true, 4));
    EXPECT_TRUE(tagImage.SyncMessagesOfType(2, false, 6)) << "a tag without a message";
    EXPECT_TRUE(calls.empty());
}

// Here the carrying channels matter, unlike in the synchronisation: message 1 is queued for
// channel 1 alone.
TEST_F(PlcMessageSync, AnOperatorsValueQueuesItsMessageOnEveryChannelThatCarriesIt)
{
    LoadBits();
    ASSERT_TRUE(tagImage.Hooks().queueWrite);
    tagImage.Hooks().queueWrite(kBitW, 0);
    EXPECT_TRUE(manager.IsWriteQueued(kBitW, 0, 0));
    EXPECT_TRUE(manager.IsWriteQueued(kBitW, 0, 1));
    tagImage.Hooks().queueWrite(kBitW, 1);
    EXPECT_FALSE(manager.IsWriteQueued(kBitW, 1, 0));
    EXPECT_TRUE(manager.IsWriteQueued(kBitW, 1, 1));
}

TEST_F(PlcMessageSync, ConnectingKeepsTheTagImagesOtherHooks)
{
    int beeps = 0;
    CTagImage::SHooks hooks;
    hooks.beep = [&beeps](int, int) { ++beeps; };
    // Set before connecting, so the test would notice a connection that replaced the whole hook
    // set.
    tagImage.SetHooks(hooks);
    ConnectTagImageToPlcMessages(tagImage);
    ASSERT_TRUE(tagImage.Hooks().beep);
    tagImage.Hooks().beep(500, 100);
    EXPECT_EQ(beeps, 1);
}

}  // namespace
