/*
 * Drives a printer on a serial port from a definition file of control sequences, graphic modes and
 * numeric settings. The definition has to be loaded before the port is opened and initialised,
 * because the baud rate and the write time-out come from its settings. Output goes through a
 * queue: WriteBytes appends to it and ServiceOutput offers bytes to the port until one is not
 * taken at once, so a successful write may still have bytes pending. A failed or overdue byte
 * empties the queue and sets the time-out status, and closing drops whatever is left.
 */
#include "inspector/screen/SerialPrinter.h"

#include <charconv>

#include "inspector/core/FileFinder.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialPort.h"
#include "platform/Format.h"

namespace {

using std::chrono::milliseconds;

constexpr std::size_t kLongestSequence = 255;
// Bytes the queue holds for a line that is slow to take them; a print step writes far less.
constexpr std::size_t kMostPending = 16384;
constexpr uint32_t kReadTimeout = 4000;
constexpr milliseconds kDsrPoll{20};
constexpr int kParityNone = 0;
constexpr int kDataBits8 = 3;
constexpr int kStopBits1 = 0;

// The whole text as one unsigned number of the base; false for anything else.
bool ReadNumber(const std::string& text, uint32_t& value, int base)
{
    // The end check below refuses trailing characters, so "12 " fails; from_chars itself takes no
    // sign and no 0x prefix for an unsigned value.
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return ec == std::errc() && ptr == end;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Any rate without a case of its own, 0 included, gets code 3.
int BaudCode(uint32_t baud)
{
    switch (baud) {
    case 1200: return 0;
    case 2400: return 1;
    case 4800: return 2;
    case 19200: return 4;
    case 38400: return 5;
    case 57600: return 6;
    case 115200: return 7;
    default: return 3;
    }
}

std::string StatusWord(int code)
{
    switch (code) {
    case kStatusReady: return "Ready";
    case kPrinterTimeout: return "Timeout";
    case kPrinterHardware: return "Hardware";
    case kPrinterFileNotOpened: return "Could not open file";
    case kPrinterSyntaxError: return "Syntax error in printer definition file";
    default: return std::string();
    }
}

CSerialPort* SerialPortOf(CCommPort* port)
{
    return dynamic_cast<CSerialPort*>(port);
}

}  // namespace

CSerialPrinter::CSerialPrinter(const std::string& programKey, const std::string& deviceName)
    : CPrinterDevice(programKey, deviceName)
{
    SetPrinterStatus(kStatusReady);
}

CSerialPrinter::~CSerialPrinter() = default;

int CSerialPrinter::SetPrinterStatus(int code)
{
    // The word follows the device name without a separator; a code without a word leaves the name
    // alone.
    return Status().Set(code, GetDeviceName() + StatusWord(code), 0);
}

bool CSerialPrinter::LoadPrinterDefinition(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    m_definitionName = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot, so "LX.80.PRV" gives "LX".
    m_definitionName = m_definitionName.substr(0, m_definitionName.find('.'));
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::Read)) {
        SetPrinterStatus(kPrinterFileNotOpened);
        return false;
    }
    std::string line;
    // The carriage return stays on the line, so an empty line of a CR LF file goes on; a
    // last line without its line feed is not read.
    while (file.ReadLine(line, '\n') > 0) {
        bool stop = false;
        if (!ParseLine(line, stop)) {
            // Entries stored from earlier lines stay in the tables when a later line fails.
            SetPrinterStatus(kPrinterSyntaxError);
            return false;
        }
        // A stop line ends the reading with success and skips the pacing calculation below.
        if (stop)
            return true;
    }
    // The integer division comes before the factor: settings 250 and 100 give 2 * 10 = 20. A zero
    // divisor gives 10.
    m_pacing = m_s[2] != 0 ? static_cast<uint16_t>((m_s[4] / m_s[2]) * 10) : 10;
    return true;
}

// A line reads as '#', a section letter, a two-digit index, free text, a colon and the value;
// "#S01 Baud: 9600" stores 9600 in m_s[1]. Lines without the leading '#' are skipped as comments.
bool CSerialPrinter::ParseLine(const std::string& line, bool& stop)
{
    if (line[0] != '#')
        return true;
    uint32_t index = 0;
    // Both index characters must be digits, so 5 is written "05".
    if (line.size() < 4 || !ReadNumber(line.substr(2, 2), index, 10) || index > 15)
        return false;
    // The last colon counts, so the free text before it may hold colons of its own.
    const std::size_t colon = line.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string value = Trim(line.substr(colon + 1));
    // An entry without a value is accepted before its section letter is looked at, and the table
    // keeps what it had.
    if (value.empty())
        return true;
    const char section = line[1];
    const int n = static_cast<int>(index);
    switch (section) {
    case 'G':
    case 'I':
    case 'P': return StoreSequence(section, n, value);
    case 'R': {
        const std::size_t blank = value.find(' ');
        uint32_t first = 0;
        uint32_t width = 0;
        if (blank == std::string::npos || !ReadNumber(value.substr(0, blank), first, 10) ||
            !ReadNumber(value.substr(blank + 1), width, 10) || first > 0xFFFF || width > 0xFFFF)
            return false;
        // The file gives the width second: "60 480" stores width 480 and first 60.
        m_r[index] = {static_cast<uint16_t>(width), static_cast<uint16_t>(first)};
        return true;
    }
    case 'S': {
        uint32_t number = 0;
        if (!ReadNumber(value, number, 10))
            return false;
        m_s[index] = number;
        // Setting 0 with the value 0 marks the end of the definition.
        stop = index == 0 && number == 0;
        return true;
    }
    default: return false;
    }
}

