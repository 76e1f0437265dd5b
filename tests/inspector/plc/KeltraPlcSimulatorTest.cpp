// The simulated KELTRA PLC on its own, seen from a bare serial line: what it answers to
// frames it cannot accept, which the driver never sends.

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/SerialPort.h"
#include "sim/KeltraPlcSimulator.h"
#include "support/CaseNames.h"
#include "support/PtyPeer.h"

namespace {

using test::Bytes;

// The port is opened in the constructor body, once the pseudo-terminal and the PLC on it exist.
// Members go in reverse order, so the port is gone before its far end. gtest builds a new fixture
// for each test, so recorded frames and memory do not carry over.
class KeltraPlcSimulatorTest : public ::testing::Test {
protected:
    KeltraPlcSimulatorTest() { m_port.Open(m_peer.Slave()); }

    // Sends the bytes and gives the answer of the given length; fewer bytes only when
    // the PLC sent no more.
    std::string Exchange(const std::string& bytes, std::size_t answerLength)
    {
        m_port.Write(bytes.data(), bytes.size(), std::chrono::milliseconds(2000));
        std::string answer(answerLength, '\0');
        std::size_t got = 0;
        m_port.Read(answer.data(), answerLength, got, std::chrono::milliseconds(5000));
        // Cutting to the bytes that came keeps a short answer from passing as one padded with
        // zeros.
        answer.resize(got);
        return answer;
    }

    test::PtyPeer m_peer;
    test::KeltraPlcSimulator m_plc{m_peer};
    platform::SerialPort m_port;
};

struct RefusalCase {
    const char* name;
    std::string frame;
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeltraPlcRefusalTest : public KeltraPlcSimulatorTest, public ::testing::WithParamInterface<RefusalCase> {};

// The first frame would need the XOR 0x84 (0x07 ^ 0x82 ^ 0x01). The second has it right but asks
// for 0x0000 to 0x0100, both ends included, which is 257 bytes.
const RefusalCase kRefusalCases[] = {
    {"ARequestWithAWrongXor", Bytes({0x0C, 0x07, 0x82, 0x00, 0x00, 0x00, 0x01, 0x00})},
    {"ABlockOfMoreThan255Bytes", Bytes({0x0C, 0x07, 0x82, 0x00, 0x00, 0x01, 0x00, 0x84})},
    {"DataWithoutAWriteRequest", Bytes({0x0C, 0x07, 0x14, 0x01, 0x55, 0x47})},
    {"AnUnknownCommand", Bytes({0x0C, 0x07, 0x99})},
};

TEST_P(KeltraPlcRefusalTest, AnswersNak)
{
    EXPECT_EQ(Exchange(GetParam().frame, 1), Bytes({0x15}));
    // A refused frame is still recorded, and only once.
    EXPECT_EQ(m_plc.Frames().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Frames, KeltraPlcRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         test::CaseName);

TEST_F(KeltraPlcSimulatorTest, PassesOverNoiseBeforeAFrameAndRecordsEveryByte)
{
    m_plc.SetBaseAddress(0xABCD);
    const std::string request = Bytes({0x0C, 0x07, 0x82, 0x00, 0x40, 0x00, 0x41, 0x84});
    // The 0x07 in the noise starts no frame, because no 0x0C stands before it.
    EXPECT_EQ(Exchange(Bytes({0x55, 0x07}) + request, 7), Bytes({0x0C, 0x07, 0x14, 0x02, 0xAB, 0xCD, 0x77}));
    // The recorded frame leaves out the leading 0x0C, while Received() keeps it and the noise.
    EXPECT_EQ(m_plc.Frames(), (std::vector<std::string>{request.substr(1)}));
    EXPECT_EQ(m_plc.Received(), Bytes({0x55, 0x07}) + request);
}

TEST_F(KeltraPlcSimulatorTest, AWrongCountInTheDataFrameIsRefusedAndWritesNothing)
{
    EXPECT_EQ(Exchange(Bytes({0x0C, 0x07, 0x83, 0x01, 0x00, 0x01, 0x01, 0x85}), 1), Bytes({0x06}));
    // The request announced two bytes, 0x0100 to 0x0101. This frame carries one, with a correct
    // XOR (0x07 ^ 0x14 ^ 0x01 ^ 0xAA = 0xB8), so only the count can bring the NAK.
    EXPECT_EQ(Exchange(Bytes({0x0C, 0x07, 0x14, 0x01, 0xAA, 0xB8}), 1), Bytes({0x15}));
    EXPECT_EQ(m_plc.Memory(0x0100, 2), Bytes({0x00, 0x00}));
}

}  // namespace
