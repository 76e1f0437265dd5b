/*
 * Opens and sets up the serial port, sends two-letter commands to the panel and waits for its
 * three-byte answers. A command travels as a four-byte frame at 9600 baud; the line changes to the
 * connection's own speed once the panel has accepted it, and a failed answer brings it back to
 * 9600. The state shared between the steps, such as command, speed and read timeout, lives in the
 * connection passed in. Results are 0 or a code that is handed on from step to step.
 */
#include "designer/transfer/PanelTransfer.h"

#include <algorithm>
#include <array>

#include "designer/transfer/TransferOwner.h"
#include "platform/Progress.h"
#include "platform/SerialDevices.h"

namespace {

constexpr int kFrameBaudRate = 9600;
constexpr int kAnswerSize = 3;

const std::array<const char*, 18>& KnownCommands()
{
    static const std::array<const char*, 18> commands{"FW", "FO", "PC", "RC", "CP", "FC", "CE", "PW", "RW",
                                                      "PI", "RO", "FR", "US", "UP", "UR", "UC", "UT", "RP"};
    return commands;
}

}  // namespace

int CPanelTransfer::OpenPort(CPanelConnection& conn, int portNumber)
{
    const std::string device = platform::SerialDeviceForCom(portNumber, conn.portLookup);
    if (device.empty() || conn.port.Open(device) != platform::SerialResult::Ok)
        return 7;
    conn.readTimeout = std::chrono::milliseconds(20000);
    // A port that opens but refuses its settings is closed again, so a failed call leaves no open
    // port behind.
    const int result = SetPortBaud(conn, kFrameBaudRate, 0, true);
    if (result != 0)
        ClosePort(conn);
    return result;
}

// A pending failure does not stop the speed change here: WaitForAnswer relies on that to return
// the line to 9600. The pending code still wins over an error met on the way.
int CPanelTransfer::SetPortBaud(CPanelConnection& conn, int baudRate, int pending, bool fullSetup)
{
    if (!conn.port.IsOpen())
        return pending != 0 ? pending : 9;
    // An unchanged speed returns before the purge below, so input already received is kept.
    if (pending == 0 && !fullSetup && conn.port.BaudRate() == baudRate)
        return 0;
    int result = pending;
    platform::SerialLineSettings settings = conn.port.Settings();
    settings.baudRate = baudRate;
    // Full setup replaces the settings as a whole; otherwise only the speed differs from what the
    // port uses now.
    if (fullSetup && pending == 0)
        settings = platform::SerialLineSettings{baudRate, 8, platform::SerialParity::None, 1};
    if (conn.port.Configure(settings) != platform::SerialResult::Ok && result == 0)
        result = 8;
    // DTR stands for the handshake line the panel watches; RTS stays off.
    if (fullSetup && pending == 0 && conn.port.SetModemLines(true, false) != platform::SerialResult::Ok &&
        result == 0)
        result = 8;
    conn.port.PurgeInput();
    return result;
}

void CPanelTransfer::ClosePort(CPanelConnection& conn)
{
    conn.port.Close();
}