// The value is hex numbers parted by exactly one blank: "1B 40" becomes the two bytes 0x1B and
// 0x40. Two blanks in a row make an empty piece, which fails.
bool CSerialPrinter::StoreSequence(char section, int index, const std::string& value)
{
    Sequence bytes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = value.find(' ', start);
        uint32_t number = 0;
        if (!ReadNumber(value.substr(start, blank == std::string::npos ? std::string::npos : blank - start),
                        number, 16))
            return false;
        // Only the low byte of a larger number is kept, so 11B is stored as 0x1B.
        bytes.push_back(static_cast<uint8_t>(number & 0xFF));
        // The same limit as in WriteBytes, so a stored sequence is never refused there for its
        // length.
        if (bytes.size() > kLongestSequence)
            return false;
        if (blank == std::string::npos)
            break;
        start = blank + 1;
    }
    // A repeated index replaces what the earlier line stored.
    std::array<Sequence, 16>& table = section == 'G' ? m_g : section == 'I' ? m_i : m_p;
    table[static_cast<std::size_t>(index)] = std::move(bytes);
    return true;
}

bool CSerialPrinter::OpenAtBaud(int portNumber)
{
    if (!Open(portNumber, BaudCode(m_s[1]), kParityNone, kDataBits8, kStopBits1, kHandshakeWaitForDsr)) {
        SetPrinterStatus(kPrinterHardware);
        return false;
    }
    if (GetStatusCode() != kStatusReady)
        SetPrinterStatus(kStatusReady);
    return true;
}

void CSerialPrinter::InitPort()
{
    CSerialPort* port = SerialPortOf(Port());
    if (port == nullptr)
        return;
    port->SetHandshakeC(true);
    port->SetReadTimeout(kReadTimeout);
    // WriteTimeout reads this value back from the port; setting 8 at 0 makes the DSR time-out the
    // limit for a stuck byte.
    port->SetWriteTimeout(m_s[8]);
    port->Purge(kPurgeInput);
}

void CSerialPrinter::ReadSettings()
{
    SerialSettingsDefaults defaults;
    defaults.connection = "None";
    defaults.parameters = platform::FormatText("%d,n,8,1", {static_cast<long long>(m_s[1])});
    defaults.rxTimeout = kReadTimeout;
    defaults.txTimeout = m_s[8];
    CreateSettingsKey(defaults);
}

bool CSerialPrinter::Close()
{
    // What the line has not taken by the end of a job is not sent after it.
    m_pending.clear();
    m_waitingSince.reset();
    return CSerialDevice::Close();
}

milliseconds CSerialPrinter::WriteTimeout() const
{
    CSerialPort* port = SerialPortOf(Port());
    if (port == nullptr)
        return milliseconds(0);
    // A write time-out of 0 means none: the DSR time-out bounds the wait instead.
    return milliseconds(port->GetWriteTimeout() != 0 ? port->GetWriteTimeout() : port->GetDsrTimeout());
}

bool CSerialPrinter::FailOutput()
{
    m_pending.clear();
    m_waitingSince.reset();
    SetPrinterStatus(kPrinterTimeout);
    return false;
}

// Sends as much as the port takes now and returns without waiting. True also means that bytes are
// still queued, so the rest needs further calls.
bool CSerialPrinter::ServiceOutput()
{
    CSerialPort* port = SerialPortOf(Port());
    while (!m_pending.empty()) {
        const ByteOffer offer = port != nullptr ? port->OfferByte(m_pending.front()) : ByteOffer::Failed;
        if (offer == ByteOffer::Failed)
            return FailOutput();
        if (offer == ByteOffer::Sent) {
            m_pending.pop_front();
            // The time runs for each byte alone: every byte taken restarts it, so a long job on a
            // slow line does not time out as a whole.
            m_waitingSince.reset();
            continue;
        }
        const milliseconds now = PlcClock().Now();
        // The first refusal only notes the time; later calls measure from it while the same byte
        // stays at the front.
        if (!m_waitingSince)
            m_waitingSince = now;
        if (now - *m_waitingSince >= WriteTimeout())
            return FailOutput();
        return true;
    }
    return true;
}

