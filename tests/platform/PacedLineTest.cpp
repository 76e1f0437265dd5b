#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/SerialPort.h"
#include "support/PacedLine.h"
#include "support/PtyPeer.h"

using platform::SerialLineSettings;
using platform::SerialParity;
using platform::SerialPort;
using platform::SerialResult;
using std::chrono::milliseconds;
using test::PacedLine;

namespace {

constexpr milliseconds kGenerous{10000};

std::string Pattern(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>('A' + i % 26));
    return bytes;
}

std::size_t Queued(SerialPort& port)
{
    std::size_t queued = 0;
    EXPECT_EQ(port.OutputWaiting(queued), SerialResult::Ok);
    return queued;
}

// Waits (boundedly) until the line's transmitter has taken count bytes.
bool WaitTaken(const PacedLine& line, std::size_t count)
{
    for (int i = 0; i < 5000 && line.TakenFromProgram() < count; ++i)
        std::this_thread::sleep_for(milliseconds(1));
    return line.TakenFromProgram() >= count;
}

class PacedLineFifo : public testing::TestWithParam<PacedLine::Fifo> {};

std::string FifoName(const testing::TestParamInfo<PacedLine::Fifo>& info)
{
    return info.param == PacedLine::Fifo::Sixteen ? "SixteenByteFifo" : "NoFifo";
}

}  // namespace

namespace test {

void PrintTo(PacedLine::Fifo fifo, std::ostream* out)
{
    *out << (fifo == PacedLine::Fifo::Sixteen ? "a 16-byte FIFO" : "no FIFO");
}

}  // namespace test

// A pseudo-terminal alone reports an empty output queue at once; on the paced line the
// bytes the transmitter has not taken stay in the queue, as on a UART's driver.
TEST_P(PacedLineFifo, BytesNotYetTakenAreTheOutputQueue)
{
    test::PtyPeer device;
    PacedLine line(device.Slave(), GetParam());
    ASSERT_TRUE(line.Ready());
    line.HoldOutput(true);
    SerialPort port;
    ASSERT_EQ(port.Open(line.Slave()), SerialResult::Ok);
    ASSERT_EQ(port.SetBaudRate(9600), SerialResult::Ok);
    const std::string bytes = Pattern(40);
    ASSERT_EQ(port.Write(bytes.data(), bytes.size(), kGenerous), SerialResult::Ok);
    EXPECT_EQ(Queued(port), 40u);
    line.HoldOutput(false);
    EXPECT_EQ(device.Receive(bytes.size()), bytes);
    EXPECT_EQ(Queued(port), 0u);
    EXPECT_EQ(line.SentFromProgram(), 40u);
}

// The transmitter holds at most its FIFO's depth (one byte without a FIFO) beyond what it
// has put on the line: the queue empties that many bytes before the last has gone.
TEST_P(PacedLineFifo, TheTransmitterHoldsAtMostItsDepth)
{
    test::PtyPeer device;
    PacedLine line(device.Slave(), GetParam());
    ASSERT_TRUE(line.Ready());
    const std::size_t depth = GetParam() == PacedLine::Fifo::Sixteen ? 16 : 1;
    EXPECT_EQ(line.Depth(), depth);
    SerialPort port;
    ASSERT_EQ(port.Open(line.Slave()), SerialResult::Ok);
    ASSERT_EQ(port.SetBaudRate(19200), SerialResult::Ok);
    const std::string bytes = Pattern(120);
    ASSERT_EQ(port.Write(bytes.data(), bytes.size(), kGenerous), SerialResult::Ok);
    std::size_t most = 0;
    while (line.SentFromProgram() < bytes.size()) {
        const std::size_t taken = bytes.size() - Queued(port);
        const std::size_t sent = line.SentFromProgram();
        ASSERT_LE(taken, sent + depth);
        most = std::max(most, taken - std::min(taken, sent));
        std::this_thread::sleep_for(milliseconds(1));
    }
    EXPECT_LE(most, depth);
    EXPECT_EQ(device.Receive(bytes.size()), bytes);
}

// Output the program discards never reaches the line; what it writes next does.
TEST_P(PacedLineFifo, DiscardedOutputNeverReachesTheLine)
{
    test::PtyPeer device;
    PacedLine line(device.Slave(), GetParam());
    ASSERT_TRUE(line.Ready());
    line.HoldOutput(true);
    SerialPort port;
    ASSERT_EQ(port.Open(line.Slave()), SerialResult::Ok);
    const std::string dropped = Pattern(30);
    ASSERT_EQ(port.Write(dropped.data(), dropped.size(), kGenerous), SerialResult::Ok);
    port.PurgeOutput();
    EXPECT_EQ(Queued(port), 0u);
    ASSERT_EQ(port.Write("xyz", 3, kGenerous), SerialResult::Ok);
    line.HoldOutput(false);
    EXPECT_EQ(device.Receive(3), "xyz");
    EXPECT_EQ(device.ReceiveAll(), "");
}

INSTANTIATE_TEST_SUITE_P(PacedLine, PacedLineFifo,
                         testing::Values(PacedLine::Fifo::None, PacedLine::Fifo::Sixteen), FifoName);

namespace {

struct Framing {
    const char* name;
    int baudRate;
    int dataBits;
    SerialParity parity;
    int stopBits;
    int bits;
};

void PrintTo(const Framing& framing, std::ostream* out)
{
    *out << framing.name;
}

class PacedLineFraming : public testing::TestWithParam<Framing> {};

}  // namespace

// Every character gets its start, data and stop bits at the rate the program set (a
// pseudo-terminal keeps eight data bits without parity whatever it is asked).
TEST_P(PacedLineFraming, EachCharacterTakesItsBitTimes)
{
    const Framing& framing = GetParam();
    test::PtyPeer device;
    PacedLine line(device.Slave(), PacedLine::Fifo::Sixteen);
    ASSERT_TRUE(line.Ready());
    SerialPort port;
    ASSERT_EQ(port.Open(line.Slave()), SerialResult::Ok);
    SerialLineSettings settings;
    settings.baudRate = framing.baudRate;
    settings.dataBits = framing.dataBits;
    settings.parity = framing.parity;
    settings.stopBits = framing.stopBits;
    ASSERT_EQ(port.Configure(settings), SerialResult::Ok);
    const std::string bytes = Pattern(20);
    ASSERT_EQ(port.Write(bytes.data(), bytes.size(), kGenerous), SerialResult::Ok);
    ASSERT_EQ(device.Receive(bytes.size()).size(), bytes.size());
    ASSERT_TRUE(WaitTaken(line, bytes.size()));
    EXPECT_NEAR(line.LineMicroseconds(), 20.0 * framing.bits * 1e6 / framing.baudRate, 0.01);
}

INSTANTIATE_TEST_SUITE_P(PacedLine, PacedLineFraming,
                         testing::Values(Framing{"OneStopBitAt115200", 115200, 8, SerialParity::None, 1, 10},
                                         Framing{"OneStopBitAt9600", 9600, 8, SerialParity::None, 1, 10},
                                         Framing{"TwoStopBitsAt38400", 38400, 8, SerialParity::None, 2, 11}),
                         [](const testing::TestParamInfo<Framing>& info) { return std::string(info.param.name); });
