#include "inspector/plc/KeltraDriver.h"

#include <cstring>

#include "inspector/plc/SerialPort.h"

namespace {

constexpr uint8_t kFrameStart = 0x0C;
constexpr uint8_t kFrameHeader = 0x07;
constexpr uint8_t kReadCommand = 0x82;
constexpr uint8_t kWriteCommand = 0x83;
constexpr uint8_t kDataCommand = 0x14;
constexpr uint8_t kAcknowledge = 0x06;
// The header bytes before the data of a read reply; their content is not checked.
constexpr std::size_t kReplyHeaderSize = 3;

// The first answer byte may take this long, every further byte of a reply the shorter time.
constexpr uint32_t kAnswerTimeoutMs = 250;
constexpr uint32_t kReplyByteTimeoutMs = 100;
constexpr uint32_t kSettingsReadTimeoutMs = 1500;

constexpr char kDriverName[] = "DRV";
constexpr uint8_t kDriverVersion = 0x21;

uint8_t Xor(const std::string& bytes)
{
    uint8_t x = 0;
    for (const char byte : bytes)
        x ^= static_cast<uint8_t>(byte);
    return x;
}

// Command, first and last address of a block, high bytes first; the addresses are
// 16-bit and wrap past 0xFFFF.
std::string RequestFrame(uint8_t command, uint16_t address, std::size_t count)
{
    const auto last = static_cast<uint16_t>(address + count - 1);
    return {static_cast<char>(kFrameHeader), static_cast<char>(command),  static_cast<char>(address >> 8),
            static_cast<char>(address & 0xFF), static_cast<char>(last >> 8), static_cast<char>(last & 0xFF)};
}

}  // namespace

CKeltraDriver::CKeltraDriver(const std::string& programKey, const std::string& deviceName)
    : CPlcDriver(programKey, deviceName)
{
    SetRetryDelay(kDriverRetryDelay);
    SetNamedStatus(kStatusReady, 1);
}

bool CKeltraDriver::Connect()
{
    // A base that cannot be read now is asked for again at the next start.
    ReadBaseAddress();
    return true;
}

void CKeltraDriver::InitPort()
{
    CCommPort* port = Port();
    port->Purge(kPurgeBoth);
    port->SetReadTimeout(kSettingsReadTimeoutMs);
    // A line without modem lines (a pseudo-terminal) cannot raise DTR; that is no fault.
    if (auto* serial = dynamic_cast<CSerialPort*>(port))
        serial->SetDtr(true);
}

void CKeltraDriver::ReadSettings()
{
    // A key that cannot be written leaves the port on its own defaults, as with no key at all.
    CreateSettingsKey({.connection = "None",
                       .parameters = "9600,n,8,2",
                       .rxQueue = 2048,
                       .txQueue = 1024,
                       .rxTimeout = 1500,
                       .txTimeout = 1000,
                       .dsrTimeout = 3000,
                       .overlapped = 1});
}

int CKeltraDriver::OpenChannel(int channel, int /*flags*/, int /*protocol*/, int /*station*/, int baudCode,
                               uint8_t /*f*/, uint8_t /*g*/, uint8_t /*h*/, uint8_t /*l*/, int portNumber,
                               int parityCode, int dataBitsCode, int stopBitsCode, int handshake)
{
    if (!Open(portNumber, baudCode, parityCode, dataBitsCode, stopBitsCode, handshake))
        return SetNamedStatus(kStatusHardware, 0);
    ResetChannel(channel);
    SetReady();
    return kStatusReady;
}

int CKeltraDriver::SendCommand(int /*channel*/, const std::string& /*command*/, std::string& /*reply*/)
{
    return kStatusReady;
}

uint8_t CKeltraDriver::GetVersion()
{
    return kDriverVersion;
}

void CKeltraDriver::WriteStatusText(int channel)
{
    WriteChannelText(channel, GetStatusText(), kBoardDataSize);
}

void CKeltraDriver::WriteDriverName(int channel)
{
    WriteChannelText(channel, kDriverName, kBoardDataSize);
}

bool CKeltraDriver::StartWrite(int channel, int /*cardSelect*/)
{
    return Start(channel, kRequestStartedWrite);
}

bool CKeltraDriver::StartRead(int channel, int /*cardSelect*/)
{
    return Start(channel, kRequestStartedRead);
}

bool CKeltraDriver::Poll(int channel)
{
    return Transfer(channel);
}

bool CKeltraDriver::Complete(int channel)
{
    return Transfer(channel);
}

bool CKeltraDriver::Start(int channel, uint8_t requestFlags)
{
    if (!CanStart(channel))
        return false;
    if (m_base == kBaseUnknown && ReadBaseAddress() != kStatusReady)
        return false;
    StartTransfer(channel, requestFlags);
    return true;
}

