// The OQE driver's frames byte for byte: what it sends, written out by hand with their
// checksums, and how it reads each kind of reply, against a scripted line.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "inspector/plc/OqeDriverFixture.h"
#include "support/CaseNames.h"
#include "support/PtyPeer.h"

namespace oqetest {
namespace {

using oqetest::PrintTo;

using test::Bytes;
using test::LineStep;
using test::PtyPeer;
using test::ScriptedLine;

// The second byte of a frame is its whole length, checksum included, and the checksum brings the
// sum of the bytes to a multiple of 256: here 05 + 04 + 00 + F7 = 100 hex. The third byte of a
// query picks the answer wanted: 00 the status, 01 the version, 02 the info text.
const std::string kStatusQuery = Bytes({0x05, 0x04, 0x00, 0xF7});
const std::string kVersionQuery = Bytes({0x05, 0x04, 0x01, 0xF6});
const std::string kInfoQuery = Bytes({0x05, 0x04, 0x02, 0xF5});
const std::string kFetch = Bytes({0x02, 0x04, 0x40, 0xBA});
// The fourth byte of a status reply is a set of bits: 02 logged on, 10 log-on still running, 20
// job still running, 40 an info text to ask for. They combine, so 22 is logged on with a job
// running and 42 logged on with a text waiting.
const std::string kLoggedOff = Bytes({0x02, 0x05, 0x00, 0x00, 0xF9});
const std::string kLoggedOn = Bytes({0x02, 0x05, 0x00, 0x02, 0xF7});
const std::string kLoggedOnWithText = Bytes({0x02, 0x05, 0x00, 0x42, 0xB7});
const std::string kLogOnRunning = Bytes({0x02, 0x05, 0x00, 0x10, 0xE9});
const std::string kJobRunning = Bytes({0x02, 0x05, 0x00, 0x22, 0xD7});
const std::string kAck = Bytes({0x06});
const std::string kEot = Bytes({0x04});
// Version 2.1, controller name "CTL".
const std::string kVersionReply = Bytes({0x02, 0x08, 0x21, 'C', 'T', 'L', 0x00, 0xF2});

// An info reply: 02 1C, the result code, 24 text bytes and the checksum.
std::string InfoReply(int code, const std::string& text, int checksum)
{
    std::string reply = Bytes({0x02, 0x1C, code});
    std::string field = text;
    // The field has a fixed width, so a short text is filled up with zero bytes, which add nothing
    // to the checksum: for "Ok" 02 + 1C + 00 + 4F + 6B + 28 = 100 hex. The caller works the
    // checksum out by hand, so a changed text needs a new one.
    field.resize(24, '\0');
    return reply + field + Bytes({checksum});
}

const std::string kInfoOk = InfoReply(0x00, "Ok", 0x28);

// Opens the driver on one end of a pseudo terminal while a ScriptedLine plays the controller on
// the other. The number in a script step is the length of the frame awaited from the driver, and
// the string beside it is the reply to that frame.
class OqeFrameTest : public OqeDriverTest {
protected:
    void SetUp() override { OpenOn(m_peer.Slave()); }

    // The driver's idea of the status: logged on, from one status reply.
    void LogOnQuietly()
    {
        // The script ends with this function, which leaves the peer free for the test's own
        // ScriptedLine.
        ScriptedLine line(m_peer, {{4, kLoggedOn}});
        // The reply already says logged on, so no log-on frame follows the query. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_EQ(0, m_driver.LogOn());
        ASSERT_EQ(kStatusQuery, line.Received());
    }

