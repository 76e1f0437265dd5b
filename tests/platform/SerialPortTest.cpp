/*
 * Runs SerialPort against a pseudo terminal, so no serial hardware is needed: PtyPeer holds the
 * far end, and the port opens the slave side as it would a device. Bytes go through the kernel's
 * terminal layer, which makes these tests cover the termios setup as well as the port's own
 * bookkeeping. Tests about timeouts hand the port a SteppingClock, so long limits can be given
 * without waiting them out. The last test needs no terminal and checks how port names turn into
 * device paths.
 */
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/MonotonicClock.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"
#include "support/PtyPeer.h"
#include "support/TempDir.h"

using platform::SerialPort;
using platform::SerialResult;
using std::chrono::milliseconds;

namespace {

using test::PtyPeer;

// A limit for transfers that are expected to finish, not a time the tests spend.
constexpr milliseconds kGenerous{10000};

}  // namespace

TEST(SerialPort, AMissingDeviceGivesNoSuchPort)
{
    SerialPort port;
    EXPECT_EQ(port.Open("/dev/no-such-serial-port"), SerialResult::NoSuchPort);
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, AFileThatIsNoTerminalIsRefused)
{
    test::TempDir dir;
    // A plain file can be opened like a device, so the refusal has to come from a check that it is
    // a terminal. The port must then count as closed.
    const auto file = dir.Write("plain.txt", "x");
    SerialPort port;
    EXPECT_EQ(port.Open(file.string()), SerialResult::NotASerialPort);
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, OperationsOnAClosedPortSayNotOpen)
{
    SerialPort port;
    // Starts at 7 so that the 0 expected below can only come from Read, which has to set the count
    // even when it fails.
    std::size_t got = 7;
    char byte = 0;
    platform::SerialModemStatus status;
    EXPECT_EQ(port.Read(&byte, 1, got, milliseconds(10)), SerialResult::NotOpen);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(port.Write("a", 1, milliseconds(10)), SerialResult::NotOpen);
    EXPECT_EQ(port.SetBaudRate(9600), SerialResult::NotOpen);
    EXPECT_EQ(port.ReadModemStatus(status), SerialResult::NotOpen);
}

TEST(SerialPort, APortOpenedOnceCannotBeOpenedAgain)
{
    PtyPeer peer;
    SerialPort first;
    SerialPort second;
    ASSERT_EQ(first.Open(peer.Slave()), SerialResult::Ok);
    EXPECT_EQ(second.Open(peer.Slave()), SerialResult::PortBusy);
    // The probe fails while another port holds the device. After Close it succeeds, and it must
    // let go of the device again, or the second Open below would find it busy.
    EXPECT_FALSE(platform::CanOpenSerialDevice(peer.Slave()));
    first.Close();
    EXPECT_TRUE(platform::CanOpenSerialDevice(peer.Slave()));
    EXPECT_EQ(second.Open(peer.Slave()), SerialResult::Ok);
}

TEST(SerialPort, BytesTravelBothWaysUnchanged)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    // The length is given because the text begins with a NUL. CR, LF, XON (0x11), XOFF (0x13), DEL
    // and 0xFF are bytes that a terminal may translate, swallow or act on unless it is set to raw
    // mode.
    const std::string all = std::string("\x00\x0d\x0a\x11\x13\x7f\xff$!", 9);
    ASSERT_EQ(port.Write(all.data(), all.size(), kGenerous), SerialResult::Ok);
    EXPECT_EQ(peer.Receive(all.size()), all);
    peer.Send(all);
    std::string back(all.size(), '?');
    std::size_t got = 0;
    ASSERT_EQ(port.Read(back.data(), back.size(), got, kGenerous), SerialResult::Ok);
    EXPECT_EQ(got, all.size());
    EXPECT_EQ(back, all);
}

TEST(SerialPort, AReadThatGetsTooFewBytesTimesOutWithWhatCame)
{
    // Declared before the port, so it is destroyed after it.
    platform::SteppingClock clock;
    PtyPeer peer;
    SerialPort port(clock);
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    peer.Send("ab");
    char buffer[5] = {};
    std::size_t got = 0;
    // Two of five bytes come. The read reports the timeout but still hands over both and counts
    // them, so a caller has to look at got even when the result is not Ok.
    EXPECT_EQ(port.Read(buffer, 5, got, milliseconds(20000)), SerialResult::TimedOut);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(std::string(buffer, 2), "ab");
    // The limit is measured on the clock given to the port, which must have moved on by the full
    // 20 seconds.
    EXPECT_GE(clock.Now(), milliseconds(20000));
}

TEST(SerialPort, ACancelledReadEndsAtOnce)
{
    platform::SteppingClock clock;
    PtyPeer peer;
    SerialPort port(clock);
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    char byte = 0;
    std::size_t got = 0;
    // The callback asks to stop at its first call and no byte is ever sent, so Cancelled has to
    // win over the ten minute limit.
    EXPECT_EQ(port.Read(&byte, 1, got, milliseconds(600000), [] { return true; }), SerialResult::Cancelled);
}

TEST(SerialPort, APseudoTerminalHasNoModemLinesAndReportsDsrAndCtsOn)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    platform::SerialModemStatus status;
    ASSERT_EQ(port.ReadModemStatus(status), SerialResult::Ok);
    // A pseudo terminal has no modem lines to ask. The status is still Ok, with DSR and CTS shown
    // as on, so code that waits for either line can go on; hasModemLines tells the two cases
    // apart. Setting the lines is accepted too.
    EXPECT_FALSE(status.hasModemLines);
    EXPECT_TRUE(status.dsr);
    EXPECT_TRUE(status.cts);
    EXPECT_EQ(port.SetModemLines(true, false), SerialResult::Ok);
}