bool CKeltraDriver::Transfer(int channel)
{
    if (GetTransferState(channel) != kTransferRunning) {
        SetTransferState(channel, kTransferIdle);
        return true;
    }
    // A block without tags never goes on the line: nothing to move, done.
    if (IsEmptyRequest(channel)) {
        FinishTransfer(channel, kStatusReady);
        return true;
    }
    const int status = IsWriteRequest(channel) ? WriteRequestBlock(channel) : ReadRequestBlock(channel);
    FinishTransfer(channel, status);
    return true;
}

int CKeltraDriver::ReadBaseAddress()
{
    m_base = kBaseUnknown;
    uint8_t bytes[2] = {};
    const int status = ReadBlock(kBaseAddressLocation, sizeof bytes, bytes);
    if (status != kStatusReady)
        return status;
    m_base = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    return kStatusReady;
}

int CKeltraDriver::ReadRequestBlock(int channel)
{
    return ReadBlock(RequestAddress(channel), GetRequestByte(channel, kRequestCount), GetRequestData(channel, 0));
}

int CKeltraDriver::WriteRequestBlock(int channel)
{
    return WriteBlock(RequestAddress(channel), GetRequestByte(channel, kRequestCount), GetRequestData(channel, 0));
}

// The request's address is stored low byte first; the sum with the base stays 16-bit.
uint16_t CKeltraDriver::RequestAddress(int channel) const
{
    const auto address = GetRequestByte(channel, kRequestStart + 1) << 8 | GetRequestByte(channel, kRequestStart);
    return static_cast<uint16_t>(address + m_base);
}

int CKeltraDriver::ReadBlock(uint16_t address, std::size_t count, uint8_t* buffer)
{
    DiscardLineInput();
    if (!SendFrame(RequestFrame(kReadCommand, address, count)))
        return kStatusHardware;
    uint8_t byte = 0;
    if (!ReceiveAnswer(kAnswerTimeoutMs, byte) || byte != kFrameStart)
        return SetNamedStatus(kStatusConnection, 1);
    // The reply is taken whole before any of it reaches the buffer, so a reply that
    // breaks off or fails its XOR leaves the caller's data as it was.
    Line()->SetReadTimeout(kReplyByteTimeoutMs);
    std::string reply;
    for (std::size_t i = 0; i < kReplyHeaderSize + count + 1; ++i) {
        if (!Line()->ReadByte(byte)) {
            DiscardLineInput();
            return SetNamedStatus(kStatusTimeout, 1);
        }
        reply.push_back(static_cast<char>(byte));
    }
    if (Xor(reply.substr(0, reply.size() - 1)) != byte)
        return SetNamedStatus(kStatusChecksum, 1);
    std::memcpy(buffer, reply.data() + kReplyHeaderSize, count);
    return SetNamedStatus(kStatusReady, 1);
}

int CKeltraDriver::WriteBlock(uint16_t address, std::size_t count, const uint8_t* data)
{
    DiscardLineInput();
    if (!SendFrame(RequestFrame(kWriteCommand, address, count)))
        return kStatusHardware;
    uint8_t byte = 0;
    if (!ReceiveAnswer(kAnswerTimeoutMs, byte))
        return SetNamedStatus(kStatusConnection, 1);
    if (byte != kAcknowledge)
        return SetNamedStatus(kStatusProtocol, 1);
    std::string frame{static_cast<char>(kFrameHeader), static_cast<char>(kDataCommand), static_cast<char>(count)};
    frame.append(reinterpret_cast<const char*>(data), count);
    if (!SendFrame(frame))
        return kStatusHardware;
    if (!ReceiveAnswer(kAnswerTimeoutMs, byte))
        return SetNamedStatus(kStatusTimeout, 1);
    return SetNamedStatus(byte == kAcknowledge ? kStatusReady : kStatusProtocol, 1);
}

bool CKeltraDriver::SendFrame(const std::string& frame)
{
    CCommPort* port = Line();
    if (port) {
        port->BeginTransmit();
        if (port->WriteByte(kFrameStart) && port->WriteString(frame) && port->WriteByte(Xor(frame)))
            return true;
        port->EndTransmit();
    }
    // The word follows the device name like every other status text.
    SetNamedStatus(kStatusHardware, 0);
    return false;
}

bool CKeltraDriver::ReceiveAnswer(uint32_t timeoutMs, uint8_t& byte)
{
    CCommPort* port = Line();
    port->EndTransmit();
    port->SetReadTimeout(timeoutMs);
    if (port->ReadByte(byte))
        return true;
    DiscardLineInput();
    return false;
}

void CKeltraDriver::DiscardLineInput()
{
    if (CCommPort* port = Line())
        port->Purge(kPurgeInput);
}
