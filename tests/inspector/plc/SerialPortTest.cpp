/*
 * Tests the serial port against a pseudo terminal, whose other end plays the connected device. A
 * port reads its settings from the registry key when it is constructed, then opens the line with
 * the codes it is given, so each test writes its settings first and constructs the port after
 * that. The checks look at three places: the port's own getters, the bytes at the far end, and the
 * terminal settings the system reports. Timeouts are measured on a stepping clock put in place of
 * the PLC clock, so long waits needn't pass in real time.
 */
#include <chrono>
#include <string>

#include <termios.h>

#include <gtest/gtest.h>

#include "PlcTestSupport.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialPort.h"
#include "platform/SerialPort.h"
#include "support/PtyPeer.h"

namespace {

using std::chrono::milliseconds;

const std::string kDevice = "Test Device ";

// Each test gets a fresh settings folder and a fresh pseudo terminal, so neither stored values nor
// a line still held can pass from one test to the next.
class SerialPortFixture : public ::testing::Test {
protected:
    std::string Key() const { return test::InterfaceKey(kDevice); }
    void SetConnection(const std::string& connection) { test::WriteMachineStrings(Key(), {{"Connection", connection}}); }
    // Opens at 9600 8N1 without handshake, as the drivers do.
    static bool OpenPlain(CSerialPort& port) { return port.Open(1, 3, 0, 3, 0, 0); }
    // True when another port can take the device, that is when no one holds it.
    // How long a read of one byte that never comes lasts on a stepping PLC clock.
    long long FailedReadTime(milliseconds step, uint32_t timeout)
    {
        // The port is declared after the clock and its installation, so it is destroyed first and
        // never outlives the clock it waits on.
        platform::SteppingClock clock(step);
        ScopedPlcClock installed(clock);
        SetConnection(m_peer.Slave());
        CSerialPort port(Key());
        // Failures are negative, -1 for an open that failed and -2 for a byte that did come, so
        // neither can pass for a measured time.
        if (!OpenPlain(port))
            return -1;
        port.SetReadTimeout(timeout);
        // Taken after the open, so that time spent opening isn't counted as reading.
        const milliseconds start = clock.Now();
        uint8_t byte = 0;
        return port.ReadByte(byte) ? -2 : (clock.Now() - start).count();
    }
    bool DeviceIsFree() const
    {
        // Goes through the platform's port directly, past settings and line codes, so the answer
        // depends only on whether the device can be taken.
        platform::SerialPort other;
        return other.Open(m_peer.Slave()) == platform::SerialResult::Ok;
    }

    test::ScopedMachineSettings m_settings;
    test::PtyPeer m_peer;
};

}  // namespace

TEST_F(SerialPortFixture, AMissingKeyGivesTheDefaultsWithoutWritingThem)
{
    // Constructing is enough to load the settings; nothing is opened here. With no key at all the
    // defaults live in the object only, and the last check proves that reading didn't create the
    // key.
    CSerialPort port(Key());
    EXPECT_EQ(port.GetConnection(), "COM1:");
    EXPECT_EQ(port.GetParameters(), "9600,n,8,1");
    EXPECT_EQ(port.GetRxQueue(), 2048u);
    EXPECT_EQ(port.GetTxQueue(), 1024u);
    EXPECT_EQ(port.GetReadTimeout(), 1500u);
    EXPECT_EQ(port.GetWriteTimeout(), 500u);
    EXPECT_EQ(port.GetDsrTimeout(), 3000u);
    EXPECT_TRUE(port.IsOverlapped());
    EXPECT_EQ(test::ReadMachineString(Key(), "Connection"), "<missing>");
}

