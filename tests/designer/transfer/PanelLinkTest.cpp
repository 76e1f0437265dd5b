/*
 * Checks the panel link at byte level: the frames, answers and acknowledgements on the line, the
 * port's rate, and the result codes that come back. The cases built on LinkTest open the slave of
 * a pseudo-terminal, and the test plays the panel on the other end, usually by queueing an answer
 * before it makes the blocking call. The answer table further down needs no port, because it hands
 * three bytes straight to CheckPanelAnswer and compares the result, the log and the message boxes.
 * A result other than 0 that is passed into a call comes back unchanged.
 */
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "designer/transfer/TransferTestSupport.h"
#include "platform/MonotonicClock.h"
#include "support/CaseNames.h"
#include "support/PtyPeer.h"

using test::Bytes;
using test::PtyPeer;

namespace {

// A connection on the slave of a pseudo-terminal, mapped as COM1, owned by the test's dialog.
class LinkTest : public test::TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        // Only COM1 leads to the slave, so the tests must open port number 1; any other name gives
        // an empty path.
        m_conn.portLookup = [this](const std::string& name) { return name == "COM1" ? m_peer.Slave() : std::string(); };
        m_conn.downloadDialog = &m_owner;
        // This is the rate for the transfer, not for opening: the port still starts at 9600, and
        // the rate tests rely on the two being different.
        m_conn.baudRate = 115200;
        ASSERT_EQ(m_transfer.OpenPort(m_conn, 1), 0);
    }

    // The clock stands before m_conn because members are built in this order and m_conn is
    // constructed from it; it also outlives the connection on the way down.
    platform::SteppingClock m_clock;
    PtyPeer m_peer;
    CPanelConnection m_conn{m_clock};
};

}  // namespace

TEST(PanelLink, BaudRatesHaveTheirOneByteCodes)
{
    // The last two pairs are the fallback: neither 14400 nor 0 has a code of its own, so both get
    // 3, the code of 9600.
    const std::map<int, int> codes{{1200, 0}, {2400, 1}, {4800, 2},  {9600, 3},     {19200, 4},
                                   {38400, 5}, {57600, 6}, {115200, 7}, {14400, 3}, {0, 3}};
    for (const auto& [rate, code] : codes)
        EXPECT_EQ(CPanelTransfer::BaudRateCode(rate), code) << rate;
}

TEST(PanelLink, APortThatCannotBeOpenedGivesSeven)
{
    CPanelTransfer transfer;
    CPanelConnection conn;
    conn.portLookup = [](const std::string&) { return std::string("/dev/no-such-serial-port"); };
    EXPECT_EQ(transfer.OpenPort(conn, 1), 7);
    EXPECT_FALSE(conn.port.IsOpen());
    EXPECT_EQ(transfer.OpenPort(conn, 0), 7);
}

TEST_F(LinkTest, TheOpenedPortRunsAtNineThousandSixHundredBaud)
{
    EXPECT_TRUE(m_conn.port.IsOpen());
    EXPECT_EQ(m_conn.port.BaudRate(), 9600);
    EXPECT_EQ(m_conn.port.Device(), m_peer.Slave());
}

TEST_F(LinkTest, ACommandOutsideTheListGivesSixteenAndSendsNothing)
{
    // The refusal comes before anything is written, so a code of 16 means that the panel has seen
    // no part of the command.
    m_conn.command = "XY";
    EXPECT_EQ(m_transfer.SendCommand(m_conn, nullptr), 16);
    EXPECT_EQ(m_peer.ReceiveAll(), "");
}

