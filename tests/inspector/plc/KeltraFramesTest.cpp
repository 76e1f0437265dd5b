// The bytes of every KELTRA frame, written by hand from the protocol: 0C, the frame, and
// the XOR of the frame's bytes (the 0C left out); replies checked from h0 to the last
// data byte.

#include <cstdint>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KeltraTestLine.h"
#include "inspector/plc/SerialPort.h"
#include "support/CaseNames.h"

namespace {

using test::Bytes;

// Checks the KELTRA driver byte for byte against a scripted peer that answers with prepared
// replies instead of simulating a PLC. Each script starts with a base address reply, because Open
// sends the base read before any transfer. Later steps answer the transfer itself, and the tests
// compare the bytes sent, the channel result and the request's data. Where the order of port calls
// matters, NotingFactory builds a driver whose port calls pass through a NotingPort, which records
// them before the real port's answer is judged.
const std::string kReadBaseFrame = Bytes({0x0C, 0x07, 0x82, 0x00, 0x40, 0x00, 0x41, 0x84});
// Replies of the PLC with the base address 0, 0x1000 and 0x1234.
const std::string kBaseZero = Bytes({0x0C, 0x07, 0x14, 0x02, 0x00, 0x00, 0x11});
// The XOR runs over 07 14 02 10 00: 07 ^ 14 = 13, ^ 02 = 11, ^ 10 = 01, and the final 00 changes
// nothing.
const std::string kBase1000 = Bytes({0x0C, 0x07, 0x14, 0x02, 0x10, 0x00, 0x01});
const std::string kBase1234 = Bytes({0x0C, 0x07, 0x14, 0x02, 0x12, 0x34, 0x37});

TEST(KeltraFrames, OpeningReadsTheBaseAddressPublishedAt64HighByteFirst)
{
    test::KeltraLine line;
    // The 8 is the length of a request frame: 0C, six bytes and the XOR. A data frame with two
    // data bytes has 7.
    test::ScriptedLine plc(line.Peer(), {{8, kBase1234}});
    ASSERT_TRUE(line.Open());
    EXPECT_EQ(plc.Received(), kReadBaseFrame);
    EXPECT_EQ(line.Driver()->GetBaseAddress(), 0x1234);
    EXPECT_EQ(line.Driver()->GetStatusText(), "KELTRA 7xx 1.00 (COM) Ready");
    EXPECT_EQ(line.State().kind, kChannelPcDriver);
}

TEST(KeltraFrames, ReadsABlockAtTheRequestAddressPlusTheBase)
{
    test::KeltraLine line;
    test::ScriptedLine plc(line.Peer(), {{8, kBase1000},
                                         {8, Bytes({0x0C, 0x07, 0x14, 0x04, 0xDE, 0xAD, 0xBE, 0xEF, 0x35})}});
    ASSERT_TRUE(line.Open());
    ASSERT_TRUE(line.Read(0x0010, 4));
    // First address 0x1000 + 0x0010 = 0x1010, last address 0x1010 + 4 - 1 = 0x1013. The frame
    // names the last address, not a count.
    EXPECT_EQ(plc.Received(), kReadBaseFrame + Bytes({0x0C, 0x07, 0x82, 0x10, 0x10, 0x10, 0x13, 0x86}));
    EXPECT_EQ(line.RequestData(0, 4), Bytes({0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(line.State().transferState, kTransferFinished);
    EXPECT_EQ(line.State().result, 0);
    EXPECT_EQ(g_requestRecords[0].bytes[kRequestFlags], kRequestStartedRead);
}

TEST(KeltraFrames, WritesABlockAsRequestAcknowledgementDataFrameAcknowledgement)
{
    test::KeltraLine line;
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}, {8, Bytes({0x06})}, {7, Bytes({0x06})}});
    ASSERT_TRUE(line.Open());
    ASSERT_TRUE(line.Write(0x0100, Bytes({0xAA, 0x55})));
    // A write request differs from a read request in 83 instead of 82. The data frame then has the
    // same form as a read reply: 07 14, the count, the data and the XOR, here 11 ^ AA ^ 55 = EE.
    EXPECT_EQ(plc.Received(), kReadBaseFrame + Bytes({0x0C, 0x07, 0x83, 0x01, 0x00, 0x01, 0x01, 0x85})
                                  + Bytes({0x0C, 0x07, 0x14, 0x02, 0xAA, 0x55, 0xEE}));
    EXPECT_EQ(line.State().transferState, kTransferFinished);
    EXPECT_EQ(line.State().result, 0);
    EXPECT_EQ(g_requestRecords[0].bytes[kRequestFlags], kRequestStartedWrite);
}

// The request address is stored low byte first, the base is added in 16 bits, and the
// first and last address go on the line high byte first.
struct AddressCase {
    const char* name;
    std::string baseReply;
    uint16_t requestAddress;
    uint8_t count;
    std::string frame;
};

void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeltraAddressTest : public ::testing::TestWithParam<AddressCase> {};

// In SumPassesTheTop, 0xF000 + 0x1234 = 0x10234 is cut to 0x0234, so the frame equals that of
// BaseZero. In LastAddressPassesTheTop the first address 0xFFFE still fits, but 0xFFFE + 4 - 1 =
// 0x10001 becomes 0x0001, so the last address is lower than the first.
const AddressCase kAddressCases[] = {
    {"BaseZero", kBaseZero, 0x0234, 2, Bytes({0x0C, 0x07, 0x82, 0x02, 0x34, 0x02, 0x35, 0x84})},
    {"SumPassesTheTop", Bytes({0x0C, 0x07, 0x14, 0x02, 0xF0, 0x00, 0xE1}), 0x1234, 2,
     Bytes({0x0C, 0x07, 0x82, 0x02, 0x34, 0x02, 0x35, 0x84})},
    {"LastAddressPassesTheTop", Bytes({0x0C, 0x07, 0x14, 0x02, 0xFF, 0xFE, 0x10}), 0x0000, 4,
     Bytes({0x0C, 0x07, 0x82, 0xFF, 0xFE, 0x00, 0x01, 0x85})},
};

TEST_P(KeltraAddressTest, SendsTheFirstAndLastAddressWrappedInSixteenBits)
{
    const AddressCase& c = GetParam();
    std::string reply = Bytes({0x0C, 0x07, 0x14, c.count});
    // The reply needs a fitting XOR or the read would end with Checksum. It starts from the three
    // header bytes without the 0C; for count 2 it goes 11, ^ 01 = 10, ^ 02 = 12.
    std::uint8_t x = 0x07 ^ 0x14 ^ c.count;
    for (int i = 0; i < c.count; ++i) {
        reply.push_back(static_cast<char>(i + 1));
        x ^= static_cast<std::uint8_t>(i + 1);
    }
    reply.push_back(static_cast<char>(x));
    test::KeltraLine line;
    test::ScriptedLine plc(line.Peer(), {{8, c.baseReply}, {8, reply}});
    ASSERT_TRUE(line.Open());
    ASSERT_TRUE(line.Read(c.requestAddress, c.count));
    EXPECT_EQ(plc.Received(), kReadBaseFrame + c.frame);
    EXPECT_EQ(line.State().result, 0);
}

INSTANTIATE_TEST_SUITE_P(Addresses, KeltraAddressTest, ::testing::ValuesIn(kAddressCases),
                         test::CaseName);

TEST(KeltraFrames, AReplyWhoseXorTakesInTheLeading0CIsRefusedAndTheDataStay)
{
    test::KeltraLine line;
    // The right XOR of 07 14 02 AB CD is 77; this one also covers the 0C.
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}, {8, Bytes({0x0C, 0x07, 0x14, 0x02, 0xAB, 0xCD, 0x7B})}});
    ASSERT_TRUE(line.Open());
    // Filled by hand so that the request holds 11 22 before the read; data taken over from the
    // refused reply would replace them.
    test::KeltraLine::SetRequest(0, 0x0000, 2, Bytes({0x11, 0x22}));
    ASSERT_TRUE(line.Manager().StartRead(0, 0));
    ASSERT_TRUE(line.Manager().Poll(0));
    plc.Received();
    EXPECT_EQ(line.State().result, kStatusChecksum);
    EXPECT_EQ(line.Driver()->GetStatusText(), "KELTRA 7xx 1.00 (COM) Checksum");
    EXPECT_EQ(line.RequestData(0, 2), Bytes({0x11, 0x22}));
}