TEST_F(SerialPortFixture, MissingValuesOfAnExistingKeyAreWrittenWithTheirDefaults)
{
    // Unlike a missing key, an existing one is completed: the two values given stay as they are
    // and the other six are added.
    test::WriteMachineStrings(Key(), {{"Connection", "COM2:"}, {"RxTimeout", "700"}});
    CSerialPort port(Key());
    EXPECT_EQ(port.GetConnection(), "COM2:");
    EXPECT_EQ(port.GetReadTimeout(), 700u);
    EXPECT_EQ(test::ReadMachineString(Key(), "Connection"), "COM2:");
    EXPECT_EQ(test::ReadMachineString(Key(), "RxTimeout"), "700");
    EXPECT_EQ(test::ReadMachineString(Key(), "Parameters"), "9600,n,8,1");
    EXPECT_EQ(test::ReadMachineString(Key(), "RxQueue"), "2048");
    EXPECT_EQ(test::ReadMachineString(Key(), "TxQueue"), "1024");
    EXPECT_EQ(test::ReadMachineString(Key(), "TxTimeout"), "500");
    EXPECT_EQ(test::ReadMachineString(Key(), "DSRTimeout"), "3000");
    EXPECT_EQ(test::ReadMachineString(Key(), "Overlapped"), "1");
}

TEST_F(SerialPortFixture, StoredValuesAreRead)
{
    // Each value differs from its default, so one that was not read would show.
    test::WriteMachineStrings(Key(), {{"Connection", "COM4:"},
                                      {"Parameters", "19200,e,7,2"},
                                      {"RxQueue", "100"},
                                      {"TxQueue", "200"},
                                      {"RxTimeout", "300"},
                                      {"TxTimeout", "400"},
                                      {"DSRTimeout", "500"},
                                      {"Overlapped", "0"}});
    CSerialPort port(Key());
    EXPECT_EQ(port.GetConnection(), "COM4:");
    EXPECT_EQ(port.GetParameters(), "19200,e,7,2");
    EXPECT_EQ(port.GetRxQueue(), 100u);
    EXPECT_EQ(port.GetTxQueue(), 200u);
    EXPECT_EQ(port.GetReadTimeout(), 300u);
    EXPECT_EQ(port.GetWriteTimeout(), 400u);
    EXPECT_EQ(port.GetDsrTimeout(), 500u);
    EXPECT_FALSE(port.IsOverlapped());
}

TEST_F(SerialPortFixture, OpensOnADevicePathAndMovesBytesBothWays)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    EXPECT_TRUE(port.IsOpen());
    // An open port holds its device exclusively; the check after Close shows that it lets go
    // again.
    EXPECT_FALSE(DeviceIsFree());
    EXPECT_TRUE(port.WriteString("AB\r"));
    EXPECT_TRUE(port.WriteByte(0x11));
    // 0x11 and 0x13 are the XON and XOFF characters, and a terminal in cooked mode translates
    // carriage returns and line feeds. That they arrive unchanged in both directions shows a raw
    // line without software flow control.
    EXPECT_EQ(m_peer.Receive(4), "AB\r\x11");
    m_peer.Send(test::Bytes({0x13, '\n', 0x02}));
    uint8_t byte = 0;
    EXPECT_TRUE(port.ReadByte(byte));
    EXPECT_EQ(byte, 0x13);
    // Three bytes were sent and one was read, so two must still be waiting.
    EXPECT_TRUE(port.HasInput());
    std::string text;
    EXPECT_TRUE(port.ReadString(text, 2));
    EXPECT_EQ(text, test::Bytes({'\n', 0x02}));
    EXPECT_TRUE(port.Close());
    EXPECT_TRUE(DeviceIsFree());
    EXPECT_FALSE(port.Close());
}

TEST_F(SerialPortFixture, APortNameMapsThroughTheSerialPortsSettings)
{
    // The value's name has no colon, while the connection may carry one and may be in lower case;
    // all three spellings lead to the same device.
    test::WriteMachineStrings("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Serial Ports",
                              {{"COM3", m_peer.Slave()}});
    for (const char* connection : {"COM3:", "com3", "COM3"}) {
        SetConnection(connection);
        // A new port for each spelling, since settings are read on construction. The port of the
        // round before is gone by then and no longer holds the device.
        CSerialPort port(Key());
        EXPECT_TRUE(OpenPlain(port)) << connection;
    }
    // Above COM8 a name stands for its setting alone.
    EXPECT_EQ(CSerialPort::DeviceOfConnection("COM9:"), "");
}