TEST_F(LinkTest, ACommandFrameAnnouncesTheTransferRateAndSwitchesToItAfterTheAnswer)
{
    m_conn.command = "FO";
    // The answer is queued first because SendCommand does not return until it has one or times
    // out, and this test has no second thread to send it. Group 0 with number 0 means success.
    m_peer.Send(Bytes({'!', 0, 0}));
    EXPECT_EQ(m_transfer.SendCommand(m_conn, nullptr), 0);
    // The frame is a dollar sign (0x24), the rate code and the two command letters; 7 is the code
    // for the 115200 set in SetUp.
    EXPECT_EQ(m_peer.Receive(4), Bytes({0x24, 7, 'F', 'O'}));
    EXPECT_EQ(m_conn.port.BaudRate(), 115200);
}

TEST_F(LinkTest, EveryCommandFrameTravelsAtNineThousandSixHundred)
{
    m_conn.baudRate = 19200;
    // The port is moved away from 9600 on purpose, so that finding it at 9600 afterwards proves
    // that the call changed it. The frame still announces code 4, the 19200 of m_conn.baudRate.
    ASSERT_EQ(m_transfer.SetPortBaud(m_conn, 19200, 0, false), 0);
    m_conn.command = "PI";
    EXPECT_EQ(m_transfer.SendCommand(m_conn, nullptr), 17);
    EXPECT_EQ(m_peer.Receive(4), Bytes({0x24, 4, 'P', 'I'}));
    // The failed answer put the line back to 9600.
    EXPECT_EQ(m_conn.port.BaudRate(), 9600);
}

TEST_F(LinkTest, APanelThatNeverAnswersGivesSeventeenWithoutABox)
{
    m_conn.command = "CE";
    EXPECT_EQ(m_transfer.SendCommand(m_conn, nullptr), 17);
    // A silent panel is reported by the result alone, although the connection has an owner that
    // could show a box.
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(LinkTest, APartialAnswerGivesSeventeen)
{
    // An answer is three bytes long. With only the first one there, the wait runs into its
    // time-out and gives the same 17 as complete silence.
    m_peer.Send("!");
    EXPECT_EQ(m_transfer.WaitForAnswer(m_conn, 0, nullptr, -1), 17);
}

TEST_F(LinkTest, WaitForAnswerUsesItsOwnTimeOutAndRestoresTheBlockTimeOut)
{
    const auto before = m_clock.Now();
    // The last argument is in seconds: 90 must move the clock on by at least 90000 ms. Afterwards
    // the connection's own read time-out has to be 20000 ms, or later block reads would wait for
    // the wrong time.
    EXPECT_EQ(m_transfer.WaitForAnswer(m_conn, 0, nullptr, 90), 17);
    EXPECT_GE(m_clock.Now() - before, std::chrono::milliseconds(90000));
    EXPECT_EQ(m_conn.readTimeout, std::chrono::milliseconds(20000));
}

TEST_F(LinkTest, APendingResultPassesThroughWithoutTouchingTheLine)
{
    // A result that is already set is handed back before any reading or writing, so a caller can
    // chain these steps and keep the first failure. Here 22 survives both calls.
    EXPECT_EQ(m_transfer.WaitForAnswer(m_conn, 22, nullptr, -1), 22);
    EXPECT_EQ(m_transfer.SendAck(m_conn, 0, 22), 22);
    EXPECT_EQ(m_peer.ReceiveAll(), "");
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(LinkTest, ThePcAnswersAreADollarAndALittleEndianWord)
{
    EXPECT_EQ(m_transfer.SendAck(m_conn, 0, 0), 0);
    EXPECT_EQ(m_transfer.SendAck(m_conn, 1, 0), 0);
    EXPECT_EQ(m_transfer.SendAck(m_conn, 0x1234, 0), 0);
    EXPECT_EQ(m_peer.Receive(9), Bytes({0x24, 0, 0, 0x24, 1, 0, 0x24, 0x34, 0x12}));
}

TEST_F(LinkTest, AWriteOfNothingSendsNothing)
{
    // The sum starts at 5 rather than 0 so that a reset would show up; with a size of 0 the null
    // data pointer is accepted.
    std::uint16_t sum = 5;
    EXPECT_EQ(m_transfer.WriteBlocks(m_conn, nullptr, 0, nullptr, &sum, nullptr), 0);
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(m_peer.ReceiveAll(), "");
}

TEST_F(LinkTest, AWriteGoesOutInBlocksOfAHundredAndAddsToTheChecksum)
{
    std::string data;
    // The values from 128 to 249 are included because they are negative in a signed char; the
    // expected sum holds only if each byte is added as unsigned.
    for (int i = 0; i < 250; ++i)
        data.push_back(static_cast<char>(i));
    // Starting near the top makes the sum wrap: 65520 + 31125 = 96645, less 65536 leaves 31109. It
    // also shows that the caller's value is continued, not replaced.
    std::uint16_t sum = 0xFFF0;
    // Only the difference counts, since polls made before this write are none of its business.
    const auto pollsBefore = m_owner.progress.polls;
    EXPECT_EQ(m_transfer.WriteBlocks(m_conn, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), nullptr,
                                     &sum, nullptr),
              0);
    EXPECT_EQ(m_peer.Receive(250), data);
    // 0 + 1 + ... + 249 = 31125, added to 0xFFF0 modulo 65536.
    EXPECT_EQ(sum, (0xFFF0 + 31125) % 65536);
    // One cancel poll after each of the blocks of 100, 100 and 50 bytes.
    EXPECT_EQ(m_owner.progress.polls - pollsBefore, 3);
}

TEST_F(LinkTest, CancelInTheProgressWindowEndsAWriteAfterTheBlockWithTwenty)
{
    // With 0 the very first poll cancels. It comes after the first block, so 100 of the 250 bytes
    // are already out when the write returns 20.
    m_owner.progress.cancelAfterPolls = 0;
    const std::string data(250, 'x');
    EXPECT_EQ(m_transfer.WriteBlocks(m_conn, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), nullptr,
                                     nullptr, nullptr),
              20);
    EXPECT_EQ(m_peer.ReceiveAll().size(), 100u);
}