bool CSerialPrinter::WriteBytes(const uint8_t* bytes, std::size_t count)
{
    if (count > kLongestSequence || !IsOpen())
        return FailOutput();
    // A full queue gets one chance to drain before the write fails. With 16300 bytes pending, 100
    // more need at least 16 to go out first.
    if (m_pending.size() + count > kMostPending && (!ServiceOutput() || m_pending.size() + count > kMostPending))
        return FailOutput();
    m_pending.insert(m_pending.end(), bytes, bytes + count);
    if (!ServiceOutput())
        return false;
    // A write that goes through clears the error status an earlier one left.
    if (GetStatusCode() != kStatusReady)
        SetPrinterStatus(kStatusReady);
    return true;
}

bool CSerialPrinter::WriteByte(uint8_t byte)
{
    return WriteBytes(&byte, 1);
}

bool CSerialPrinter::WriteString(const std::string& text)
{
    // WriteBytes refuses more than 255 bytes at once, so 600 bytes go as 255, 255 and 90. When a
    // piece fails, the ones before it may already be printed.
    for (std::size_t done = 0; done < text.size(); done += kLongestSequence) {
        const std::string piece = text.substr(done, kLongestSequence);
        if (!WriteBytes(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()))
            return false;
    }
    return true;
}

std::string CSerialPrinter::Describe() const
{
    return platform::FormatText("(%s : %d, 8, 1, None)", {m_definitionName, static_cast<long long>(m_s[1])});
}

bool CSerialPrinter::SendSequence(const std::array<Sequence, 16>& table, int n)
{
    // A sequence the definition leaves out, or an index outside the table, sends nothing and
    // counts as success, so callers need not know which ones a printer has.
    if (n < 0 || n > 15 || table[static_cast<std::size_t>(n)].empty())
        return true;
    const Sequence& bytes = table[static_cast<std::size_t>(n)];
    return WriteBytes(bytes.data(), bytes.size());
}

bool CSerialPrinter::SendControl(int n)
{
    return SendSequence(m_i, n);
}

bool CSerialPrinter::SendGraphicsSequence(int n)
{
    return SendSequence(m_g, n);
}

bool CSerialPrinter::SendGraphicsHeader()
{
    return SendSequence(m_g, m_graphicMode);
}

bool CSerialPrinter::SendGraphicsEnd()
{
    return SendSequence(m_g, 0);
}

void CSerialPrinter::SetGraphicMode(int n)
{
    // GetGraphicWidth indexes its table with the mode unchecked, so a number outside 0..15 is
    // ignored here.
    if (n >= 0 && n <= 15)
        m_graphicMode = static_cast<uint16_t>(n);
}

uint16_t CSerialPrinter::GetGraphicWidth() const
{
    return m_r[m_graphicMode].width;
}

uint16_t CSerialPrinter::SelectGraphicMode(uint16_t width)
{
    // Mode 2 stands when no mode has the width; among equal widths the lowest mode wins.
    m_graphicMode = 2;
    for (uint16_t mode = 0; mode < 16; ++mode)
        if (m_r[mode].width == width) {
            m_graphicMode = mode;
            break;
        }
    return m_graphicMode;
}

uint32_t CSerialPrinter::GetSetting(int n) const
{
    return n >= 0 && n <= 15 ? m_s[static_cast<std::size_t>(n)] : 0;
}

const std::vector<uint8_t>& CSerialPrinter::GetControlSequence(int n) const
{
    // The result is a reference, so an index out of range needs an empty sequence that outlives
    // the call.
    static const Sequence kNone;
    return n >= 0 && n <= 15 ? m_i[static_cast<std::size_t>(n)] : kNone;
}

uint16_t CSerialPrinter::GetModeWidth(int n) const
{
    return n >= 0 && n <= 15 ? m_r[static_cast<std::size_t>(n)].width : 0;
}

bool CSerialPrinter::IsDsrOn()
{
    CSerialPort* port = SerialPortOf(Port());
    return port != nullptr && port->IsDsrOn();
}

bool CSerialPrinter::WaitForDsr(uint32_t ms)
{
    if (IsDsrOn())
        return true;
    // With 0 ms the state is checked once, without sleeping.
    if (ms == 0)
        return false;
    platform::MonotonicClock& clock = PlcClock();
    const milliseconds deadline = clock.Now() + milliseconds(ms);
    while (clock.Now() < deadline) {
        // The last sleep is cut to the time left: 50 ms is waited as 20, 20 and 10.
        clock.Sleep(std::min(kDsrPoll, deadline - clock.Now()));
        if (IsDsrOn())
            return true;
    }
    return false;
}

std::string FindPrinterDefinition()
{
    CFileFinder finder;
    bool more = finder.FindFile(RuntimePath(kApplFolder) + "*.PRV");
    while (more) {
        // FindNextFile has to run before the first entry can be read, and its result tells only
        // whether another follows. The loop therefore still looks at the last entry after it
        // returned false.
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            return finder.GetFilePath();
    }
    return std::string();
}

bool IsSerialPrinterConfigured()
{
    const std::string path = FindPrinterDefinition();
    CSerialPrinter printer(kInspectorProgramKey, kSerialPrinterName);
    // The order matters: the file is read only when one was found, and the connection is asked
    // only after the definition has loaded.
    return !path.empty() && printer.LoadPrinterDefinition(path) && printer.IsConnected();
}