TEST_F(SerialPortFixture, NoneNeverOpens)
{
    for (const char* connection : {"None", "None:", "NONE", ""}) {
        SetConnection(connection);
        CSerialPort port(Key());
        EXPECT_FALSE(OpenPlain(port)) << connection;
        EXPECT_FALSE(port.IsOpen());
    }
    EXPECT_EQ(CSerialPort::DeviceOfConnection("None"), "");
}

TEST_F(SerialPortFixture, ASecondOpenFailsAndLeavesThePortWorking)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    // The codes ask for 115200 baud, so a refused open that still overwrote the line record would
    // show below in place of 9600.
    EXPECT_FALSE(port.Open(1, 7, 0x18, 2, 4, 4));
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.GetLineRecord().line.baudRate, 9600);
    EXPECT_TRUE(port.WriteString("x"));
    EXPECT_EQ(m_peer.Receive(1), "x");
}

TEST_F(SerialPortFixture, ASecondPortOnTheSameDeviceCannotOpen)
{
    SetConnection(m_peer.Slave());
    CSerialPort first(Key());
    CSerialPort second(Key());
    ASSERT_TRUE(OpenPlain(first));
    EXPECT_FALSE(OpenPlain(second));
}

TEST_F(SerialPortFixture, OpenSetsTheLineOfTheCodesAndKeepsTheRegistryString)
{
    // The stored string differs from the codes passed to Open in each field. The codes win for the
    // line and for GetParameters, and the registry keeps its string.
    test::WriteMachineStrings(Key(), {{"Connection", m_peer.Slave()}, {"Parameters", "1200,o,5,1"}});
    CSerialPort port(Key());
    ASSERT_TRUE(port.Open(1, 7, 0x18, 2, 4, 4));
    EXPECT_EQ(port.GetParameters(), "115200,e,7,2,p");
    EXPECT_EQ(port.GetHandshake(), 4);
    const SerialLineRecord& line = port.GetLineRecord();
    EXPECT_EQ(line.line.baudRate, 115200);
    EXPECT_EQ(line.line.parity, platform::SerialParity::Even);
    EXPECT_EQ(line.line.dataBits, 7);
    EXPECT_EQ(line.line.stopBits, 2);
    EXPECT_TRUE(line.outCtsFlow);
    EXPECT_EQ(test::ReadMachineString(Key(), "Parameters"), "1200,o,5,1");
}

TEST_F(SerialPortFixture, SetTimeoutGivesTheValueBefore)
{
    CSerialPort port(Key());
    // Each call returns the value it replaces: first the default 1500, then the 250 set just
    // before.
    EXPECT_EQ(port.SetReadTimeout(250), 1500u);
    EXPECT_EQ(port.SetReadTimeout(100), 250u);
    EXPECT_EQ(port.GetReadTimeout(), 100u);
    EXPECT_EQ(port.SetWriteTimeout(900), 500u);
    EXPECT_EQ(port.SetWriteTimeout(10), 900u);
}

TEST_F(SerialPortFixture, AReadEndsAtItsTimeoutOnThePlcClock)
{
    // Five steps of 50 ms make exactly 250, so the result can be compared for equality.
    EXPECT_EQ(FailedReadTime(milliseconds(50), 250), 250);
}

TEST_F(SerialPortFixture, AReadTimeoutOfZeroWaitsAMinuteAtMost)
{
    // A timeout of 0 means neither an immediate return nor an endless wait: the read gives up
    // after thirty steps of 2000 ms, which is 60000.
    EXPECT_EQ(FailedReadTime(milliseconds(2000), 0), 60000);
}

TEST_F(SerialPortFixture, AShortReadKeepsTheBytesThatCame)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    // Only two of the three bytes come, so the read lasts its whole timeout; 100 ms instead of the
    // default 1500 keeps the test short.
    port.SetReadTimeout(100);
    m_peer.Send("ab");
    std::string text;
    // False doesn't mean that the text is empty: a caller may find part of an answer in it.
    EXPECT_FALSE(port.ReadString(text, 3));
    EXPECT_EQ(text, "ab");
}

