/*
 * Drives one serial line through the platform port, with settings from the registry and line
 * parameters in text form. Open turns the numeric codes into a text such as "9600,n,8,1", parses
 * it into a line record and applies that record, after saving the settings the device had; Close
 * restores them. The record m_working also steers sending, because DSR flow control is done here
 * and not by the platform port. Writes and reads are bounded by the two time-outs, while OfferByte
 * does not wait at all.
 */
#include "inspector/plc/SerialPort.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "inspector/plc/PlcClock.h"
#include "platform/RegistryKey.h"
#include "platform/SerialDevices.h"

namespace {

using std::chrono::milliseconds;

constexpr char kDefaultConnection[] = "COM1:";
constexpr char kDefaultParameters[] = "9600,n,8,1";
constexpr uint32_t kDefaultRxQueue = 2048;
constexpr uint32_t kDefaultTxQueue = 1024;
constexpr uint32_t kDefaultRxTimeout = 1500;
constexpr uint32_t kDefaultTxTimeout = 500;
constexpr uint32_t kDefaultDsrTimeout = 3000;
constexpr uint32_t kDefaultOverlapped = 1;
// A time-out of 0 would wait for ever; such a wait is bounded here instead.
constexpr milliseconds kLongestWait{60000};
constexpr milliseconds kDsrPoll{20};

milliseconds Timeout(uint32_t ms)
{
    return ms == 0 ? kLongestWait : milliseconds(ms);
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    const std::string other(b);
    return a.size() == other.size() &&
           std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

void LoadText(CRegistryKey& key, const char* name, std::string& value, const char* defaultText)
{
    // A value that cannot be read is written back, so a key with gaps is completed on first use.
    // LoadSettings presets each value with its default before it calls this.
    if (!key.ReadString(name, value, defaultText))
        key.WriteString(name, value);
}

void LoadNumber(CRegistryKey& key, const char* name, uint32_t& value, uint32_t defaultValue)
{
    if (!key.ReadDword(name, value, defaultValue))
        key.WriteDword(name, value);
}

std::string SerialPortsSetting(const std::string& portName)
{
    // The result is empty when the key or the entry does not exist. DeviceOfConnection hands this
    // function to the platform as its lookup for port names.
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    std::string device;
    if (key.Open(std::string("SOFTWARE\\") + kInspectorProgramKey + "\\" + platform::kSerialPortsSection))
        key.ReadString(portName, device, std::string());
    key.Close();
    return device;
}

int BaudRateOfCode(int code)
{
    static const int rates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600};
    // Code 3 gives 9600; every code outside 0 to 6, negative ones included, gives 115200.
    return code >= 0 && code < 7 ? rates[code] : 115200;
}

const char* ParityOfCode(int code)
{
    return code == 0 ? "n" : code == 8 ? "o" : "e";
}

const char* DataBitsOfCode(int code)
{
    return code == 0 ? "5" : code == 2 ? "7" : "8";
}

const char* HandshakeSuffix(int handshake)
{
    return handshake == kHandshakeHardware ? ",p" : handshake == kHandshakeXonXoff ? ",x" : "";
}

// The unsigned decimal at the start of a text, as "%u" reads it; false without digits.
bool ReadUnsigned(const std::string& text, unsigned& value)
{
    // Reading stops at the first character that is not a digit, so "9600x" gives 9600. On false
    // the caller's value is unchanged.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    unsigned result = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        result = result * 10 + static_cast<unsigned>(text[i] - '0');
    value = result;
    return true;
}

void SetFlowControl(SerialLineRecord& record, char last)
{
    // The last character of the parameter text selects the mode. Without a suffix it is the stop
    // bit digit, which matches neither letter and so turns flow control off.
    const bool xon = last == 'x';
    const bool hardware = last == 'p';
    record.inX = record.outX = xon;
    record.outDsrFlow = record.outCtsFlow = hardware;
    const SerialLineControl control =
        xon ? SerialLineControl::Enable : hardware ? SerialLineControl::Handshake : SerialLineControl::Disable;
    record.dtrControl = record.rtsControl = control;
}

platform::SerialLineSettings PlatformSettings(const SerialLineRecord& record)
{
    platform::SerialLineSettings settings = record.line;
    // CTS flow takes precedence over XON/XOFF when a record has both. DSR flow alone is not
    // visible to the platform here; Send and OfferByte check that line themselves.
    settings.flow = record.outCtsFlow              ? platform::SerialFlowControl::Hardware
                    : record.inX || record.outX ? platform::SerialFlowControl::XonXoff
                                                  : platform::SerialFlowControl::None;
    return settings;
}

SerialLineControl Preset(bool on, SerialLineControl whenOn, SerialLineControl whenOff)
{
    return on ? whenOn : whenOff;
}

}  // namespace