// The third header byte claims nine data bytes, yet the driver takes the two it asked for. Only
// the XOR has to fit: 00 ^ FF ^ 09 = F6, ^ AB = 5D, ^ CD = 90.
TEST(KeltraFrames, TheHeaderBytesOfAReplyAreNotChecked)
{
    test::KeltraLine line;
    // Header 00 FF 09 instead of 07 14 02; the XOR over the header and data fits.
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}, {8, Bytes({0x0C, 0x00, 0xFF, 0x09, 0xAB, 0xCD, 0x90})}});
    ASSERT_TRUE(line.Open());
    ASSERT_TRUE(line.Read(0x0000, 2));
    plc.Received();
    EXPECT_EQ(line.State().result, 0);
    EXPECT_EQ(line.RequestData(0, 2), Bytes({0xAB, 0xCD}));
}

// A port in front of the driver's own that notes every call the driver makes, and can
// make every write fail.
class NotingPort : public CCommPort {
public:
    NotingPort() : CCommPort("") {}

    // Keeps a plain pointer without owning the port. It must be called before any forwarding
    // method, since these use m_real without a null check.
    void Attach(CCommPort* real) { m_real = real; }
    bool Open(int, int, int, int, int, int) override { return false; }
    bool Close() override { return false; }
    // Purge, HasInput and SetWriteTimeout are passed on without a note, so they do not appear in
    // the expected call lists.
    bool Purge(int which) override { return m_real->Purge(which); }
    bool HasInput() override { return m_real->HasInput(); }
    uint32_t SetReadTimeout(uint32_t ms) override
    {
        Note("timeout " + std::to_string(ms));
        return m_real->SetReadTimeout(ms);
    }
    uint32_t SetWriteTimeout(uint32_t ms) override { return m_real->SetWriteTimeout(ms); }
    bool WriteByte(uint8_t byte) override
    {
        // Noted before the attempt, so a write that fails is in the list as well; with failWrites
        // set, nothing reaches the real port.
        Note("write " + Hex(std::string(1, static_cast<char>(byte))));
        return !failWrites && m_real->WriteByte(byte);
    }
    bool WriteString(const std::string& text) override
    {
        Note("write " + Hex(text));
        return !failWrites && m_real->WriteString(text);
    }
    bool ReadByte(uint8_t& byte) override
    {
        // Noted after the call, because the byte is known only then; a read that brings nothing is
        // kept as "read none".
        const bool got = m_real->ReadByte(byte);
        Note(got ? "read " + Hex(std::string(1, static_cast<char>(byte))) : "read none");
        return got;
    }
    void BeginTransmit() override { Note("begin"); }
    void EndTransmit() override { Note("end"); }