    PtyPeer m_peer;
};

struct LogOnCase {
    const char* name;
    OqeChannel channel;
    std::string frame;
};
using test::PrintTo;

// Built on the driver fixture and not on OqeFrameTest, whose SetUp opens the line without channel
// parameters. Here they differ from case to case, so the test opens the line itself.
class OqeLogOnFrameTest : public OqeDriverTest, public ::testing::WithParamInterface<LogOnCase> {
protected:
    PtyPeer m_peer;
};

TEST_P(OqeLogOnFrameTest, SendsTheChannelParametersAndAsksForVersionAndInfoOnceLoggedOn)
{
    OpenOn(m_peer.Slave(), GetParam().channel);
    // The ACK only takes the log-on frame; whether the log-on worked is learned from the status.
    // The driver therefore repeats the query, first reading 10 (still running) and then 02 (logged
    // on).
    ScriptedLine line(m_peer, {{4, kLoggedOff},
                               {12, kAck},
                               {4, kLogOnRunning},
                               {4, kLoggedOn},
                               {4, kVersionReply},
                               {4, kInfoOk}});

    EXPECT_EQ(0, m_driver.LogOn());

    EXPECT_EQ(kStatusQuery + GetParam().frame + kStatusQuery + kStatusQuery + kVersionQuery + kInfoQuery,
              line.Received());
    EXPECT_EQ(0x21, m_driver.GetVersion());
    EXPECT_EQ("CTL", m_driver.GetControllerName());
    EXPECT_EQ("Ok", m_driver.GetResultText());
}

// The channel's fields do not travel in their own order: after 02 0C 00 and the flags (24 cut to
// 20) the fourth field goes first, 87 as 57 hex, then 105 as 69 and 1 as 01, then the four entry
// bytes. In the second case these add 1F hex to the sum, so the checksum drops from 11 to F2.
INSTANTIATE_TEST_SUITE_P(
    Channels, OqeLogOnFrameTest,
    ::testing::Values(
        // Only the high nibble of the flags travels, and the baud byte as the table has it.
        LogOnCase{"FlagsHighNibbleAndRawBaudByte", OqeChannel{0x24, 105, 1, 87, 0, 0, 0, 0},
                  Bytes({0x02, 0x0C, 0x00, 0x20, 0x57, 0x69, 0x01, 0x00, 0x00, 0x00, 0x00, 0x11})},
        LogOnCase{"EntryBytesSevenEightSixTen", OqeChannel{0x24, 105, 1, 87, 0x07, 0x08, 0x06, 0x0A},
                  Bytes({0x02, 0x0C, 0x00, 0x20, 0x57, 0x69, 0x01, 0x07, 0x08, 0x06, 0x0A, 0xF2})}),
    test::CaseName);

TEST_F(OqeFrameTest, AWriteJobOfFourBytesHasLengthSeventeenAndEndsWhenTheStatusSaysDone)
{
    LogOnQuietly();
    // Words, station 1, area byte 'D', start address 16.
    SetRequest(OqeRequestHead{kWidthWords, 1, 0x44, 0, 0, 0x0010}, 4, Bytes({0x34, 0x12, 0x78, 0x56}));
    ScriptedLine line(m_peer, {{17, kAck}, {4, kLoggedOn}});

    // The frame has 12 bytes of header, then the data and the checksum: 12 + 4 + 1 = 17, or 11
    // hex. The third byte is 10 for a write and 20 for a read, and the start address goes low byte
    // first, 16 as 10 00.
    EXPECT_TRUE(m_driver.StartWrite(kChannel, 0));
    EXPECT_EQ(kTransferRunning, State().transferState);
    EXPECT_EQ(kRequestStartedWrite, Request().bytes[kRequestFlags]);
    // The reply has neither the running bit nor the text bit, so one status query ends the write
    // and no info query follows.
    EXPECT_TRUE(m_driver.Poll(kChannel));

    EXPECT_EQ(Bytes({0x02, 0x11, 0x10, 0x02, 0x01, 0x44, 0x00, 0x00, 0x00, 0x10, 0x00, 0x04, 0x34, 0x12, 0x78,
                     0x56, 0x6E}) +
                  kStatusQuery,
              line.Received());
    EXPECT_EQ(kTransferFinished, State().transferState);
    EXPECT_EQ(0, State().result);
}

TEST_F(OqeFrameTest, AReadJobCarriesTheHeaderAndTheCountAndFetchesTheDataWhenDone)
{
    LogOnQuietly();
    // Words with the second address word set, station 1, area byte 'D', start address 300.
    SetRequest(OqeRequestHead{kWidthWords | kWidthHasWord2, 1, 0x44, 0, 0, 300}, 4);
    ScriptedLine line(m_peer, {{13, kAck},
                               {4, kLoggedOnWithText},
                               {4, kInfoOk},
                               {4, Bytes({0x02, 0x08, 0x04, 0x34, 0x12, 0x78, 0x56, 0xDE})}});

    EXPECT_TRUE(m_driver.StartRead(kChannel, 0));
    EXPECT_EQ(kRequestStartedRead, Request().bytes[kRequestFlags]);
    // One poll does all that is left: status 42 says the job is over and a text waits, so the info
    // text is asked for first and the data fetched after it. The fetch reply carries its byte
    // count, 04, before the data.
    EXPECT_TRUE(m_driver.Poll(kChannel));

    // The width byte 0A is words (02) together with the second address word flag (08), and the
    // address 300 is 012C hex, sent as 2C 01.
    EXPECT_EQ(Bytes({0x02, 0x0D, 0x20, 0x0A, 0x01, 0x44, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x04, 0x51}) + kStatusQuery +
                  kInfoQuery + kFetch,
              line.Received());
    EXPECT_EQ(kTransferFinished, State().transferState);
    EXPECT_EQ(0, State().result);
    EXPECT_EQ(Bytes({0x34, 0x12, 0x78, 0x56}), RequestData(4));
    EXPECT_EQ("Ok", m_driver.GetStatusText());
}

TEST_F(OqeFrameTest, AByteCountAbove128IsClampedInTheJob)
{
    LogOnQuietly();
    SetRequest(OqeRequestHead{}, 200);
    ScriptedLine line(m_peer, {{13, kAck}});

    EXPECT_TRUE(m_driver.StartRead(kChannel, 0));

    EXPECT_EQ(Bytes({0x02, 0x0D, 0x20, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x4F}),
              line.Received());
    // The clamped count is written back to the request record, so later steps that use the record
    // work with 128 and not with 200.
    EXPECT_EQ(128, Request().bytes[kRequestCount]);
}

struct TextPartCase {
    const char* name;
    std::function<void(COqeDriver&)> action;
    std::string sent;
    // Empty when the controller stays silent, which makes the driver fall back on its own name or
    // status text.
    std::string reply;
    std::string textPart;
    // Stays 0 while no version was asked for. The driver's own version 33 equals the 21 hex of the
    // scripted reply, so it is the name that tells those two cases apart.
    int version;
};

class OqeTextPartTest : public OqeFrameTest, public ::testing::WithParamInterface<TextPartCase> {};

TEST_P(OqeTextPartTest, FillsTheChannelTextPartFromTheReplyOrTheDriverItself)
{
    ScriptedLine line(m_peer, {{4, GetParam().reply}});

    GetParam().action(m_driver);

    EXPECT_EQ(GetParam().sent, line.Received());
    EXPECT_EQ(GetParam().textPart, TextPart());
    EXPECT_EQ(GetParam().version, m_driver.GetVersion());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, OqeTextPartTest,
    ::testing::Values(
        TextPartCase{"NameFromTheVersionReply", [](COqeDriver& d) { d.WriteDriverName(kChannel); }, kVersionQuery,
                     kVersionReply, "CTL", 0x21},
        TextPartCase{"NameWithoutAReply", [](COqeDriver& d) { d.WriteDriverName(kChannel); }, kVersionQuery, "",
                     "DRV", 33},
        TextPartCase{"StatusTextFromTheInfoReply", [](COqeDriver& d) { d.WriteStatusText(kChannel); }, kInfoQuery,
                     kInfoOk, "Ok", 0},
        TextPartCase{"StatusTextWithoutAReply", [](COqeDriver& d) { d.WriteStatusText(kChannel); }, kInfoQuery, "",
                     "OQE 1.00 (COM) Connection", 0}),
    test::CaseName);

TEST_F(OqeFrameTest, FieldsWithoutAZeroByteAreCutToTheirSize)
{
    // ABCD fills the four name bytes and A to X the 24 text bytes, so no zero byte ends either
    // field. A copy that ran on to the next zero would take in the checksum.
    ScriptedLine line(m_peer, {{4, Bytes({0x02, 0x08, 0x10, 'A', 'B', 'C', 'D', 0xDC})},
                               {4, InfoReply(0x00, "ABCDEFGHIJKLMNOPQRSTUVWX", 0xB6)}});

    m_driver.WriteDriverName(kChannel);
    EXPECT_EQ("ABCD", TextPart());
    m_driver.WriteStatusText(kChannel);
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRSTUVWX", TextPart());
}

struct StatusReplyCase {
    const char* name;
    std::string reply;
    int status;
    std::string statusText;
};

class OqeStatusReplyTest : public OqeFrameTest, public ::testing::WithParamInterface<StatusReplyCase> {};

// A status query expects a frame: anything else is a protocol error after a pause.
TEST_P(OqeStatusReplyTest, GivesTheStatusOfTheReply)
{
    ScriptedLine line(m_peer, {{4, GetParam().reply}});

    // LogOn serves here as the way to send one status query: its result is the status code, and
    // after an error it stops without sending a log-on frame.
    EXPECT_EQ(GetParam().status, m_driver.LogOn());

    EXPECT_EQ(kStatusQuery, line.Received());
    EXPECT_EQ(GetParam().status, m_driver.GetStatusCode());
    EXPECT_EQ(GetParam().statusText, m_driver.GetStatusText());
}

std::string OverLongStatusReply()
{
    // 255 bytes announced: more than the reply buffer holds.
    std::string reply = Bytes({0x02, 0xFF, 0x00, 0x02});
    // Four bytes, 250 zeros and the checksum make up the 255 announced. The sum is 200 hex, so the
    // checksum holds and the length alone leads to 103 instead of 104.
    reply.resize(254, '\0');
    return reply + Bytes({0xFD});
}

// The code tells how far the reply got: nothing at all is 100, a frame that breaks off is 102, a
// complete one with a wrong sum is 104. A wrong first byte or an impossible length is 103, even
// where the checksum is right, as in 02 04 00 FA.
INSTANTIATE_TEST_SUITE_P(
    Replies, OqeStatusReplyTest,
    ::testing::Values(StatusReplyCase{"LoggedOn", kLoggedOn, 0, "OQE 1.00 (COM) Ready"},
                      StatusReplyCase{"WrongChecksum", Bytes({0x02, 0x05, 0x00, 0x02, 0xF8}), 104,
                                      "OQE 1.00 (COM) Checksum"},
                      StatusReplyCase{"NoReply", "", 100, "OQE 1.00 (COM) Connection"},
                      StatusReplyCase{"OnlyTheFrameStart", Bytes({0x02}), 102, "OQE 1.00 (COM) Timeout"},
                      StatusReplyCase{"FrameCutShort", Bytes({0x02, 0x05, 0x00}), 102, "OQE 1.00 (COM) Timeout"},
                      StatusReplyCase{"AckInsteadOfAFrame", kAck, 103, "OQE 1.00 (COM) Protocol"},
                      StatusReplyCase{"EotInsteadOfAFrame", kEot, 103, "OQE 1.00 (COM) Protocol"},
                      StatusReplyCase{"Nak", Bytes({0x15}), 103, "OQE 1.00 (COM) Protocol"},
                      StatusReplyCase{"Bel", Bytes({0x07}), 103, "OQE 1.00 (COM) Protocol"},
                      StatusReplyCase{"ShorterThanAStatusReply", Bytes({0x02, 0x04, 0x00, 0xFA}), 103,
                                      "OQE 1.00 (COM) Protocol"},
                      StatusReplyCase{"LengthBelowFour", Bytes({0x02, 0x01}), 103, "OQE 1.00 (COM) Protocol"},
                      StatusReplyCase{"LongerThanTheBuffer", OverLongStatusReply(), 103, "OQE 1.00 (COM) Protocol"}),
    test::CaseName);

TEST_F(OqeFrameTest, AnUnexpectedByteWhereAFrameBelongsCostsFiveSecondsOfTheClock)
{
    ScriptedLine line(m_peer, {{4, kAck}});
    const auto before = m_clock.Now();

    EXPECT_EQ(103, m_driver.LogOn());

    EXPECT_GE(m_clock.Now() - before, std::chrono::milliseconds(5000));
}

TEST_F(OqeFrameTest, AnOverLongFrameIsReadToItsEndSoTheNextReplyIsUnderstood)
{
    // Bytes of the long frame left on the line would be read as the start of the next reply, and
    // the second LogOn would fail as well.
    ScriptedLine line(m_peer, {{4, OverLongStatusReply()}, {4, kLoggedOn}});

    EXPECT_EQ(103, m_driver.LogOn());
    EXPECT_EQ(0, m_driver.LogOn());
    EXPECT_EQ(kStatusQuery + kStatusQuery, line.Received());
}

struct JobReplyCase {
    const char* name;
    std::string reply;
    bool started;
    int status;
};

class OqeJobReplyTest : public OqeFrameTest, public ::testing::WithParamInterface<JobReplyCase> {};

// A job expects one byte: ACK takes it, EOT refuses it, a frame counts as taken.
TEST_P(OqeJobReplyTest, TakesTheJobOnlyWhenTheControllerDoes)
{
    LogOnQuietly();
    SetRequest(OqeRequestHead{}, 1, Bytes({0x5A}));
    ScriptedLine line(m_peer, {{14, GetParam().reply}});

    EXPECT_EQ(GetParam().started, m_driver.StartWrite(kChannel, 0));

    EXPECT_EQ(Bytes({0x02, 0x0E, 0x10, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x5A, 0x83}),
              line.Received());
    EXPECT_EQ(GetParam().status, m_driver.GetStatusCode());
    // A refused job leaves the transfer marked as running too, so the state alone does not tell
    // whether the controller took it; the return value and the status code do.
    EXPECT_EQ(kTransferRunning, State().transferState);
}

// EOT has a code of its own, 107, because it is a proper refusal, while NAK and BEL count as
// protocol errors.
INSTANTIATE_TEST_SUITE_P(Replies, OqeJobReplyTest,
                         ::testing::Values(JobReplyCase{"Ack", kAck, true, 0}, JobReplyCase{"Eot", kEot, false, 107},
                                           JobReplyCase{"Nak", Bytes({0x15}), false, 103},
                                           JobReplyCase{"Bel", Bytes({0x07}), false, 103},
                                           JobReplyCase{"NoReply", "", false, 100},
                                           JobReplyCase{"AFrame", kLoggedOn, true, 0}),
                         test::CaseName);

TEST_F(OqeFrameTest, ASecondLogOnIsNotSentWhileTheStatusSaysLoggedOn)
{
    LogOnQuietly();
    // With no reply scripted, a query would show in Received and end in 100. The 0 comes from the
    // status the driver remembers.
    ScriptedLine line(m_peer, {});

    EXPECT_EQ(0, m_driver.LogOn());
    EXPECT_EQ("", line.Received());
}

}  // namespace
}  // namespace oqetest