// The code is the position in the table: 1200 gives 0 and 115200 gives 7. A rate outside the table
// gives 3, the same as 9600.
int CPanelTransfer::BaudRateCode(int baudRate)
{
    static constexpr std::array<int, 8> kRates{1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    const auto found = std::find(kRates.begin(), kRates.end(), baudRate);
    return found == kRates.end() ? 3 : static_cast<int>(found - kRates.begin());
}

bool CPanelTransfer::IsKnownCommand(const std::string& command)
{
    return std::any_of(KnownCommands().begin(), KnownCommands().end(),
                       [&](const char* known) { return command == known; });
}

int CPanelTransfer::SendCommand(CPanelConnection& conn, int* quiet)
{
    // This check also protects the indexing below, since a known command has exactly two letters.
    if (!IsKnownCommand(conn.command))
        return 16;
    int result = SetPortBaud(conn, kFrameBaudRate, 0, false);
    const std::uint8_t frame[4] = {'$', static_cast<std::uint8_t>(BaudRateCode(conn.baudRate)),
                                   static_cast<std::uint8_t>(conn.command[0]),
                                   static_cast<std::uint8_t>(conn.command[1])};
    int early = -1;
    if (result == 0)
        result = WriteBlocks(conn, frame, sizeof frame, &early, nullptr, quiet);
    // A value other than -1 means the answer was already read during the write; waiting again
    // would wait for bytes that were consumed.
    if (early == -1)
        result = WaitForAnswer(conn, result, quiet, -1);
    // The frame told the panel this speed, but its answer still comes at 9600, so the PC changes
    // over only afterwards.
    if (result == 0)
        result = SetPortBaud(conn, conn.baudRate, 0, false);
    return result;
}

// A timeout of -1 keeps the connection's read timeout; another value replaces it for this one
// answer.
int CPanelTransfer::WaitForAnswer(CPanelConnection& conn, int pending, int* quiet, int timeoutSeconds)
{
    const std::chrono::milliseconds saved = conn.readTimeout;
    if (timeoutSeconds != -1)
        conn.readTimeout = std::chrono::milliseconds(static_cast<long long>(timeoutSeconds) * 1000);
    int result = pending;
    std::uint8_t answer[kAnswerSize] = {};
    if (result == 0) {
        std::size_t count = 0;
        result = ReadBlocks(conn, answer, kAnswerSize, &count, nullptr);
    }
    result = CheckPanelAnswer(conn, result, answer, quiet);
    // The failure goes in as the pending result, so resetting the speed cannot hide it and the
    // return value is not needed.
    if (result != 0)
        SetPortBaud(conn, kFrameBaudRate, result, false);
    conn.readTimeout = saved;
    return result;
}

int CPanelTransfer::SendAck(CPanelConnection& conn, std::uint16_t value, int pending)
{
    if (pending != 0)
        return pending;
    // The value follows the '$' low byte first: 1 is sent as '$', 1, 0.
    const std::uint8_t answer[kAnswerSize] = {'$', static_cast<std::uint8_t>(value & 0xFF),
                                              static_cast<std::uint8_t>(value >> 8)};
    return WriteBlocks(conn, answer, kAnswerSize, nullptr, nullptr, nullptr);
}

std::vector<CPanelTransfer::OpenablePort> CPanelTransfer::ListOpenablePortDevices(
    const platform::SerialSettingLookup& lookup, const platform::SerialDeviceSource& source)
{
    // One look at the devices present, so every name of the list sees the same machine.
    const std::vector<std::string> present = source ? source() : platform::PresentSerialDevices();
    std::vector<OpenablePort> ports;
    for (int n = 1; n <= 7; ++n) {
        std::string device = platform::SerialDeviceForCom(n, lookup, present);
        if (platform::CanOpenSerialDevice(device))
            ports.push_back({n, std::move(device)});
    }
    return ports;
}

std::vector<std::string> CPanelTransfer::ListOpenablePorts(const platform::SerialSettingLookup& lookup)
{
    std::vector<std::string> names;
    for (const OpenablePort& port : ListOpenablePortDevices(lookup))
        names.push_back(platform::SerialPortName(port.number));
    return names;
}

platform::Progress* CPanelTransfer::GetProgressDlg(const CPanelConnection& conn)
{
    CTransferOwner* owner = GetOwnerWnd(conn);
    return owner ? owner->GetProgress() : nullptr;
}

// The download dialog wins if both are set. With neither, the result is null, so there is no
// progress to show and Cancelled reports false.
CTransferOwner* CPanelTransfer::GetOwnerWnd(const CPanelConnection& conn)
{
    return conn.downloadDialog ? conn.downloadDialog : conn.uploadDialog;
}

// The sum wraps at 16 bits: 0xFFFF plus a byte of 2 gives 1. Feeding the result back in lets a
// checksum run on over several blocks.
std::uint16_t CPanelTransfer::AddToChecksum(std::uint16_t sum, const std::uint8_t* bytes, std::size_t count)
{
    unsigned total = sum;
    for (std::size_t i = 0; i < count; ++i)
        total = (total + bytes[i]) & 0xFFFFu;
    return static_cast<std::uint16_t>(total);
}

bool CPanelTransfer::Cancelled(const CPanelConnection& conn)
{
    platform::Progress* progress = GetProgressDlg(conn);
    return progress && progress->CheckCancel();
}