TEST_F(LinkTest, AnErrorAnswerDuringAWriteEndsItAtOnce)
{
    m_peer.Send(Bytes({'!', 1, 0}));
    // A pseudo-terminal hands the bytes over a moment later.
    std::size_t waiting = 0;
    // The write must find the whole three-byte answer waiting after its first block, otherwise it
    // could carry on. The loop sleeps in real time, as the pseudo-terminal does not follow the
    // stepping clock, and gives up after 1000 tries of 2 ms.
    for (int tries = 0; waiting < 3 && tries < 1000; ++tries) {
        ASSERT_EQ(m_conn.port.InputWaiting(waiting), platform::SerialResult::Ok);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::string data(250, 'x');
    // The start value 5 is neither of the two values the tests expect, -1 without an early answer
    // and 1 with one, so the write must have set it.
    int early = 5;
    EXPECT_EQ(m_transfer.WriteBlocks(m_conn, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), &early,
                                     nullptr, nullptr),
              19);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(m_peer.ReceiveAll().size(), 100u);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_NE(m_sink.Messages()[0].text.find(Text(547)), std::string::npos);
}

TEST_F(LinkTest, AWriteWithoutAnEarlyAnswerLeavesTheFlagAtMinusOne)
{
    int early = 5;
    const std::string data(10, 'x');
    EXPECT_EQ(m_transfer.WriteBlocks(m_conn, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), &early,
                                     nullptr, nullptr),
              0);
    EXPECT_EQ(early, -1);
}

TEST_F(LinkTest, AReadThatComesUpShortGivesSeventeenAndCountsWhatCame)
{
    // With 150 of 200 bytes the first block of 100 is complete and the second stops at 50. The
    // count includes those 50, the checksum does not: it stays at 100 * 97 = 9700.
    m_peer.Send(std::string(150, 'a'));
    std::uint8_t buffer[200];
    std::size_t count = 0;
    std::uint16_t sum = 0;
    EXPECT_EQ(m_transfer.ReadBlocks(m_conn, buffer, sizeof buffer, &count, &sum), 17);
    EXPECT_EQ(count, 150u);
    // Only the complete first block counts.
    EXPECT_EQ(sum, 100 * 'a');
}