TEST(SerialPort, StandardAndFreeRatesAreSetButNoRateBelowOne)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    EXPECT_EQ(port.BaudRate(), 9600);
    // 14400, 56000 and 128000 have no speed constant in Linux's termios, so they need another way
    // of setting than 1200 and 115200.
    for (const int rate : {1200, 115200, 14400, 56000, 128000}) {
        EXPECT_EQ(port.SetBaudRate(rate), SerialResult::Ok) << rate;
        EXPECT_EQ(port.BaudRate(), rate);
    }
    EXPECT_EQ(port.SetBaudRate(0), SerialResult::BadSetting);
    EXPECT_EQ(port.SetBaudRate(-9600), SerialResult::BadSetting);
    // The two refused rates leave the last good one in force.
    EXPECT_EQ(port.BaudRate(), 128000);
}

TEST(SerialPort, FramingIsSetAsAsked)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    EXPECT_EQ(port.Configure({19200, 7, platform::SerialParity::Even, 2}), SerialResult::Ok);
    EXPECT_EQ(port.Settings().dataBits, 7);
    // Nine data bits and three stop bits are each refused, with the other values kept valid so
    // that just one can be the cause.
    EXPECT_EQ(port.Configure({19200, 9, platform::SerialParity::None, 1}), SerialResult::BadSetting);
    EXPECT_EQ(port.Configure({19200, 8, platform::SerialParity::None, 3}), SerialResult::BadSetting);
}

TEST(SerialPort, FlowControlIsSetAsAskedAndNoneClearsIt)
{
    PtyPeer peer;
    SerialPort port;
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    platform::SerialLineSettings settings;
    termios state{};
    settings.flow = platform::SerialFlowControl::XonXoff;
    ASSERT_EQ(port.Configure(settings), SerialResult::Ok);
    // Read through the peer, so this is what the kernel holds and not what the port remembers. One
    // settings object is used throughout: each step has to clear the flags of the mode before it
    // as well as set its own.
    ASSERT_TRUE(peer.SlaveSettings(state));
    EXPECT_EQ(state.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(state.c_cflag & CRTSCTS, 0u);
    settings.flow = platform::SerialFlowControl::Hardware;
    ASSERT_EQ(port.Configure(settings), SerialResult::Ok);
    ASSERT_TRUE(peer.SlaveSettings(state));
    EXPECT_EQ(state.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_NE(state.c_cflag & CRTSCTS, 0u);
    settings.flow = platform::SerialFlowControl::None;
    ASSERT_EQ(port.Configure(settings), SerialResult::Ok);
    ASSERT_TRUE(peer.SlaveSettings(state));
    EXPECT_EQ(state.c_iflag & (IXON | IXOFF | IXANY), 0u);
    EXPECT_EQ(state.c_cflag & CRTSCTS, 0u);
}

TEST(SerialPort, PurgingInputDropsWhatWasNotYetRead)
{
    platform::SteppingClock clock;
    PtyPeer peer;
    SerialPort port(clock);
    ASSERT_EQ(port.Open(peer.Slave()), SerialResult::Ok);
    peer.Send("stale");
    std::size_t waiting = 0;
    // Sent bytes reach the port's queue a little later. A purge before that would miss them, and
    // they would turn up in the read below. The wait is real time, at most 500 rounds of 2 ms or
    // about a second, since the stepping clock does not hurry the kernel.
    for (int tries = 0; waiting < 5 && tries < 500; ++tries) {
        ASSERT_EQ(port.InputWaiting(waiting), SerialResult::Ok);
        ::usleep(2000);
    }
    ASSERT_EQ(waiting, 5u);
    port.PurgeInput();
    ASSERT_EQ(port.InputWaiting(waiting), SerialResult::Ok);
    EXPECT_EQ(waiting, 0u);
    peer.Send("x");
    char byte = 0;
    std::size_t got = 0;
    ASSERT_EQ(port.Read(&byte, 1, got, milliseconds(60000)), SerialResult::Ok);
    // Getting the x first shows that nothing of the old text was left.
    EXPECT_EQ(byte, 'x');
}

TEST(SerialDevices, PortNumbersMapToTheSettingOrToAPresentDevice)
{
    const std::map<std::string, std::string> settings{{"COM2", "/dev/ttyUSB0"}};
    const platform::SerialSettingLookup lookup = [&](const std::string& name) {
        const auto found = settings.find(name);
        return found == settings.end() ? std::string() : found->second;
    };
    const std::vector<std::string> present{"/dev/ttyS0"};
    // COM1 takes the one present device, COM2 its setting even though that device is not in the
    // list, and COM3 finds nothing left. There is no port 0, so it gives an empty string.
    EXPECT_EQ(platform::SerialDeviceForCom(1, lookup, present), "/dev/ttyS0");
    EXPECT_EQ(platform::SerialDeviceForCom(2, lookup, present), "/dev/ttyUSB0");
    EXPECT_EQ(platform::SerialDeviceForCom(3, lookup, present), "");
    EXPECT_EQ(platform::SerialDeviceForCom(0, lookup, present), "");
    // Port names match in either case, and a name that is already a device path is passed through
    // unchanged.
    EXPECT_EQ(platform::SerialDeviceForName("com2", lookup), "/dev/ttyUSB0");
    EXPECT_EQ(platform::SerialDeviceForName("/dev/pts/4", lookup), "/dev/pts/4");
    EXPECT_EQ(platform::SerialPortName(3), "COM3");
    EXPECT_FALSE(platform::CanOpenSerialDevice(""));
}
