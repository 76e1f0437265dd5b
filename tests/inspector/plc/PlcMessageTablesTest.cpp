/*
 * Checks the manager's two slot tables, one for cyclic reads and one for queued writes, each
 * holding at most 32 entries. The fixture loads numbered messages and starts the channels; tests
 * then register, queue, select and remove entries and inspect the slots directly. Selecting picks
 * the next due slot of a channel, and the slot getters then describe that choice, so they are
 * called after a successful selection. Reads become due through a countdown that the tests advance
 * by hand, while writes stay in their slot until they are finished or removed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PlcMessageFixture.h"
#include "support/CaseNames.h"

namespace {

using test::Message;
using test::MessageProjectFile;
using test::On;

constexpr uint8_t kWordRw = 9;
constexpr uint8_t kWordW = 8;

class PlcMessageTables : public test::PlcMessageTest {
protected:
    // WORD (RW) messages 0..count-1 with the cycle word, on channel 0 (and 1 when asked),
    // CONTROL 0 and STATE 0 on every channel of the project.
    void LoadWords(int count, int16_t cycle, uint8_t channels = 2, bool secondChannel = false)
    {
        // Each number exists twice, as WORD (RW) with the given cycle for the read tests and as
        // WORD (W) for the write tests.
        MessageProjectFile project;
        project.Channels(channels);
        for (int n = 0; n < count; ++n) {
            std::vector<test::MessageAddress> addresses = {On(0, static_cast<uint16_t>(n), 2, 16)};
            if (secondChannel)
                addresses.push_back(On(1, static_cast<uint16_t>(n), 2, 16));
            project.Add(kWordRw, Message(addresses, cycle, 7, {0}));
            project.Add(kWordW, Message(addresses, -1, 6, {0}));
        }
        std::vector<test::MessageAddress> everywhere;
        for (uint8_t c = 0; c < channels; ++c)
            everywhere.push_back(On(c, 100, 12, 16));
        project.Add(15, Message(everywhere, 0, 100)).Add(16, Message(everywhere, -1, 101));
        // A failing ASSERT_TRUE returns from this helper and not from the test that called it.
        ASSERT_TRUE(Load(project.Build()));
        // Starting matters for the write queue: a channel that was not started gets no entry.
        for (uint8_t c = 0; c < channels; ++c)
            StartChannel(c);
    }
    int UsedReadSlots() const
    {
        // Type 0 marks a free slot, and each comparison adds 0 or 1. Free slots can lie between
        // used ones, so the whole table is counted.
        int used = 0;
        for (const auto& slot : manager.ReadSlots())
            used += slot.type != 0;
        return used;
    }
    int UsedWriteSlots() const
    {
        int used = 0;
        for (const auto& slot : manager.WriteSlots())
            used += slot.type != 0;
        return used;
    }
    // The messages the channel is offered over this many asks, one tick of 100 ms apart.
    std::vector<std::string> Offers(int channel, int asks)
    {
        std::vector<std::string> offers;
        for (int ask = 0; ask < asks; ++ask) {
            // Asking comes before the tick, so ask 0 sees the countdown as registration left it.
            // An entry such as "30:9/0" means that ask 30 offered message 0 of type 9.
            if (manager.SelectNextRead(channel))
                offers.push_back(std::to_string(ask) + ":" + std::to_string(manager.GetReadSlotType(channel)) + "/" +
                                 std::to_string(manager.GetReadSlotNumber(channel)));
            manager.TickReadTimers();
        }
        return offers;
    }
};

// An uncounted registration leaves the use count at 0, and repeating it finds the slot already
// there.
TEST_F(PlcMessageTables, RegisteringTwiceUncountedTakesOneSlot)
{
    LoadWords(1, 0);
    manager.AddCyclicRead(kWordRw, 0, false);
    manager.AddCyclicRead(kWordRw, 0, false);
    EXPECT_EQ(UsedReadSlots(), 1);
    EXPECT_EQ(manager.ReadSlots()[0].useCount, 0);
}

// A counted removal takes one use away, from 2 to 1, and keeps the slot. An uncounted removal
// frees the slot even though a use is still counted.
TEST_F(PlcMessageTables, CountedRegistrationsCountAndOneRemovalLeavesTheRead)
{
    LoadWords(1, 0);
    manager.AddCyclicRead(kWordRw, 0, true);
    manager.AddCyclicRead(kWordRw, 0, true);
    EXPECT_EQ(manager.ReadSlots()[0].useCount, 2);
    manager.RemoveCyclicRead(kWordRw, 0, true);
    EXPECT_EQ(UsedReadSlots(), 1);
    EXPECT_EQ(manager.ReadSlots()[0].useCount, 1);
    manager.RemoveCyclicRead(kWordRw, 0, false);
    EXPECT_EQ(UsedReadSlots(), 0);
    // Type 0 is also the mark of a free slot, so this call must cope with a table that has no used
    // slot left.
    manager.RemoveCyclicRead(0, 0, false);
}

// When a registered read is offered: the cycle word in seconds, the asks of the channel
// one 100 ms event apart.
struct CycleCase {
    std::string name;
    // In seconds: 0 means at every ask and -1 means never.
    int16_t cycle;
    int asks;
    std::vector<std::string> offers;
};

void PrintTo(const CycleCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessageCycle : public PlcMessageTables, public testing::WithParamInterface<CycleCase> {};

TEST_P(PlcMessageCycle, OffersTheReadWhenItsCountdownRunsOut)
{
    LoadWords(1, GetParam().cycle);
    manager.AddCyclicRead(kWordRw, 0, false);
    EXPECT_EQ(Offers(0, GetParam().asks), GetParam().offers);
}

// Three seconds are 30 ticks of 100 ms. The read is due at once, then again after 30 and 60 ticks,
// and 65 asks are enough to see all three.
INSTANTIATE_TEST_SUITE_P(Cycles, PlcMessageCycle,
                         testing::Values(CycleCase{"EveryThreeSeconds", 3, 65, {"0:9/0", "30:9/0", "60:9/0"}},
                                         CycleCase{"AtEveryChance", 0, 3, {"0:9/0", "1:9/0", "2:9/0"}},
                                         CycleCase{"Never", -1, 3, {}}),
                         test::CaseName);

// 7000 s would be 70000 ticks, more than the 65535 a 16-bit countdown can hold, so the reload
// value stops at 0xFFFF, about 6553 s.
TEST_F(PlcMessageTables, ALongCycleIsReadAtTheLongestTheCountdownHolds)
{
    LoadWords(1, 7000);
    manager.AddCyclicRead(kWordRw, 0, false);
    EXPECT_EQ(manager.ReadSlots()[0].reload, 0xFFFF);
}

// The messages lie on channel 0 alone, so each takes one slot and number 32 is the first without
// room. The refusal is reported once and the 32 registered reads stay.
TEST_F(PlcMessageTables, TheThirtyThirdReadIsRefusedWithItsSystemMessage)
{
    LoadWords(33, 0);
    for (uint16_t n = 0; n < 33; ++n)
        manager.AddCyclicRead(kWordRw, n, false);
    EXPECT_EQ(UsedReadSlots(), 32);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "<20> To many read message in in-buffer (limit 32) !");
}

// An offline channel is turned away at registration and at queueing, so no slot is taken. Once it
// is online again, registering works as before.
TEST_F(PlcMessageTables, AnOfflineChannelGetsNoReadsAndNoWrites)
{
    LoadWords(1, 0);
    manager.SetChannelOnline(0, false);
    EXPECT_TRUE(manager.IsChannelOffline(0));
    manager.AddCyclicRead(kWordRw, 0, false);
    manager.QueueWrite(2, kWordW, 0);
    EXPECT_EQ(UsedReadSlots(), 0);
    EXPECT_EQ(UsedWriteSlots(), 0);
    manager.SetChannelOnline(0, true);
    EXPECT_FALSE(manager.IsChannelOffline(0));
    manager.AddCyclicRead(kWordRw, 0, false);
    EXPECT_EQ(UsedReadSlots(), 1);
}

// CONTROL 0 takes three slots, one for each channel. The WORD (RW) message is carried by channels
// 0 and 1 but takes a single slot on channel 0, which makes four.
TEST_F(PlcMessageTables, ControlGetsASlotOnEveryChannelOtherMessagesOnTheFirstOnly)
{
    LoadWords(1, 0, 3, true);
    manager.AddCyclicRead(15, 0, false);
    manager.AddCyclicRead(kWordRw, 0, false);
    ASSERT_EQ(UsedReadSlots(), 4);
    EXPECT_EQ(manager.ReadSlots()[0].channel, 0);
    EXPECT_EQ(manager.ReadSlots()[1].channel, 1);
    EXPECT_EQ(manager.ReadSlots()[2].channel, 2);
    EXPECT_EQ(manager.ReadSlots()[3].type, kWordRw);
    EXPECT_EQ(manager.ReadSlots()[3].channel, 0);
    manager.AddCyclicRead(15, 0, false);
    EXPECT_EQ(UsedReadSlots(), 4) << "one slot per channel, registered once";
    // Channel 1 may be offered its CONTROL read, so the test rules out just the WORD (RW) one. The
    // type is looked at only after a successful selection.
    EXPECT_FALSE(manager.SelectNextRead(1) && manager.GetReadSlotType(1) == kWordRw);
}

// The search starts behind the slot served last, and that position begins at slot 0. Slot 1 is
// therefore offered first, then 2, then 0 after the wrap. Channel 4 is out of range and gets no
// offer.
TEST_F(PlcMessageTables, TheRoundRobinServesEveryDueReadOfTheChannelInTurn)
{
    LoadWords(3, 0, 2, true);
    manager.AddCyclicRead(kWordRw, 0, false);
    manager.AddCyclicRead(kWordRw, 1, false);
    manager.AddCyclicRead(kWordRw, 2, false);
    EXPECT_EQ(Offers(0, 4), (std::vector<std::string>{"0:9/1", "1:9/2", "2:9/0", "3:9/1"}));
    EXPECT_FALSE(manager.SelectNextRead(1)) << "the reads lie on channel 0 only";
    EXPECT_FALSE(manager.SelectNextRead(4));
}

// CONTROL 0 holds a slot for each of three channels, and one removal frees just the first. The
// others do not move up, so slot 0 stays as a gap.
TEST_F(PlcMessageTables, RemovalFreesTheFirstSlotOfTheMessageWhateverItsChannel)
{
    LoadWords(1, 0, 3);
    manager.AddCyclicRead(15, 0, false);
    manager.RemoveCyclicRead(15, 0, false);
    ASSERT_EQ(UsedReadSlots(), 2);
    EXPECT_EQ(manager.ReadSlots()[0].type, 0);
    EXPECT_EQ(manager.ReadSlots()[1].channel, 1);
}

// Of the four reads the counted message 2 alone survives, with its use count unchanged. CONTROL 0
// takes slots 0 and 1 for the two channels. The surviving read is then in slot 2, which is also
// where it was registered.
TEST_F(PlcMessageTables, CompactingDropsTheMasksReadsAndKeepsTheCountedOnesInFront)
{
    LoadWords(4, 0);
    manager.AddCyclicRead(kWordRw, 0, false);
    manager.AddCyclicRead(kWordRw, 1, false);
    manager.AddCyclicRead(kWordRw, 2, true);
    manager.AddCyclicRead(kWordRw, 3, false);
    manager.CompactReadSlots();
    const auto& slots = manager.ReadSlots();
    EXPECT_EQ(slots[0].type, 15) << "CONTROL 0 again, uncounted";
    EXPECT_EQ(slots[0].channel, 0);
    EXPECT_EQ(slots[1].type, 15);
    EXPECT_EQ(slots[1].channel, 1);
    EXPECT_EQ(slots[2].type, kWordRw);
    EXPECT_EQ(slots[2].number, 2);
    EXPECT_EQ(slots[2].useCount, 1);
    EXPECT_EQ(UsedReadSlots(), 3);
    EXPECT_TRUE(manager.IsWriteQueued(16, 0, 0)) << "STATE 0 carries the new mask";
    EXPECT_TRUE(manager.IsWriteQueued(16, 0, 1));
}

// The write queue: which channels get an entry.
struct QueueCase {
    std::string name;
    uint8_t type;
    uint16_t number;
    // Passed to QueueWrite as an upper limit: a count of 2 leaves channel 2 out even if it is
    // started and carries the message.
    int channelCount;
    // The channels started before queueing; the others are not served and must get no entry.
    std::vector<int> started;
    std::vector<int> queued;
};

void PrintTo(const QueueCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessageQueue : public PlcMessageTables, public testing::WithParamInterface<QueueCase> {};

TEST_P(PlcMessageQueue, TakesTheChannelsThatCarryTheMessageAndAreServed)
{
    // Message 0 lies on all three channels and message 1 on channel 1 alone, so the cases can tell
    // a channel that is not served from one that does not carry the message.
    MessageProjectFile project;
    project.Channels(3);
    project.Add(kWordW, Message({On(0, 1, 2, 16), On(1, 1, 2, 16), On(2, 1, 2, 16)}, -1, 6, {0}));
    project.Add(kWordW, Message({On(1, 2, 2, 16)}, -1, 6, {0}));
    ASSERT_TRUE(Load(project.Build()));
    for (int channel : GetParam().started)
        StartChannel(channel);
    manager.QueueWrite(GetParam().channelCount, GetParam().type, GetParam().number);
    std::vector<int> queued;
    // Channel 3 is asked as well, although the project has three channels, to show that it gets no
    // entry.
    for (int channel = 0; channel < 4; ++channel)
        if (manager.IsWriteQueued(GetParam().type, GetParam().number, channel))
            queued.push_back(channel);
    EXPECT_EQ(queued, GetParam().queued);
    // The total catches entries that the questions above cannot see, such as a duplicate or one
    // for another message.
    EXPECT_EQ(UsedWriteSlots(), static_cast<int>(GetParam().queued.size()));
}

// A channel gets an entry when it lies below the count given, is started and carries the message.
// The last four cases have no message to look up: type 0, number 0xFFFF, number 2 behind the two
// that exist, and type 12, which has no list.
INSTANTIATE_TEST_SUITE_P(
    Channels, PlcMessageQueue,
    testing::Values(QueueCase{"EveryChannel", kWordW, 0, 3, {0, 1, 2}, {0, 1, 2}},
                    QueueCase{"BelowTheCountGiven", kWordW, 0, 2, {0, 1, 2}, {0, 1}},
                    QueueCase{"CountAboveFour", kWordW, 0, 9, {0, 1, 2}, {0, 1, 2}},
                    QueueCase{"OnlyServedChannels", kWordW, 0, 3, {1}, {1}},
                    QueueCase{"OnlyCarryingChannels", kWordW, 1, 3, {0, 1, 2}, {1}},
                    QueueCase{"TypeZero", 0, 0, 3, {0, 1, 2}, {}},
                    QueueCase{"NoTag", kWordW, 0xFFFF, 3, {0, 1, 2}, {}},
                    QueueCase{"NoRecord", kWordW, 2, 3, {0, 1, 2}, {}},
                    QueueCase{"UnusedType", 12, 0, 3, {0, 1, 2}, {}}),
    test::CaseName);

// The second request finds the same message waiting for the same channel and adds no entry.
TEST_F(PlcMessageTables, AWriteAlreadyQueuedForTheChannelLeavesTheQueue)
{
    LoadWords(1, 0);
    manager.QueueWrite(2, kWordW, 0);
    manager.QueueWrite(2, kWordW, 0);
    EXPECT_EQ(UsedWriteSlots(), 1);
}

TEST_F(PlcMessageTables, AChannelByteBeyondTheChannelsQueuesNothing)
{
    MessageProjectFile project;
    project.Channels(2);
    project.Add(kWordW, Message({On(0, 1, 2, 16)}, -1, 6, {0}));
    test::GoldenBytes file = project.Build();
    // Offset 530 is the channel byte of the first channel record. The value 4 names no channel of
    // this project, so the message counts as being on no channel although its address is complete.
    file.U8(528 + 2, 4);
    ASSERT_TRUE(Load(file));
    StartChannel(0);
    StartChannel(1);
    manager.QueueWrite(2, kWordW, 0);
    EXPECT_EQ(UsedWriteSlots(), 0);
}

// Each message goes to channel 0 alone and takes one slot, so 32 fit and the last is refused with
// a single report.
TEST_F(PlcMessageTables, TheThirtyThirdWriteIsRefusedWithItsSystemMessage)
{
    LoadWords(33, 0);
    for (uint16_t n = 0; n < 33; ++n)
        manager.QueueWrite(1, kWordW, n);
    EXPECT_EQ(UsedWriteSlots(), 32);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "<21> To many write message in out-buffer (limie 32) !");
}

// Selecting does not remove an entry: message 2 is still queued after it was chosen and goes when
// FinishWrite frees the slot selected for channel 0. Channel 1 has its own entry for the same
// message, which stays.
TEST_F(PlcMessageTables, WritesAreServedInTurnAndStayQueuedUntilFinished)
{
    LoadWords(3, 0, 2, true);
    for (uint16_t n = 0; n < 3; ++n)
        manager.QueueWrite(2, kWordW, n);
    ASSERT_TRUE(manager.SelectNextWrite(0));
    EXPECT_EQ(manager.GetWriteSlotNumber(0), 1) << "after slot 0, the last served at the start";
    EXPECT_EQ(manager.GetWriteSlotType(0), kWordW);
    ASSERT_TRUE(manager.SelectNextWrite(0));
    EXPECT_EQ(manager.GetWriteSlotNumber(0), 2);
    EXPECT_TRUE(manager.IsWriteQueued(kWordW, 2, 0));
    manager.FinishWrite(0);
    EXPECT_FALSE(manager.IsWriteQueued(kWordW, 2, 0));
    EXPECT_TRUE(manager.IsWriteQueued(kWordW, 2, 1));
    // Each channel keeps its own position. Channel 0 has already moved on to message 2, yet
    // channel 1 is first offered message 0.
    ASSERT_TRUE(manager.SelectNextWrite(1));
    EXPECT_EQ(manager.GetWriteSlotNumber(1), 0);
}

// A write started at once after an input removes its own entry only: another message's
// write that the queue took into the slot the exchange step had just freed stays queued.
TEST_F(PlcMessageTables, TheWriteAtOnceRemovesOnlyItsOwnEntry)
{
    LoadWords(3, 0);
    manager.QueueWrite(1, kWordW, 0);
    ASSERT_TRUE(manager.SelectNextWrite(0));
    // This frees the slot, but it remains the one last selected for channel 0, and the next queued
    // write moves into it.
    manager.FinishWrite(0);
    manager.QueueWrite(1, kWordW, 1);  // tag A changed: into the slot just freed
    manager.QueueWrite(1, kWordW, 2);  // button B
    // The entry is found by type, number and channel. Freeing the slot last selected would take
    // message 1 out instead.
    manager.RemoveQueuedWrite(kWordW, 2, 0);
    EXPECT_TRUE(manager.IsWriteQueued(kWordW, 1, 0)) << "A's write is kept";
    EXPECT_FALSE(manager.IsWriteQueued(kWordW, 2, 0));
    // Repeating the removal finds no match and must leave the remaining entry alone.
    manager.RemoveQueuedWrite(kWordW, 2, 0);
    EXPECT_TRUE(manager.IsWriteQueued(kWordW, 1, 0)) << "nothing of B left to remove";
}

}  // namespace