    std::vector<std::string> calls;
    bool failWrites = false;

private:
    void Note(const std::string& call) { calls.push_back(call); }
    static std::string Hex(const std::string& bytes)
    {
        static const char digits[] = "0123456789ABCDEF";
        std::string text;
        for (const char byte : bytes) {
            // A plain char may be signed; without the cast a byte such as 0x82 could turn negative
            // and index outside the digits.
            const auto value = static_cast<std::uint8_t>(byte);
            if (!text.empty())
                text += ' ';
            text += digits[value >> 4];
            text += digits[value & 0x0F];
        }
        return text;
    }

    CCommPort* m_real = nullptr;
};

// Puts the noting port between the driver and its real port by overriding Line(), while Port()
// still gives the real one.
class NotingKeltraDriver : public CKeltraDriver {
public:
    using CKeltraDriver::CKeltraDriver;

    const SerialLineRecord* LineRecord() const
    {
        const auto* port = dynamic_cast<const CSerialPort*>(Port());
        return port ? &port->GetLineRecord() : nullptr;
    }

    // Mutable because Line() is const but has to attach the real port and hand out a pointer that
    // can be written through.
    mutable NotingPort noting;

protected:
    CCommPort* Line() const override
    {
        // Attached anew on each call, so the forwarding follows whatever Port() returns now.
        // Without a real port Line() gives null, and the noting port is not used with a null
        // target.
        noting.Attach(Port());
        return Port() ? &noting : nullptr;
    }
};

