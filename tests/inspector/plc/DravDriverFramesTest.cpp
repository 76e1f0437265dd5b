/*
 * Plays the controller with a scripted line and compares the bytes the driver sends with the
 * expected ones. A script is a list of steps, each a number of bytes to take in and the answer to
 * send back, so the counts must match the commands or the answers come at the wrong moment. The
 * transfer tests fill the request record, start a transfer and then look at the received bytes,
 * the stored data or the channel's result. The first transfer on a fresh driver runs the
 * handshake, which is why AfterHandshake puts its two steps in front.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inspector/plc/DravDriverFixture.h"
#include "support/CaseNames.h"
#include "support/PtyPeer.h"

namespace {

using drav_test::kChannel;
using drav_test::kSelectCard;
using test::Bytes;
using test::LineStep;
using test::ScriptedLine;

const std::string kHandshake = Bytes({0x0D}) + Bytes({0x18, 0x1A, 0x0D});
// A lone CR is answered by LF, then the three bytes 0x18 0x1A CR by another LF; the driver goes on
// to the second part only after the right answer to the first.
const std::vector<LineStep> kHandshakeSteps = {{1, "\n"}, {3, "\n"}};

std::vector<LineStep> AfterHandshake(std::vector<LineStep> steps)
{
    std::vector<LineStep> all = kHandshakeSteps;
    all.insert(all.end(), steps.begin(), steps.end());
    return all;
}

// The bytes the driver puts on the line, checked against the protocol byte for byte.
class DravDriverFramesTest : public drav_test::DravDriverFixture {
protected:
    void SetUp() override
    {
        DravDriverFixture::SetUp();
        Open(m_peer.Slave());
    }

    // This member is destroyed before the members of the base class, so the fixture's TearDown has
    // to drop the driver first, while its line still exists.
    test::PtyPeer m_peer;
};

TEST_F(DravDriverFramesTest, TheFirstReadShakesHandsThenAsksForTheRangeAndStoresEachValueLittleEndian)
{
    // The read command is 11 bytes long: LF, P, 100, two dots, 102 and CR. Six bytes are three
    // variables, so the last number is 100 + 3 - 1 = 102.
    ScriptedLine line(m_peer, AfterHandshake({{11, "1\r65535\r0\r"}}));
    ASSERT_TRUE(Read('P', 100, 6));
    EXPECT_EQ(line.Received(), kHandshake + Bytes({0x0A, 'P', '1', '0', '0', '.', '.', '1', '0', '2', 0x0D}));
    EXPECT_EQ(Data(6), (std::vector<int>{0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(StatusText(), Named("Ready"));
}

TEST_F(DravDriverFramesTest, AWriteSendsTheValueUnsignedAndWaitsForLf)
{
    ScriptedLine line(m_peer, AfterHandshake({{10, "\n"}}));
    ASSERT_TRUE(Write('M', 7, {0xFF, 0xFF}));
    EXPECT_EQ(line.Received(), kHandshake + Bytes({0x0A, 'M', '7', '=', '6', '5', '5', '3', '5', 0x0D}));
    EXPECT_EQ(State().result, 0);
}

TEST_F(DravDriverFramesTest, AWriteSendsOneVariablePerPoll)
{
    // The steps follow the length of each value: P10=1 takes 7 bytes with LF and CR, P11=4660
    // (0x1234) takes 10 and P12=65535 takes 11.
    ScriptedLine line(m_peer, AfterHandshake({{7, "\n"}, {10, "\n"}, {11, "\n"}}));
    SetRequest('P', 10, 6);
    SetData({0x01, 0x00, 0x34, 0x12, 0xFF, 0xFF});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    int polls = 0;
    while (State().transferState == kTransferRunning && polls < 10) {
        m_driver->Poll(kChannel);
        ++polls;
    }
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(line.Received(), kHandshake + "\nP10=1\r" + "\nP11=4660\r" + "\nP12=65535\r");
    EXPECT_EQ(State().result, 0);
}

TEST_F(DravDriverFramesTest, AnOddWriteSendsTheLastValueWithTheZeroByteAfterTheCount)
{
    ScriptedLine line(m_peer, AfterHandshake({{6, "\n"}, {6, "\n"}}));
    // Three bytes make two variables. The second takes 0x07 as its low byte and the byte behind
    // the count, which SetData leaves alone, as its high byte: 7 + 0 * 256 = 7.
    ASSERT_TRUE(Write('P', 1, {0x05, 0x00, 0x07}));
    EXPECT_EQ(line.Received(), kHandshake + "\nP1=5\r" + "\nP2=7\r");
}

TEST_F(DravDriverFramesTest, AWriteOfNoBytesSendsNoValue)
{
    ScriptedLine line(m_peer, kHandshakeSteps);
    SetRequest('P', 1, 0);
    SetData({0x05, 0x00});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, 0));
    EXPECT_EQ(PollToEnd(), 1);
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(line.Received(), kHandshake);
}

struct RangeCase {
    const char* name;
    unsigned first;
    unsigned count;
    std::string command;
};
using test::PrintTo;

class DravDriverRangeTest : public DravDriverFramesTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DravDriverRangeTest, TheReadCommandNamesTheFirstAndTheLastVariable)
{
    const RangeCase& c = GetParam();
    ScriptedLine line(m_peer, AfterHandshake({{c.command.size(), ""}}));
    SetRequest('M', c.first, c.count);
    // StartRead sends the command itself, so the bytes can be checked without a poll. A count of
    // 200 is cut to 128 bytes, or 64 variables, and the range ends at 1 + 64 - 1 = 64.
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_EQ(line.Received(), kHandshake + c.command);
}

// The last number is first + count / 2 - 1 in full width: no wrap at 65535, and a count
// below 2 names a range that ends before it starts.
INSTANTIATE_TEST_SUITE_P(Counts, DravDriverRangeTest,
                         ::testing::Values(RangeCase{"OneVariable", 0, 2, "\nM0..0\r"},
                                           RangeCase{"OddCount", 100, 3, "\nM100..100\r"},
                                           RangeCase{"CountOne", 100, 1, "\nM100..99\r"},
                                           RangeCase{"PastTheLastNumber", 65535, 4, "\nM65535..65536\r"},
                                           RangeCase{"ClampedTo128Bytes", 1, 200, "\nM1..64\r"}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return test::NamePart(info.param.name); });

struct CardCase {
    unsigned card;
    std::string selection;
};

void PrintTo(const CardCase& c, std::ostream* os)
{
    *os << "card " << c.card;
}

class DravDriverCardTest : public DravDriverFramesTest, public ::testing::WithParamInterface<CardCase> {};

TEST_P(DravDriverCardTest, TheCardIsSelectedWithoutLfBeforeTheCommand)
{
    const CardCase& c = GetParam();
    ScriptedLine line(m_peer, AfterHandshake({{c.selection.size(), "\n"}, {7, "9\r"}}));
    SetRequest('P', 3, 2, c.card);
    ASSERT_TRUE(m_driver->StartRead(kChannel, kSelectCard));
    PollToEnd();
    EXPECT_EQ(line.Received(), kHandshake + c.selection + "\nP3..3\r");
    EXPECT_EQ(Data(2), (std::vector<int>{9, 0}));
}

// Cards 10 and 14 go out as the letters A and E, but 15 goes out as a second 0x40 and not as F.
INSTANTIATE_TEST_SUITE_P(Cards, DravDriverCardTest,
                         ::testing::Values(CardCase{0, Bytes({0x40, '0', 0x0D})},
                                           CardCase{10, Bytes({0x40, 'A', 0x0D})},
                                           CardCase{14, Bytes({0x40, 'E', 0x0D})},
                                           CardCase{15, Bytes({0x40, 0x40, 0x0D})}),
                         [](const ::testing::TestParamInfo<CardCase>& info) {
                             return "Card" + test::NamePart(static_cast<long long>(info.param.card));
                         });

TEST_F(DravDriverFramesTest, TheCardIsSelectedBeforeAWriteToo)
{
    ScriptedLine line(m_peer, AfterHandshake({{3, "\n"}, {6, "\n"}}));
    SetRequest('M', 2, 2, 10);
    SetData({0x03, 0x00});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, kSelectCard));
    PollToEnd();
    EXPECT_EQ(line.Received(), kHandshake + "@A\r" + "\nM2=3\r");
}

TEST_F(DravDriverFramesTest, WithoutCardSelectionNoCardIsSent)
{
    ScriptedLine line(m_peer, AfterHandshake({{7, "4\r"}}));
    SetRequest('P', 3, 2, 10);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    PollToEnd();
    EXPECT_EQ(line.Received(), kHandshake + "\nP3..3\r");
}

TEST_F(DravDriverFramesTest, OnlyTheFirstTransferShakesHands)
{
    ScriptedLine line(m_peer, AfterHandshake({{7, "1\r"}, {7, "2\r"}}));
    ASSERT_TRUE(Read('P', 1, 2));
    ASSERT_TRUE(Read('P', 2, 2));
    EXPECT_EQ(line.Received(), kHandshake + "\nP1..1\r" + "\nP2..2\r");
}

TEST_F(DravDriverFramesTest, AFirstCrAnsweredWrongEndsTheHandshakeAtOnceYetTheTransferStarts)
{
    // The answer is not LF, so the driver leaves out the three-byte second part, and the next step
    // waits for the 7 bytes of the read command.
    ScriptedLine line(m_peer, {{1, "?"}, {7, "6\r"}});
    SetRequest('P', 1, 2);
    ASSERT_TRUE(m_driver->StartRead(kChannel, 0));
    EXPECT_EQ(m_driver->GetStatusCode(), 0);
    EXPECT_EQ(State().transferState, kTransferRunning);
    PollToEnd();
    EXPECT_EQ(line.Received(), "\r\nP1..1\r");
    EXPECT_EQ(Data(2), (std::vector<int>{6, 0}));
    EXPECT_EQ(State().result, 0);
}

TEST_F(DravDriverFramesTest, AStartIsReadyWhateverTheHandshakeAndTheCardGaveSoTheWriteIsNotHeldBack)
{
    // Both the handshake and the card selection get a wrong answer here. The start still sets
    // Ready, and the value goes out only at the first poll, which also takes its LF and ends the
    // write.
    ScriptedLine line(m_peer, {{1, "?"}, {3, "?"}, {6, "\n"}});
    SetRequest('M', 1, 2, 4);
    SetData({0x01, 0x00});
    ASSERT_TRUE(m_driver->StartWrite(kChannel, kSelectCard));
    EXPECT_EQ(m_driver->GetStatusCode(), 0);
    EXPECT_EQ(StatusText(), Named("Ready"));
    EXPECT_FALSE(m_driver->IsBackingOff());
    EXPECT_TRUE(m_driver->Poll(kChannel));
    EXPECT_EQ(State().transferState, kTransferFinished);
    EXPECT_EQ(State().result, 0);
    EXPECT_EQ(line.Received(), "\r@4\r\nM1=1\r");
}

TEST_F(DravDriverFramesTest, AProtocolErrorDoesNotRunTheHandshakeAgain)
{
    // After a refusal by BEL the next write goes out directly; a read that ended with Connection
    // is followed by a new handshake instead.
    ScriptedLine line(m_peer, AfterHandshake({{6, "\a"}, {6, "\n"}}));
    ASSERT_TRUE(Write('M', 1, {1, 0}));
    EXPECT_EQ(State().result, 103);
    EXPECT_EQ(StatusText(), Named("Protocol"));
    ASSERT_TRUE(Write('M', 1, {2, 0}));
    EXPECT_EQ(line.Received(), kHandshake + "\nM1=1\r" + "\nM1=2\r");
    EXPECT_EQ(State().result, 0);
}

struct TerminalCase {
    const char* name;
    std::string answer;
    std::string reply;
    int status;
};

class DravDriverTerminalTest : public DravDriverFramesTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(DravDriverTerminalTest, TheCommandGoesWithCrOnlyAndTheAnswerBecomesTheReply)
{
    const TerminalCase& c = GetParam();
    ScriptedLine line(m_peer, {{4, c.answer}});
    // The old text shows that SendCommand empties the reply when no answer comes.
    std::string reply = "old";
    EXPECT_EQ(m_driver->SendCommand(kChannel, "VER", reply), c.status);
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(line.Received(), Bytes({'V', 'E', 'R', 0x0D}));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DravDriverTerminalTest,
    ::testing::Values(TerminalCase{"SingleLf", "\n", "OK !", 0}, TerminalCase{"SingleCr", "\r", "OK !", 0},
                      TerminalCase{"Bel", "\a", "NOK !", 103}, TerminalCase{"TextAfterBel", "ab\a", "NOK !", 103},
                      TerminalCase{"LineEndsBecomeBlanks", "DRAV 1.10\r\n", "DRAV 1.10  ", 0},
                      TerminalCase{"NoAnswer", "", "", 0},
                      TerminalCase{"CutAfter80Bytes", std::string(90, 'x'), std::string(80, 'x'), 0}),
    [](const ::testing::TestParamInfo<TerminalCase>& info) { return test::NamePart(info.param.name); });

}  // namespace