TEST_F(SerialPortFixture, WriteAndReadAnswersTheByteThatCame)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    // The answer is already waiting before the write. WriteAndRead must therefore not clear the
    // input first, or this byte would be lost and the read would time out.
    m_peer.Send(test::Bytes({0x06}));
    uint8_t in = 0;
    EXPECT_TRUE(port.WriteAndRead(0x05, in));
    EXPECT_EQ(in, 0x06);
    EXPECT_EQ(m_peer.Receive(1), test::Bytes({0x05}));
}

TEST_F(SerialPortFixture, EveryOperationOfAClosedPortFails)
{
    // Never opened, so each call has to report failure by its return value.
    CSerialPort port(Key());
    uint8_t byte = 0;
    std::string text;
    EXPECT_FALSE(port.WriteByte(1));
    EXPECT_FALSE(port.WriteString("a"));
    EXPECT_FALSE(port.ReadByte(byte));
    EXPECT_FALSE(port.ReadString(text, 1));
    EXPECT_FALSE(port.Purge(kPurgeBoth));
    EXPECT_FALSE(port.HasInput());
    EXPECT_FALSE(port.Close());
    EXPECT_FALSE(port.SetDtr(true));
}

TEST_F(SerialPortFixture, APortWithoutModemLinesCountsAsDsrAndCtsOn)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    // A pseudo terminal has no modem lines. Counting the inputs as on, and accepting changes to
    // the outputs, lets code that waits for DSR or CTS work on such a line.
    EXPECT_TRUE(port.IsDsrOn());
    EXPECT_TRUE(port.IsCtsOn());
    EXPECT_TRUE(port.SetDtr(true));
    EXPECT_TRUE(port.SetRts(false));
}

TEST_F(SerialPortFixture, AFrameWrittenInStepsKeepsItsEarlierBytes)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    // One frame goes out in three calls; a write that cleared pending output first would lose the
    // bytes before it.
    EXPECT_TRUE(port.WriteByte(0x0C));
    EXPECT_TRUE(port.WriteString(test::Bytes({0x07, 0x14, 0x02})));
    EXPECT_TRUE(port.WriteByte(0x11));
    EXPECT_EQ(m_peer.Receive(5), test::Bytes({0x0C, 0x07, 0x14, 0x02, 0x11}));
}

TEST_F(SerialPortFixture, PurgingTheInputDropsWhatCameAndNotYetRead)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    m_peer.Send("late");
    // Waits up to 100 times 5 ms for all four bytes. Purging sooner could let the rest arrive
    // afterwards and make HasInput true.
    for (int i = 0; i < 100 && port.GetInputCount() < 4; ++i)
        PlcClock().Sleep(milliseconds(5));
    EXPECT_EQ(port.GetInputCount(), 4);
    EXPECT_TRUE(port.Purge(kPurgeInput));
    EXPECT_FALSE(port.HasInput());
}