std::unique_ptr<CPlcDriver> NotingFactory(int slot, const std::string& key, const std::string& name)
{
    if (slot != kSlotKeltra)
        return nullptr;
    return std::make_unique<NotingKeltraDriver>(key, name);
}

// Null unless the line was built with NotingFactory, and the tests use the result without checking
// it.
NotingKeltraDriver* Noting(const test::KeltraLine& line)
{
    return dynamic_cast<NotingKeltraDriver*>(line.Driver());
}

// The wait is 250 ms for the first byte of the reply and 100 ms for each one after it. The bytes
// between 0C and the XOR go out as one string.
const std::vector<std::string> kBaseReadCalls = {
    "begin", "write 0C", "write 07 82 00 40 00 41", "write 84", "end", "timeout 250", "read 0C",
    "timeout 100", "read 07", "read 14", "read 02", "read 00", "read 00", "read 11",
};

TEST(KeltraFrames, EachFrameIsBracketedFromItsStartByteToItsXor)
{
    test::KeltraLine line(NotingFactory);
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}, {8, Bytes({0x06})}, {7, Bytes({0x06})}});
    ASSERT_TRUE(line.Open());
    EXPECT_EQ(Noting(line)->noting.calls, kBaseReadCalls);
    // Drops the calls of the base read made by Open, so that the list holds those of the write
    // alone.
    Noting(line)->noting.calls.clear();
    ASSERT_TRUE(line.Write(0x0100, Bytes({0xAA, 0x55})));
    plc.Received();
    // An acknowledgement is a single byte, so the change to 100 ms seen in the base read does not
    // occur.
    const std::vector<std::string> writeCalls = {
        "begin", "write 0C", "write 07 83 01 00 01 01", "write 85",    "end", "timeout 250", "read 06",
        "begin", "write 0C", "write 07 14 02 AA 55",    "write EE",    "end", "timeout 250", "read 06",
    };
    EXPECT_EQ(Noting(line)->noting.calls, writeCalls);
}

TEST(KeltraFrames, AFailedWriteClosesTheBracketAndGivesHardwareAfterTheDeviceName)
{
    test::KeltraLine line(NotingFactory);
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}});
    ASSERT_TRUE(line.Open());
    plc.Received();
    NotingPort& port = Noting(line)->noting;
    port.calls.clear();
    port.failWrites = true;
    ASSERT_TRUE(line.Read(0x0000, 2));
    // The driver stops at the first failed byte: no further write, no time-out set and no read,
    // but "end" still follows "begin".
    EXPECT_EQ(port.calls, (std::vector<std::string>{"begin", "write 0C", "end"}));
    EXPECT_EQ(line.State().result, kStatusHardware);
    EXPECT_EQ(line.Driver()->GetStatusText(), "KELTRA 7xx 1.00 (COM) Hardware");
    // The fault tests expect 1 here for errors in the PLC's answers; a failed write to the port
    // gives 0.
    EXPECT_EQ(line.Driver()->GetStatus().GetFlag(), 0);
}