TEST_F(LinkTest, APseudoTerminalCountsAsDsrOn)
{
    EXPECT_EQ(m_transfer.WaitForDsr(m_conn, true, 5), 0);
    // DSR never drops on a line without modem lines: the wait ends by its time-out.
    EXPECT_EQ(m_transfer.WaitForDsr(m_conn, false, 5), 14);
}

TEST_F(LinkTest, TheOpenablePortsAreListedByName)
{
    const auto lookup = [this](const std::string& name) {
        return name == "COM3" ? m_peer.Slave() : std::string("/dev/no-such-serial-port");
    };
    // While m_conn holds the slave open, the port is not listed; it appears as COM3 only after
    // ClosePort.
    EXPECT_TRUE(CPanelTransfer::ListOpenablePorts(lookup).empty());
    m_transfer.ClosePort(m_conn);
    EXPECT_EQ(CPanelTransfer::ListOpenablePorts(lookup), std::vector<std::string>{"COM3"});
}

namespace {

struct AnswerCase {
    int group;
    int number;
    // The quiet flag goes in and comes back changed. Unknown command (group 0, number 2) shows its
    // use: with 0 it gives 34 without a box and sets the flag to 1, with 1 already set it gives 19
    // and a box.
    int quietBefore;
    int result;
    int quietAfter;
    bool box;
    unsigned text;  // 0: "???"
    const char* name;
};
using test::PrintTo;

using PanelAnswers = test::TransferTest;

class PanelAnswerTest : public test::TransferTest, public ::testing::WithParamInterface<AnswerCase> {};

// text numbers: 544-554
const AnswerCase kAnswers[] = {
    {0, 1, 0, 19, 0, true, 544, "ChecksumFailure"},
    {0, 2, 0, 34, 1, false, 545, "UnknownCommandQuietly"},
    {0, 2, 1, 19, 1, true, 545, "UnknownCommandTheSecondTime"},
    {0, 3, 0, 19, 0, true, 546, "FatDamaged"},
    {0, 4, 0, 19, 0, true, 551, "PanelTimeOut"},
    {0, 5, 0, 49, 1, false, 553, "HeapFailureQuietly"},
    {0, 6, 0, 35, 1, false, 554, "LoaderOfType0"},
    {0, 7, 0, 48, 1, false, 554, "LoaderOfType1"},
    {0, 8, 0, 56, 1, false, 554, "LoaderOfType2"},
    {0, 9, 0, 57, 1, false, 554, "LoaderOfType3"},
    {0, 10, 0, 58, 1, false, 554, "LoaderOfType4"},
    {0, 11, 0, 19, 0, true, 545, "UnknownNumberOfGroup0"},
    {1, 0, 0, 19, 0, true, 547, "NoMemory"},
    {1, 1, 0, 19, 0, true, 548, "WrongFileSize"},
    {1, 2, 0, 19, 0, true, 549, "CompressionFailed"},
    {1, 3, 0, 19, 0, true, 550, "UnknownCompression"},
    {1, 4, 0, 19, 0, true, 545, "UnknownNumberOfGroup1"},
    {2, 0, 0, 19, 0, true, 552, "FileNotFound"},
    {2, 1, 0, 19, 0, true, 544, "ChecksumOfGroup2"},
    {2, 2, 0, 19, 0, true, 545, "UnknownNumberOfGroup2"},
    {3, 0, 0, 19, 0, true, 0, "UnknownGroup"},
};

}  // namespace

