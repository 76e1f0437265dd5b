#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/SerialPort.h"
#include "support/CountingClock.h"
#include "support/PacedLine.h"
#include "support/PtyPeer.h"

using platform::SerialPort;
using platform::SerialResult;
using std::chrono::milliseconds;
using test::PacedLine;

TEST(SerialPortLineWait, ACharacterTakesItsBitTimesRoundedUp)
{
    SerialPort port;
    EXPECT_EQ(port.CharacterTime(), std::chrono::microseconds(1042));  // 10 bits at 9600
}

// The drain waits as long as the queued bytes need at the set rate, not in short fixed
// slices: 100 bytes at 9600 baud without a FIFO are a handful of waits, not fifty.
TEST(SerialPortLineWait, TheDrainWaitsOnTheLine)
{
    test::PtyPeer device;
    PacedLine line(device.Slave(), PacedLine::Fifo::None);
    ASSERT_TRUE(line.Ready());
    test::CountingClock clock;
    SerialPort port(clock);
    ASSERT_EQ(port.Open(line.Slave()), SerialResult::Ok);
    const std::string bytes(100, 'd');
    ASSERT_EQ(port.Write(bytes.data(), bytes.size(), milliseconds(10000)), SerialResult::Ok);
    const int before = clock.Waits();
    ASSERT_EQ(port.Drain(milliseconds(10000)), SerialResult::Ok);
    std::size_t queued = 1;
    ASSERT_EQ(port.OutputWaiting(queued), SerialResult::Ok);
    EXPECT_EQ(queued, 0u);
    EXPECT_LE(clock.Waits() - before, 8);
    EXPECT_EQ(device.Receive(bytes.size()), bytes);
}