TEST(KeltraFrames, TheLineIsEightBitsNoParityTwoStopBitsWithoutFlowControl)
{
    test::KeltraLine line(NotingFactory);
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}});
    ASSERT_TRUE(line.Open());
    plc.Received();
    // Taken from the real serial port behind the noting one, which holds no line record of its
    // own.
    const SerialLineRecord* record = Noting(line)->LineRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->line.baudRate, 9600);
    EXPECT_EQ(record->line.dataBits, 8);
    EXPECT_EQ(record->line.parity, platform::SerialParity::None);
    EXPECT_EQ(record->line.stopBits, 2);
    EXPECT_EQ(record->line.flow, platform::SerialFlowControl::None);
}

// The reads the driver made, in order.
std::vector<std::string> Reads(const std::vector<std::string>& calls)
{
    std::vector<std::string> reads;
    // Searching from position 0 matches only calls that begin with "read"; "read none" counts too,
    // so a wait that ended empty shows in the list.
    for (const std::string& call : calls)
        if (call.rfind("read", 0) == 0)
            reads.push_back(call);
    return reads;
}

// Each case answers a read of two bytes; the driver takes no more bytes than the reply
// of its own request can have, whatever the line sends.
struct ReplyCase {
    const char* name;
    std::string reply;
    int status;
    std::vector<std::string> reads;
};

void PrintTo(const ReplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeltraReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// A wrong start byte ends the read after one byte, with 299 left untouched. In
// AHeaderClaimingMoreData the count byte FF is taken into the XOR, 07 ^ 14 ^ FF ^ AB ^ CD = 8A,
// but the number of data bytes comes from the request, so seven bytes are read and 01 02 03 are
// not.
const ReplyCase kReplyCases[] = {
    {"GarbageInsteadOfTheStartByte", std::string(300, '\x55'), kStatusConnection, {"read 55"}},
    {"AReplyBrokenOff", Bytes({0x0C, 0x07, 0x14, 0x02, 0xAB}), kStatusTimeout,
     {"read 0C", "read 07", "read 14", "read 02", "read AB", "read none"}},
    {"MoreBytesAfterTheReply", Bytes({0x0C, 0x07, 0x14, 0x02, 0xAB, 0xCD, 0x77}) + std::string(200, '\x0C'),
     kStatusReady, {"read 0C", "read 07", "read 14", "read 02", "read AB", "read CD", "read 77"}},
    {"AHeaderClaimingMoreData", Bytes({0x0C, 0x07, 0x14, 0xFF, 0xAB, 0xCD, 0x8A, 0x01, 0x02, 0x03}), kStatusReady,
     {"read 0C", "read 07", "read 14", "read FF", "read AB", "read CD", "read 8A"}},
};

TEST_P(KeltraReplyTest, TakesNoMoreThanTheReplyOfItsOwnRequest)
{
    test::KeltraLine line(NotingFactory);
    test::ScriptedLine plc(line.Peer(), {{8, kBaseZero}, {8, GetParam().reply}});
    ASSERT_TRUE(line.Open());
    NotingPort& port = Noting(line)->noting;
    port.calls.clear();
    test::KeltraLine::SetRequest(0, 0x0000, 2, Bytes({0x11, 0x22}));
    ASSERT_TRUE(line.Manager().StartRead(0, 0));
    ASSERT_TRUE(line.Manager().Poll(0));
    plc.Received();
    EXPECT_EQ(line.State().result, GetParam().status);
    EXPECT_EQ(Reads(port.calls), GetParam().reads);
    // The data reach the request only when the whole reply is good; the AB already received in
    // AReplyBrokenOff must not show.
    EXPECT_EQ(line.RequestData(0, 2), GetParam().status == kStatusReady ? Bytes({0xAB, 0xCD}) : Bytes({0x11, 0x22}));
}

INSTANTIATE_TEST_SUITE_P(Replies, KeltraReplyTest, ::testing::ValuesIn(kReplyCases),
                         test::CaseName);

}  // namespace