TEST_F(SerialPortFixture, TheLineIsRawWithTheFramingOfTheCodes)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    // Baud code 4 is 19200, data bits code 3 is 8 and stop bits code 4 is two stop bits, without
    // parity or handshake; the flags below are checked against these.
    ASSERT_TRUE(port.Open(1, 4, 0, 3, 4, 0));
    termios state{};
    ASSERT_TRUE(m_peer.SlaveSettings(state));
    EXPECT_EQ(cfgetospeed(&state), speed_t(B19200));
    EXPECT_EQ(state.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_NE(state.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(state.c_cflag & (PARENB | CRTSCTS), 0u);
    // CLOCAL makes the line ignore the modem control lines, so a missing carrier can't block or
    // hang up the port.
    EXPECT_NE(state.c_cflag & CLOCAL, 0u);
    // With these flags off, carriage returns stay as they are, XON and XOFF pass as data and
    // parity isn't checked on input.
    EXPECT_EQ(state.c_iflag & (ICRNL | IXON | IXOFF | INPCK), 0u);
    EXPECT_EQ(state.c_oflag & OPOST, 0u);
    EXPECT_EQ(state.c_lflag & (ECHO | ICANON), 0u);
}

TEST_F(SerialPortFixture, XonXoffAndHardwareHandshakeReachTheLine)
{
    SetConnection(m_peer.Slave());
    termios state{};
    {
        // The inner block ends this port's life, and so frees the device, before the second port
        // opens it.
        CSerialPort port(Key());
        ASSERT_TRUE(port.Open(1, 3, 0, 3, 0, kHandshakeXonXoff));
        ASSERT_TRUE(m_peer.SlaveSettings(state));
        EXPECT_EQ(state.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
        // Changes the line while it is open: XON/XOFF goes off at once. The DTR handshake shows
        // only in the line record, as CRTSCTS stays off.
        EXPECT_TRUE(port.SetHandshakeC(true));
        ASSERT_TRUE(m_peer.SlaveSettings(state));
        EXPECT_EQ(state.c_iflag & (IXON | IXOFF), 0u);
        EXPECT_EQ(state.c_cflag & CRTSCTS, 0u);
        EXPECT_EQ(port.GetLineRecord().dtrControl, SerialLineControl::Handshake);
        EXPECT_EQ(port.GetLineRecord().rtsControl, SerialLineControl::Disable);
    }
    CSerialPort port(Key());
    ASSERT_TRUE(port.Open(1, 3, 0, 3, 0, kHandshakeHardware));
    ASSERT_TRUE(m_peer.SlaveSettings(state));
    EXPECT_NE(state.c_cflag & CRTSCTS, 0u);
}

TEST_F(SerialPortFixture, CloseRestoresTheLineAsTheDeviceHadItBeforeTheOpen)
{
    // Another program left the line at 4800 baud, 7 data bits, odd parity, two stop bits,
    // XON/XOFF and a cooked input.
    termios before{};
    ASSERT_TRUE(m_peer.SlaveSettings(before));
    // The size bits are cleared first because CSIZE is a field of several bits: adding CS7 to a
    // line already at CS8 would leave it at CS8.
    before.c_cflag = (before.c_cflag & ~(CSIZE | CRTSCTS)) | CS7 | PARENB | PARODD | CSTOPB | CLOCAL | CREAD;
    before.c_iflag |= IXON | IXOFF | ICRNL;
    before.c_lflag |= ICANON | ECHO;
    cfsetispeed(&before, B4800);
    cfsetospeed(&before, B4800);
    ASSERT_TRUE(m_peer.SetSlaveSettings(before));
    // Read back because a terminal driver may adjust what it is asked for; the comparison at the
    // end has to use what the line really took.
    ASSERT_TRUE(m_peer.SlaveSettings(before));

    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(port.Open(1, 7, 0, 3, 0, kHandshakeHardware));
    termios during{};
    ASSERT_TRUE(m_peer.SlaveSettings(during));
    // Makes sure that the open did change the line; otherwise finding the old settings after Close
    // would prove nothing.
    ASSERT_EQ(cfgetospeed(&during), speed_t(B115200));
    ASSERT_TRUE(port.Close());

    termios after{};
    ASSERT_TRUE(m_peer.SlaveSettings(after));
    EXPECT_EQ(cfgetospeed(&after), speed_t(B4800));
    EXPECT_EQ(cfgetispeed(&after), speed_t(B4800));
    // Whole flag words are compared, so a single bit that was not put back fails the test.
    EXPECT_EQ(after.c_cflag, before.c_cflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST_F(SerialPortFixture, APortIsOpenedOnceOnItsConnection)
{
    SetConnection(m_peer.Slave());
    CSerialPort port(Key());
    ASSERT_TRUE(OpenPlain(port));
    ASSERT_TRUE(port.Close());
    // A port object serves for one open only: after Close it refuses another, even though the
    // device is free. Opening again takes a new CSerialPort.
    EXPECT_FALSE(OpenPlain(port));
}

