/*
 * Sets request bits in a channel's control words and checks how the message manager answers them.
 * Transfers and panel actions go through hooks that log their calls in one list, so a test can
 * compare the order of work. A serviced request is first copied into the state words and sent,
 * then carried out, then cleared and the state sent again. The check without service tells whether
 * something is pending, and the periodic pass queues the state once a second when nothing was
 * asked.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <ostream>
#include <string>
#include <vector>

#include "PlcMessageFixture.h"
#include "inspector/core/PanelBoard.h"
#include "platform/WallClock.h"
#include "support/CaseNames.h"

namespace {

using test::Message;
using test::MessageProjectFile;
using test::On;

std::string Hex(uint16_t word)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", word);
    return text;
}

// The hooks record every call in one list, in order; transfers succeed unless told not to.
class PlcMessageHandshake : public test::PlcMessageTest {
protected:
    void SetUp() override
    {
        test::PlcMessageTest::SetUp();
        SPlcMessageHooks hooks;
        hooks.readMessage = [this](uint8_t type, uint16_t n, bool, bool) {
            calls.push_back("read " + std::to_string(type) + "/" + std::to_string(n));
            // The record is filled even when the read is told to fail, so a test can prove that
            // the returned result, not the record, decides whether the clock is set.
            if (type == CPlcMessageManager::kTimeDate)
                g_clockRecord = plcClock;
            return !(type == failingRead);
        };
        hooks.writeMessage = [this](int channel, uint8_t type, uint16_t n, bool, bool) {
            std::string call = "write " + std::to_string(channel) + ":" + std::to_string(type) + "/" + std::to_string(n);
            // Both words are logged at the moment of the call, because the same block is sent
            // again later with the requests cleared.
            if (type == CPlcMessageManager::kState)
                call += " W0=" + Hex(g_stateBlocks[channel].words[0]) + " W2=" + Hex(g_stateBlocks[channel].words[2]);
            calls.push_back(call);
            return true;
        };
        hooks.transferBridge = [this](int channel) {
            calls.push_back("bridge " + std::to_string(channel));
            return bridgeWorks;
        };
        hooks.readAllPlcData = [this](int channelCount, bool writeMode) {
            calls.push_back("sync " + std::to_string(channelCount) + (writeMode ? " write" : " read"));
            return true;
        };
        hooks.showMask = [this](uint16_t mask) { calls.push_back("mask " + std::to_string(mask)); };
        hooks.refreshClock = [this] { calls.push_back("clock"); };
        hooks.refreshAlarmIndicator = [this] { calls.push_back("alarms"); };
        hooks.runFunction = [this](uint16_t code, uint16_t value, bool argument, uint16_t second) {
            calls.push_back("function " + std::to_string(code) + " " + std::to_string(value) + " " +
                            std::to_string(argument) + " " + std::to_string(second));
        };
        hooks.recipeRequest = [this](int channel, bool load, bool save) {
            calls.push_back("recipe " + std::to_string(channel) + " " + std::to_string(load) + std::to_string(save));
        };
        hooks.isPopupOpen = [this] { return popupOpen; };
        hooks.hasRecipes = [this] { return recipes; };
        manager.SetHooks(hooks);
        LoadProject();
    }
    void TearDown() override
    {
        // The offset set by a clock test is process-wide, so it goes back here before another test
        // reads the panel time.
        ResetPanelTimeOffset();
        test::PlcMessageTest::TearDown();
    }

    // Two channels with CONTROL, STATE, TIME/DATE and bridge messages on both, two ERROR
    // messages, one WARNING, one MESSAGE and one PLC-TEXT.
    void LoadProject()
    {
        MessageProjectFile project;
        project.Channels(2);
        const std::vector<test::MessageAddress> both = {On(0, 1, 12, 16), On(1, 1, 12, 16)};
        project.Add(15, Message(both, 0, 100)).Add(16, Message(both, -1, 101)).Add(17, Message(both, -1, 103));
        // Unlike the CONTROL and STATE messages, this one lies on a single channel, so a test that
        // changes bridgeChannel must call LoadProject again.
        project.Add(18, Message({On(bridgeChannel, 1, 16, 16)}, 0, 105));
        project.Add(1, Message(both, -1, 3, {0})).Add(1, Message(both, -1, 3, {1})).Add(2, Message(both, -1, 3, {2}));
        project.Add(3, Message(both, -1, 3, {3})).Add(14, Message(both, 0, 102, {0}));
        ASSERT_TRUE(LoadWithTags(project.Build()));
        StartChannel(0);
        StartChannel(1);
    }

    // These point into the process-wide blocks: Control holds what the PLC asks, written here by
    // the tests, and State what the panel sends back.
    uint16_t* Control(int channel) { return g_controlBlocks[channel].words; }
    uint16_t* State(int channel) { return g_stateBlocks[channel].words; }

    std::vector<std::string> calls;
    // In order: seconds, minutes, hours, day, month and year, which makes 24 December 2026,
    // 09:15:30.
    CClockRecord plcClock{30, 15, 9, 24, 12, 2026};
    uint8_t failingRead = 0;
    bool bridgeWorks = true;
    bool popupOpen = false;
    bool recipes = true;
    uint8_t bridgeChannel = 0;
};

// Which control words ask for service.
struct PendingCase {
    std::string name;
    uint16_t w0;
    uint16_t w2;
    bool pending;
};

void PrintTo(const PendingCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessagePending : public PlcMessageHandshake, public testing::WithParamInterface<PendingCase> {};

// Channel 1 alone gets the words, so channel 0 must stay without requests, and the check itself
// must call no hook.
TEST_P(PlcMessagePending, IsTheRequestBitsOfWordsZeroAndTwo)
{
    Control(1)[0] = GetParam().w0;
    Control(1)[2] = GetParam().w2;
    EXPECT_EQ(manager.UpdateChannelState(1), GetParam().pending);
    EXPECT_FALSE(manager.UpdateChannelState(0));
    EXPECT_TRUE(calls.empty());
}

// The pending bits add up to 0x9CE0 in word 0 and 0x89C0 in word 2. Bit 14 of either word only
// qualifies a request (write mode, function argument), so alone it asks for nothing; nor do the
// panel's own bits, 0x0313 and 0x022C.
INSTANTIATE_TEST_SUITE_P(Bits, PlcMessagePending,
                         testing::Values(PendingCase{"Nothing", 0, 0, false},
                                         PendingCase{"ReadMessages", 1u << 5, 0, true},
                                         PendingCase{"ReadWarnings", 1u << 6, 0, true},
                                         PendingCase{"ReadErrors", 1u << 7, 0, true},
                                         PendingCase{"SetClock", 1u << 10, 0, true},
                                         PendingCase{"SendClock", 1u << 11, 0, true},
                                         PendingCase{"ShowMask", 1u << 12, 0, true},
                                         PendingCase{"WriteModeAlone", 1u << 14, 0, false},
                                         PendingCase{"SyncAll", 1u << 15, 0, true},
                                         PendingCase{"PanelBitsOfWordZero", 0x0313, 0, false},
                                         PendingCase{"RecipeLoad", 0, 1u << 6, true},
                                         PendingCase{"RecipeSave", 0, 1u << 7, true},
                                         PendingCase{"Bridge", 0, 1u << 8, true},
                                         PendingCase{"PlcTexts", 0, 1u << 11, true},
                                         PendingCase{"Function", 0, 1u << 15, true},
                                         PendingCase{"FunctionArgumentAlone", 0, 1u << 14, false},
                                         PendingCase{"MirroredOnlyBitOfWordTwo", 0, 1u << 1, false},
                                         PendingCase{"PanelBitsOfWordTwo", 0, 0x022C, false}),
                         test::CaseName);

// The check alone mirrors bit 11: 0x0013 becomes 0x0813 while the PLC asks and 0x0013 again once
// it stops. The panel's own bits are kept.
TEST_F(PlcMessageHandshake, TheClockSendRequestIsCopiedIntoTheStateOnEveryCheck)
{
    State(0)[0] = 0x0013;
    Control(0)[0] = 1u << 11;
    EXPECT_TRUE(manager.UpdateChannelState(0));
    EXPECT_EQ(State(0)[0], 0x0813);
    Control(0)[0] = 0;
    EXPECT_FALSE(manager.UpdateChannelState(0));
    EXPECT_EQ(State(0)[0], 0x0013);
}

TEST_F(PlcMessageHandshake, EveryRequestIsMirroredHandledInOrderAndClearedFromTheControlImage)
{
    // Bit 2 of word 0 and bit 4 of word 2 are neither panel bits nor mirrored ones, so they must
    // vanish: 0x0017 keeps 0x0013, and 0x023C keeps 0x022C.
    State(1)[0] = 0x0017;
    State(1)[2] = 0x022C | 0x0010;
    const uint16_t control[] = {0xFFFF, 5, 0xFFFF, 2305, 7, 9};
    std::copy(std::begin(control), std::end(control), Control(1));
    bridgeChannel = 1;
    LoadProject();
    manager.ServiceChannelState(1);
    // The first send shows the mirror: 0xDCE0 of control word 0 joined with 0x0013 gives DCF3, and
    // 0xC9C2 of word 2 joined with 0x022C gives CBEE. The full sync takes the place of the single
    // reads, so no type 1, 2, 3 or 14 is read although their bits are set. The function gets words
    // 3, 4 and 5 and bit 14 of word 2. The last send keeps bit 14 in both words and bit 1 of word
    // 2, beside the panel's own bits.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "write 1:16/0 W0=DCF3 W2=CBEE",
                         "sync 2 write",
                         "mask 5",
                         "read 17/1",
                         "clock",
                         "write 1:17/0",
                         "function 2305 7 1 9",
                         "recipe 1 11",
                         "read 18/1",
                         "bridge 1",
                         "write 1:16/0 W0=4013 W2=422E",
                     }));
    EXPECT_EQ(Control(1)[0], 0x4013);
    EXPECT_EQ(Control(1)[1], 5) << "the mask number stays";
    EXPECT_EQ(Control(1)[2], 0x422E) << "bit 1 is mirrored but no request";
    // Code and value are used up with the request, while word 5 stays and is mirrored into the
    // state.
    EXPECT_EQ(Control(1)[3], 0);
    EXPECT_EQ(Control(1)[4], 0);
    EXPECT_EQ(Control(1)[5], 9);
    EXPECT_EQ(State(1)[5], 9);
}

TEST_F(PlcMessageHandshake, ReadRequestsReadEveryMessageOfTheirTypeAndTheErrorsRefreshTheAlarms)
{
    // The order of work is not that of the bits: bit 7 reads both errors (type 1) and refreshes
    // the alarms, then bit 6 the warning, bit 5 the message, and bit 11 of word 2 the PLC-TEXT.
    Control(0)[0] = (1u << 5) | (1u << 6) | (1u << 7);
    Control(0)[2] = 1u << 11;
    manager.ServiceChannelState(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"write 0:16/0 W0=00E0 W2=0800", "read 1/0", "read 1/1", "alarms",
                                               "read 2/0", "read 3/0", "read 14/0", "write 0:16/0 W0=0000 W2=0000"}));
    EXPECT_FALSE(manager.UpdateChannelState(0));
}

TEST_F(PlcMessageHandshake, AMaskRequestShowsTheMaskOnce)
{
    Control(0)[0] = 1u << 12;
    Control(0)[1] = 5;
    // This goes through the periodic pass instead of servicing one channel directly. The second
    // pass stays silent because bit 12 is gone from the control image.
    manager.ProcessPlcMessages();
    EXPECT_EQ(calls, (std::vector<std::string>{"write 0:16/0 W0=1000 W2=0000", "mask 5", "write 0:16/0 W0=0000 W2=0000"}));
    EXPECT_EQ(Control(0)[0] & (1u << 12), 0);
    calls.clear();
    manager.ProcessPlcMessages();
    EXPECT_TRUE(calls.empty());
}

TEST_F(PlcMessageHandshake, ThePlcSetsThePanelTimeFromItsClockRecord)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(8, 0, 0));
    platform::ScopedWallClock wall(now);
    Control(0)[0] = 1u << 10;
    manager.ServiceChannelState(0);
    EXPECT_EQ(RtGetLocalTime(), QDateTime(QDate(2026, 12, 24), QTime(9, 15, 30)));
    EXPECT_TRUE(messages.empty());
}

// Clock records that name no real moment change no clock and are reported.
struct ClockCase {
    std::string name;
    CClockRecord clock;
    bool valid;
};

void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessageClock : public PlcMessageHandshake, public testing::WithParamInterface<ClockCase> {};

// In the call log, entry 0 is the first state send and entry 1 the clock read, so entry 2 is the
// refresh for a good record and the closing state send for a bad one. A bad record still ends the
// request.
TEST_P(PlcMessageClock, SetsThePanelTimeOnlyWhenItIsARealMoment)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(8, 0, 0));
    platform::ScopedWallClock wall(now);
    plcClock = GetParam().clock;
    Control(1)[0] = 1u << 10;
    manager.ServiceChannelState(1);
    const CClockRecord& c = GetParam().clock;
    if (GetParam().valid) {
        EXPECT_EQ(RtGetLocalTime(), QDateTime(QDate(c.year, c.month, c.day), QTime(c.hours, c.minutes, c.seconds)));
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(calls[2], "clock");
    } else {
        EXPECT_EQ(RtGetLocalTime(), now);
        ASSERT_EQ(messages.size(), 1u);
        // The channel is a board channel: "Slot" and its slot number, then the "1" the
        // formatter leaves at the end of the text.
        EXPECT_EQ(messages[0], "<08> Problem while reading message '' from Slot 01");
        EXPECT_EQ(calls[2], "write 1:16/0 W0=0000 W2=0000") << "no clock refresh";
    }
}

// 2100 divides by 100 but not by 400, so it has no 29 February, while 2028 has one. The first
// accepted day, 1 January 1997, directly follows the refused 31 December 1996. Year 26 is taken as
// written, not as 2026.
INSTANTIATE_TEST_SUITE_P(Records, PlcMessageClock,
                         testing::Values(ClockCase{"Sound", {59, 59, 23, 31, 12, 2099}, true},
                                         ClockCase{"LeapDay", {0, 0, 0, 29, 2, 2028}, true},
                                         ClockCase{"FirstDayOfThePanelCalendar", {0, 0, 0, 1, 1, 1997}, true},
                                         ClockCase{"Second60", {60, 0, 0, 1, 1, 2026}, false},
                                         ClockCase{"Minute60", {0, 60, 0, 1, 1, 2026}, false},
                                         ClockCase{"Hour24", {0, 0, 24, 1, 1, 2026}, false},
                                         ClockCase{"Month0", {0, 0, 0, 1, 0, 2026}, false},
                                         ClockCase{"Month13", {0, 0, 0, 1, 13, 2026}, false},
                                         ClockCase{"Day0", {0, 0, 0, 0, 1, 2026}, false},
                                         ClockCase{"April31", {0, 0, 0, 31, 4, 2026}, false},
                                         ClockCase{"February29OfACommonYear", {0, 0, 0, 29, 2, 2027}, false},
                                         ClockCase{"February29Of2100", {0, 0, 0, 29, 2, 2100}, false},
                                         ClockCase{"BeforeThePanelCalendar", {0, 0, 0, 31, 12, 1996}, false},
                                         ClockCase{"TwoDigitYear", {0, 0, 0, 1, 1, 26}, false}),
                         test::CaseName);

TEST_F(PlcMessageHandshake, AFailedClockReadChangesNoClock)
{
    const QDateTime now(QDate(2026, 3, 1), QTime(8, 0, 0));
    platform::ScopedWallClock wall(now);
    failingRead = CPlcMessageManager::kTimeDate;
    Control(0)[0] = 1u << 10;
    manager.ServiceChannelState(0);
    EXPECT_EQ(RtGetLocalTime(), now);
    EXPECT_EQ(calls, (std::vector<std::string>{"write 0:16/0 W0=0400 W2=0000", "read 17/0",
                                               "write 0:16/0 W0=0000 W2=0000"}));
}

// The bridge request: bit 9 says the bridge runs; only a failure clears it.
struct BridgeCase {
    std::string name;
    uint8_t bridgeOn;
    bool readFails;
    bool transferWorks;
    std::vector<std::string> calls;
    bool running;
};

void PrintTo(const BridgeCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlcMessageBridge : public PlcMessageHandshake, public testing::WithParamInterface<BridgeCase> {};

TEST_P(PlcMessageBridge, LeavesTheRunningBitAsTheTransferEnded)
{
    // SetUp has already loaded the project with the bridge on channel 0, so it is loaded again
    // with the case's channel.
    bridgeChannel = GetParam().bridgeOn;
    LoadProject();
    failingRead = GetParam().readFails ? CPlcMessageManager::kBridge : 0;
    bridgeWorks = GetParam().transferWorks;
    Control(0)[2] = 1u << 8;
    manager.ServiceChannelState(0);
    // Cuts off the two state sends that enclose the work; with fewer than two calls logged this
    // would be no valid range.
    std::vector<std::string> middle(calls.begin() + 1, calls.end() - 1);
    EXPECT_EQ(middle, GetParam().calls);
    EXPECT_EQ((State(0)[2] & (1u << 9)) != 0, GetParam().running);
    EXPECT_EQ(State(0)[2] & (1u << 8), 0);
}

// After a failed read no transfer is tried. With the bridge on channel 1, channel 0 neither reads
// nor transfers, and since nothing failed, bit 9 stays set.
INSTANTIATE_TEST_SUITE_P(Ends, PlcMessageBridge,
                         testing::Values(BridgeCase{"Transferred", 0, false, true, {"read 18/0", "bridge 0"}, true},
                                         BridgeCase{"ReadFailed", 0, true, true, {"read 18/0"}, false},
                                         BridgeCase{"TransferFailed", 0, false, false, {"read 18/0", "bridge 0"}, false},
                                         BridgeCase{"BridgeOnAnotherChannel", 1, false, true, {}, true}),
                         test::CaseName);

TEST_F(PlcMessageHandshake, RecipeRequestsWaitWhileAPopupIsOpenOrWithoutRecipes)
{
    popupOpen = true;
    // Bit 7 alone asks for saving, so the hook later gets load 0 and save 1, logged as "01".
    Control(0)[2] = 1u << 7;
    manager.ServiceChannelState(0);
    EXPECT_EQ(Control(0)[2], 1u << 7) << "still pending";
    popupOpen = false;
    recipes = false;
    manager.ServiceChannelState(0);
    EXPECT_EQ(Control(0)[2], 1u << 7);
    recipes = true;
    calls.clear();
    manager.ServiceChannelState(0);
    EXPECT_EQ(calls[1], "recipe 0 01");
    EXPECT_EQ(Control(0)[2], 0);
}

TEST_F(PlcMessageHandshake, OnceASecondWithoutRequestsTheStateIsQueued)
{
    manager.ProcessPlcMessages();
    EXPECT_FALSE(manager.IsWriteQueued(CPlcMessageManager::kState, 0, 0)) << "no second mark yet";
    // The state is only queued here, for both channels, and not sent, so the call list stays
    // empty. TIME/DATE is not queued, as no channel asked for the clock.
    g_secondsElapsed = 1;
    manager.ProcessPlcMessages();
    EXPECT_TRUE(manager.IsWriteQueued(CPlcMessageManager::kState, 0, 0));
    EXPECT_TRUE(manager.IsWriteQueued(CPlcMessageManager::kState, 0, 1));
    EXPECT_FALSE(manager.IsWriteQueued(CPlcMessageManager::kTimeDate, 0, 0));
    EXPECT_TRUE(calls.empty());
}

// The clock-send bit is looked for in the state blocks of the channels in use, never in a
// block beyond them.
TEST_F(PlcMessageHandshake, TheOnceASecondClockTestStaysInsideTheStateBlocksInUse)
{
    g_secondsElapsed = 1;
    // Channels 0 and 1 are in use, so block 2 is the first beyond them; a search that reached it
    // would find bit 11 and queue TIME/DATE.
    State(2)[0] = 1u << 11;
    Control(0)[0] = 0;
    manager.ProcessPlcMessages();
    EXPECT_FALSE(manager.IsWriteQueued(CPlcMessageManager::kTimeDate, 0, 0));
}

TEST_F(PlcMessageHandshake, AServicedChannelQueuesNothingThatSecond)
{
    // Both conditions hold at once: a second has passed and channel 1 asks for the clock. The
    // request is served by direct writes, and even the idle channel 0 gets no queued state in this
    // pass.
    g_secondsElapsed = 1;
    Control(1)[0] = 1u << 11;
    manager.ProcessPlcMessages();
    EXPECT_EQ(calls, (std::vector<std::string>{"write 1:16/0 W0=0800 W2=0000", "write 1:17/0",
                                               "write 1:16/0 W0=0000 W2=0000"}));
    EXPECT_FALSE(manager.IsWriteQueued(CPlcMessageManager::kState, 0, 0));
}

TEST_F(PlcMessageHandshake, ChannelsBeyondTheProjectsAreNeverServiced)
{
    // The project has two channels, so index 2 is the first outside it, although its control block
    // exists and holds a mask request.
    Control(2)[0] = 1u << 12;
    manager.ProcessPlcMessages();
    EXPECT_TRUE(calls.empty());
}

}  // namespace