CSerialPort::CSerialPort(std::string keyPath) : CCommPort(std::move(keyPath)), m_port(PlcClock())
{
    CSerialPort::LoadSettings();
}

CSerialPort::~CSerialPort()
{
    // Destroying an open port thus also gives the device its former line settings back.
    CSerialPort::Close();
}

void CSerialPort::LoadSettings()
{
    // The defaults are set first because the key is opened only if it exists: without it they stay
    // in force and nothing is created.
    m_connection = kDefaultConnection;
    m_parameters = kDefaultParameters;
    m_rxQueue = kDefaultRxQueue;
    m_txQueue = kDefaultTxQueue;
    m_readTimeout = kDefaultRxTimeout;
    m_writeTimeout = kDefaultTxTimeout;
    m_dsrTimeout = kDefaultDsrTimeout;
    uint32_t overlapped = kDefaultOverlapped;
    CRegistryKey key(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    if (key.Open(GetKeyPath())) {
        LoadText(key, "Connection", m_connection, kDefaultConnection);
        LoadText(key, "Parameters", m_parameters, kDefaultParameters);
        LoadNumber(key, "RxQueue", m_rxQueue, kDefaultRxQueue);
        LoadNumber(key, "TxQueue", m_txQueue, kDefaultTxQueue);
        LoadNumber(key, "RxTimeout", m_readTimeout, kDefaultRxTimeout);
        LoadNumber(key, "TxTimeout", m_writeTimeout, kDefaultTxTimeout);
        LoadNumber(key, "DSRTimeout", m_dsrTimeout, kDefaultDsrTimeout);
        LoadNumber(key, "Overlapped", overlapped, kDefaultOverlapped);
        key.Close();
    }
    m_overlapped = overlapped != 0;
}

// Codes 3, 0, 3, 0 with hardware handshake give "9600,n,8,1,p". Open passes the result on to
// ParseParameters, so the order of the fields and the suffix letters must agree in both.
std::string CSerialPort::FormatParameters(int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
                                          int handshake)
{
    return std::to_string(BaudRateOfCode(baudCode)) + "," + ParityOfCode(parityCode) + "," +
           DataBitsOfCode(dataBitsCode) + "," + (stopBitsCode == 0 ? "1" : "2") + HandshakeSuffix(handshake);
}

bool CSerialPort::ParseParameters(const std::string& parameters, SerialLineRecord& record)
{
    // The fields are found by their commas. In "9600,n,8,1,p" these are at 4, 6 and 8, so parity
    // is the character at 5, data bits at 7 and the stop bit at 9. All checks that can fail come
    // before the first assignment, so a rejected text leaves the record unchanged.
    const std::size_t first = parameters.find(',');
    unsigned baudRate = 0;
    if (first == std::string::npos || first == 0 || !ReadUnsigned(parameters.substr(0, first), baudRate))
        return false;
    const std::size_t second = parameters.find(',', first + 1);
    if (second == std::string::npos)
        return false;
    const char parity = parameters[second - 1];
    const std::size_t third = parameters.find(',', second + 1);
    if (third == std::string::npos)
        return false;
    // The limit keeps the value within the range of int.
    record.line.baudRate = static_cast<int>(std::min<unsigned>(baudRate, 0x7FFFFFFF));
    record.line.parity = parity == 'e'   ? platform::SerialParity::Even
                         : parity == 'o' ? platform::SerialParity::Odd
                                         : platform::SerialParity::None;
    // If there is no digit before the third comma, the record keeps the data bits it came with,
    // which in Open are those of the device.
    unsigned dataBits = 0;
    if (ReadUnsigned(std::string(1, parameters[third - 1]), dataBits))
        record.line.dataBits = static_cast<int>(dataBits);
    // Only '1' gives one stop bit; any other character, or none, gives two.
    const char stop = third + 1 < parameters.size() ? parameters[third + 1] : '\0';
    record.line.stopBits = stop == '1' ? 1 : 2;
    SetFlowControl(record, parameters.back());
    return true;
}

std::string CSerialPort::DeviceOfConnection(const std::string& connection)
{
    std::string name = connection;
    if (!name.empty() && name.back() == ':')
        name.pop_back();
    // "COM1:" is looked up as "COM1", while an empty name or "None" in any case means that no port
    // is configured, and Open then fails.
    if (name.empty() || EqualsIgnoringCase(name, "None"))
        return std::string();
    return platform::SerialDeviceForName(name, SerialPortsSetting);
}

bool IsPortAvailable(int n)
{
    // The range is tested first, so no device is probed for a number outside it.
    return n >= 1 && n <= platform::kAutoMappedPorts &&
           platform::CanOpenSerialDevice(CSerialPort::DeviceOfConnection("COM" + std::to_string(n) + ":"));
}

bool CSerialPort::Open(int /*portNumber*/, int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
                       int handshake)
{
    // The port number is ignored: the connection loaded from the settings key decides which device
    // is opened. The loaded parameters, in contrast, are replaced by those built from the codes.
    m_handshake = handshake;
    m_parameters = FormatParameters(baudCode, parityCode, dataBitsCode, stopBitsCode, handshake);
    if (m_openName == m_connection)
        return false;
    const std::string device = DeviceOfConnection(m_connection);
    if (device.empty() || m_port.Open(device) != platform::SerialResult::Ok)
        return false;
    // The settings are saved before anything is changed, and m_hasSaved is set before the steps
    // that can fail, so FailOpen restores the device too. The working record starts as a copy, so
    // fields that the text does not set keep the device's values.
    m_saved = SerialLineRecord();
    m_saved.line = m_port.Settings();
    m_hasSaved = true;
    m_working = m_saved;
    if (!ParseParameters(m_parameters, m_working) || !ApplyLine(m_working))
        return FailOpen();
    Purge(kPurgeBoth);
    // Recorded only after success, so a failed attempt does not make the next one fail at the name
    // comparison above.
    m_openName = m_connection;
    return true;
}

// A port that failed to open is closed again at once, so its device is free for the
// next try and for other programs.
bool CSerialPort::FailOpen()
{
    Close();
    return false;
}

bool CSerialPort::ApplyLine(const SerialLineRecord& record)
{
    if (m_port.Configure(PlatformSettings(record)) != platform::SerialResult::Ok)
        return false;
    // Both Enable and Handshake count as on. Any earlier SetDtr or SetRts is overridden, because
    // the lines are set again from the record.
    m_dtrOn = record.dtrControl != SerialLineControl::Disable;
    m_rtsOn = record.rtsControl != SerialLineControl::Disable;
    // A line without modem lines takes this as done; the result is not needed.
    m_port.SetModemLines(m_dtrOn, m_rtsOn);
    return true;
}

bool CSerialPort::Close()
{
    if (!IsOpen())
        return false;
    // The device gets back the whole line setting it had before the open, not only what
    // this port knows of it; output that cannot leave within the write time-out would
    // hold the restore.
    if (m_hasSaved)
        m_port.RestoreOpeningSettings(Timeout(m_writeTimeout));
    // Cleared so that the saved settings are used for one restore only.
    m_hasSaved = false;
    m_port.Close();
    return true;
}

bool CSerialPort::Purge(int which)
{
    if (!IsOpen())
        return false;
    // Bytes already written are never taken back: a frame is often written in several
    // steps, each after a purge of the transmit side.
    if (which != kPurgeOutput)
        m_port.PurgeInput();
    return true;
}

bool CSerialPort::HasInput()
{
    std::size_t count = 0;
    return m_port.InputWaiting(count) == platform::SerialResult::Ok && count > 0;
}

uint32_t CSerialPort::SetReadTimeout(uint32_t ms)
{
    return std::exchange(m_readTimeout, ms);
}

uint32_t CSerialPort::SetWriteTimeout(uint32_t ms)
{
    return std::exchange(m_writeTimeout, ms);
}

bool CSerialPort::WriteByte(uint8_t byte)
{
    return WriteString(std::string(1, static_cast<char>(byte)));
}

bool CSerialPort::WriteString(const std::string& text)
{
    if (!IsOpen())
        return false;
    Purge(kPurgeOutput);
    // This wait does not stop the write: WaitForDsr returns true even when DSR stays off, and the
    // bytes are sent after the time-out. Only the DSR flow control in Send gives up.
    if (m_overlapped && m_handshake == kHandshakeWaitForDsr)
        WaitForDsr(true, m_dsrTimeout);
    return Send(text);
}

// The write ends when the bytes have left the port or the write time-out has passed.
bool CSerialPort::Send(const std::string& bytes)
{
    platform::MonotonicClock& clock = m_port.Clock();
    const milliseconds timeout = Timeout(m_writeTimeout);
    // One deadline covers all steps. With a time-out of 500 ms, a DSR wait of 200 ms leaves 300 ms
    // for writing and draining together; the lower bound of 0 prevents a negative wait once the
    // time is used up.
    const milliseconds deadline = clock.Now() + timeout;
    if (m_working.outDsrFlow) {
        WaitForDsr(true, static_cast<uint32_t>(timeout.count()));
        // The line is read again because the result of WaitForDsr does not tell whether DSR came
        // on.
        if (!IsDsrOn())
            return false;
    }
    if (m_port.Write(bytes.data(), bytes.size(), std::max(deadline - clock.Now(), milliseconds(0))) !=
        platform::SerialResult::Ok)
        return false;
    return m_port.Drain(std::max(deadline - clock.Now(), milliseconds(0))) == platform::SerialResult::Ok;
}

ByteOffer CSerialPort::OfferByte(uint8_t byte)
{
    if (!IsOpen())
        return ByteOffer::Failed;
    // Busy means that the byte was not taken and can be offered again; Failed means that the port
    // is closed or reported an error.
    if (m_working.outDsrFlow && !IsDsrOn())
        return ByteOffer::Busy;
    switch (m_port.Write(&byte, 1, milliseconds(0))) {
    case platform::SerialResult::Ok: return ByteOffer::Sent;
    case platform::SerialResult::TimedOut: return ByteOffer::Busy;
    default: return ByteOffer::Failed;
    }
}

bool CSerialPort::ReadByte(uint8_t& byte)
{
    std::string text;
    // On failure the caller's byte keeps its value.
    if (!ReadString(text, 1))
        return false;
    byte = static_cast<uint8_t>(text[0]);
    return true;
}

bool CSerialPort::ReadString(std::string& text, std::size_t n)
{
    text.clear();
    if (!IsOpen())
        return false;
    text.resize(n);
    std::size_t got = 0;
    m_port.Read(text.data(), n, got, Timeout(m_readTimeout));
    // The text is cut to what arrived: if 5 bytes are wanted and 3 come in time, it holds those 3
    // and the result is false.
    text.resize(got);
    return got == n;
}

bool CSerialPort::HasOutputPending()
{
    return GetOutputCount() > 0;
}

uint16_t CSerialPort::GetInputCount()
{
    std::size_t count = 0;
    m_port.InputWaiting(count);
    return static_cast<uint16_t>(count & 0xFFFF);
}

uint16_t CSerialPort::GetOutputCount()
{
    std::size_t count = 0;
    m_port.OutputWaiting(count);
    return static_cast<uint16_t>(count & 0xFFFF);
}

bool CSerialPort::TestModemLine(bool platform::SerialModemStatus::*line)
{
    platform::SerialModemStatus status;
    // A failed status read gives false, just like a line that is off.
    return m_port.ReadModemStatus(status) == platform::SerialResult::Ok && status.*line;
}

bool CSerialPort::SetDtr(bool on)
{
    return SetModemLine(true, on);
}

bool CSerialPort::SetRts(bool on)
{
    return SetModemLine(false, on);
}

bool CSerialPort::SetModemLine(bool dtr, bool on)
{
    if (!IsOpen())
        return false;
    (dtr ? m_dtrOn : m_rtsOn) = on;
    // The platform call sets both lines together, so the remembered state of the other line is
    // sent along and does not change.
    return m_port.SetModemLines(m_dtrOn, m_rtsOn) == platform::SerialResult::Ok;
}

bool CSerialPort::SetHandshakeA(bool on)
{
    // On: DSR and CTS flow with both output lines in handshake. Off: XON/XOFF with both lines
    // disabled. On a closed port only the record changes and the result is false; the next Open
    // that reaches the device builds the record anew.
    m_working.inX = m_working.outX = !on;
    m_working.outDsrFlow = on;
    m_working.outCtsFlow = on;
    m_working.dtrControl = Preset(on, SerialLineControl::Handshake, SerialLineControl::Disable);
    m_working.rtsControl = Preset(on, SerialLineControl::Handshake, SerialLineControl::Disable);
    return IsOpen() && ApplyLine(m_working);
}

bool CSerialPort::SetHandshakeB(bool on)
{
    // On: CTS flow with RTS in handshake and DTR disabled. Off: DSR flow with DTR in handshake,
    // together with XON/XOFF, so both the platform's software flow control and the DSR checks of
    // this class apply.
    m_working.inX = m_working.outX = !on;
    m_working.outDsrFlow = !on;
    m_working.outCtsFlow = on;
    m_working.dtrControl = Preset(on, SerialLineControl::Disable, SerialLineControl::Handshake);
    m_working.rtsControl = Preset(on, SerialLineControl::Handshake, SerialLineControl::Disable);
    return IsOpen() && ApplyLine(m_working);
}

bool CSerialPort::SetHandshakeC(bool on)
{
    // The counterpart of SetHandshakeB, with the roles of the two line pairs exchanged. Off sets
    // XON/XOFF and CTS flow together, and PlatformSettings then chooses hardware flow control.
    m_working.inX = m_working.outX = !on;
    m_working.outDsrFlow = on;
    m_working.outCtsFlow = !on;
    m_working.dtrControl = Preset(on, SerialLineControl::Handshake, SerialLineControl::Disable);
    m_working.rtsControl = Preset(on, SerialLineControl::Disable, SerialLineControl::Handshake);
    return IsOpen() && ApplyLine(m_working);
}

bool CSerialPort::WaitForDsr(bool wanted, uint32_t ms)
{
    platform::MonotonicClock& clock = m_port.Clock();
    const milliseconds deadline = clock.Now() + milliseconds(ms);
    // Polls the line, sleeping no longer than the time left: with 30 ms to go it sleeps 20 and
    // then 10. With ms of 0 the line is read once without sleeping. The result is true even after
    // a time-out, so a caller that needs the line must test it.
    while (IsDsrOn() != wanted && clock.Now() < deadline)
        clock.Sleep(std::min(kDsrPoll, deadline - clock.Now()));
    return true;
}