TEST_P(PanelAnswerTest, IsDecodedShownAndLogged)
{
    const AnswerCase& c = GetParam();
    CPanelConnection conn;
    // Either dialog pointer serves as the owner: this test sets the upload one, the success test
    // below the download one.
    conn.uploadDialog = &m_owner;
    int quiet = c.quietBefore;
    const std::uint8_t answer[3] = {'!', static_cast<std::uint8_t>(c.group), static_cast<std::uint8_t>(c.number)};
    EXPECT_EQ(m_transfer.CheckPanelAnswer(conn, 0, answer, &quiet), c.result);
    EXPECT_EQ(quiet, c.quietAfter);
    EXPECT_EQ(m_sink.Messages().size(), c.box ? 1u : 0u);
    const std::string text = c.text ? Text(c.text) : std::string("???");
    const std::string message = FormatResString(542, {text, c.group, c.number});
    // The same six lines, with an empty one at each end, are expected for every row, so an answer
    // that raises no box still leaves its trace in the log.
    const std::vector<std::string> lines{"", Text(608), "Error description:\t" + text,
                                         "Error group number:\t" + std::to_string(c.group),
                                         "Error number:\t" + std::to_string(c.number), ""};
    EXPECT_EQ(m_owner.log, lines);
    if (c.box) {
        EXPECT_EQ(m_sink.Messages()[0].text, message);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, PanelAnswerTest, ::testing::ValuesIn(kAnswers),
                         test::CaseName);

TEST_F(PanelAnswers, SuccessIsQuietAndAWrongFirstByteIsNoPanelAnswer)
{
    CPanelConnection conn;
    conn.downloadDialog = &m_owner;
    const std::uint8_t good[3] = {'!', 0, 0};
    const std::uint8_t wrong[3] = {'X', 0, 0};
    EXPECT_EQ(m_transfer.CheckPanelAnswer(conn, 0, good, nullptr), 0);
    EXPECT_TRUE(m_owner.log.empty());
    EXPECT_EQ(m_transfer.CheckPanelAnswer(conn, 0, wrong, nullptr), 19);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].text, FormatResString(542, {Text(541), 0, 0}));
    // The same wrong bytes with 20 already pending give 20 and add no second box.
    EXPECT_EQ(m_transfer.CheckPanelAnswer(conn, 20, wrong, nullptr), 20);
    EXPECT_EQ(m_sink.Messages().size(), 1u);
}

TEST_F(PanelAnswers, WithoutAnOwnerNoBoxIsShown)
{
    // Neither dialog is set, so there is nobody to own a box; the error still comes back as 19.
    CPanelConnection conn;
    const std::uint8_t answer[3] = {'!', 1, 0};
    EXPECT_EQ(m_transfer.CheckPanelAnswer(conn, 0, answer, nullptr), 19);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(LinkTest, EveryAcceptedCommandGoesOutAsItsFourByteFrame)
{
    for (const char* command : {"FW", "FO", "PC", "RC", "CP", "FC", "CE", "PW", "RW", "PI", "RO", "FR", "US", "UP",
                                "UR", "UC", "UT", "RP"}) {
        // The answer of the round before switched the port to 115200, so each round is put back to
        // 9600 first.
        ASSERT_EQ(m_transfer.SetPortBaud(m_conn, 9600, 0, false), 0);
        test::ScriptedLine line(m_peer, {{4, Bytes({'!', 0, 0})}});
        m_conn.command = command;
        EXPECT_EQ(m_transfer.SendCommand(m_conn, nullptr), 0) << command;
        EXPECT_EQ(line.Received(), Bytes({0x24, 7, command[0], command[1]})) << command;
    }
    // The match is exact: lower case, one letter, three letters and an empty command are all
    // refused, and the last check confirms that none of them reached the line.
    for (const char* refused : {"fo", "F", "FOX", ""}) {
        m_conn.command = refused;
        EXPECT_EQ(m_transfer.SendCommand(m_conn, nullptr), 16) << refused;
    }
    EXPECT_EQ(m_peer.ReceiveAll(), "");
}
