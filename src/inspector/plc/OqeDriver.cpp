#include "inspector/plc/OqeDriver.h"

#include <algorithm>
#include <cstring>

#include "inspector/plc/SerialPort.h"

namespace {

constexpr uint8_t kFrameKind = 0x02;
constexpr uint8_t kQueryKind = 0x05;
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kEot = 0x04;

constexpr uint8_t kStatusQuery = 0x00;
constexpr uint8_t kVersionQuery = 0x01;
constexpr uint8_t kInfoQuery = 0x02;
constexpr uint8_t kLogOnJob = 0x00;
constexpr uint8_t kWriteJob = 0x10;
constexpr uint8_t kReadJob = 0x20;
constexpr uint8_t kFetchJob = 0x40;

// Bits of the status flags.
constexpr uint8_t kLoggedOn = 0x02;
constexpr uint8_t kLogOnRunning = 0x10;
constexpr uint8_t kJobRunning = 0x20;
constexpr uint8_t kTextAvailable = 0x40;

// The version the driver shows after a version query that got no reply: 2.1.
constexpr uint8_t kVersionWithoutReply = 33;
constexpr char kNameWithoutReply[] = "DRV";

constexpr std::size_t kQueryFrameSize = 4;
constexpr std::size_t kLogOnFrameSize = 12;
constexpr std::size_t kReadJobSize = 13;
// A write job carries its data between the 12 head bytes and the checksum.
constexpr std::size_t kJobHeadSize = 12;
constexpr std::size_t kJobHeaderBytes = 8;
constexpr std::size_t kFrameOverhead = 4;

// The buffer of data replies and the smallest reply of each kind.
constexpr std::size_t kDataBufferSize = 200;
constexpr std::size_t kStatusReplySize = 5;
constexpr std::size_t kVersionReplySize = 8;
constexpr std::size_t kInfoReplySize = 28;
constexpr std::size_t kNameSize = 4;
constexpr std::size_t kResultTextSize = 24;

constexpr int kLogOnAttempts = 3;
constexpr int kLogOnWaits = 5;
constexpr uint32_t kLogOnWaitMs = 200;
constexpr uint32_t kProtocolPauseMs = 5000;
constexpr uint32_t kByteTimeoutMs = 100;

// A text of a reply field: up to its first zero byte, never past the field.
std::string FieldText(const uint8_t* field, std::size_t size)
{
    const auto* end = std::find(field, field + size, 0);
    return std::string(field, end);
}

}  // namespace

COqeDriver::COqeDriver(const std::string& programKey, const std::string& deviceName)
    : CPlcDriver(programKey, deviceName)
{
    SetRetryDelay(kDriverRetryDelay);
    SetNamedStatus(kStatusReady, 1);
}

void COqeDriver::InitPort()
{
    Port()->Purge(kPurgeBoth);
    Port()->SetReadTimeout(kByteTimeoutMs);
}

void COqeDriver::ReadSettings()
{
    // A key that cannot be written leaves the port on its own defaults; the line is set by
    // the open in any case.
    CreateSettingsKey({.connection = "None", .parameters = "38400,n,8,1", .rxTimeout = 500, .txTimeout = 1000});
}

int COqeDriver::OpenChannel(int channel, int flags, int protocol, int station, int baudCode, uint8_t e7, uint8_t e8,
                            uint8_t e6, uint8_t e10, int portNumber, int, int, int, int)
{
    // The line is always 38400 8N1; the channel's baud byte travels in the log-on frame.
    if (!Open(portNumber, 5, 0, 3, 0, 0))
        return SetNamedStatus(kStatusHardware, 0);
    ResetChannel(channel);
    m_flags = static_cast<uint8_t>(flags & 0xF0);
    m_baud = static_cast<uint8_t>(baudCode);
    m_protocol = static_cast<uint8_t>(protocol);
    m_station = static_cast<uint8_t>(station);
    m_e7 = e7;
    m_e8 = e8;
    m_e6 = e6;
    m_e10 = e10;
    m_statusFlags = 0;
    m_stateByte = 0;
    m_resultCode = 0;
    m_sendStatus = 0;
    return kStatusReady;
}

int COqeDriver::SendCommand(int, const std::string&, std::string&)
{
    return kStatusReady;
}

void COqeDriver::WriteStatusText(int channel)
{
    // A fault of the line or a refused job is the driver's own: the controller's result
    // text belongs to the last job it did, and would read as if this one had succeeded.
    const bool controllerStatus =
        GetStatusCode() == kStatusReady || (GetStatusCode() == m_resultCode && GetStatusText() == m_resultText);
    const std::string text = controllerStatus && QueryInfo() == kStatusReady ? m_resultText : GetStatusText();
    WriteChannelText(channel, text, text.size());
}

void COqeDriver::WriteDriverName(int channel)
{
    const std::string name = QueryVersion() == kStatusReady ? m_controllerName : std::string(kNameWithoutReply);
    WriteChannelText(channel, name, name.size());
}

bool COqeDriver::StartWrite(int channel, int)
{
    return Start(channel, true);
}

bool COqeDriver::StartRead(int channel, int)
{
    return Start(channel, false);
}

bool COqeDriver::Start(int channel, bool write)
{
    if (!CanStart(channel))
        return false;
    if (GetStatusCode() != kStatusReady)
        Status().Set(kStatusReady, m_resultText, 1);
    StartTransfer(channel, write ? kRequestStartedWrite : kRequestStartedRead);
    // A block without tags sends no job; the next poll ends it.
    if (IsEmptyRequest(channel)) {
        m_sendStatus = kStatusReady;
        return true;
    }
    m_sendStatus = write ? SendWriteRequest(channel) : SendReadRequest(channel);
    if (m_sendStatus == kStatusReady)
        return true;
    // Whether the controller is still logged on is not known after a job it did not take:
    // the next job asks the status before it logs on or skips the log-on.
    m_statusFlags = 0;
    return false;
}

bool COqeDriver::Poll(int channel)
{
    if (GetTransferState(channel) != kTransferRunning)
        SetTransferState(channel, kTransferIdle);
    else
        Advance(channel);
    return true;
}

bool COqeDriver::Complete(int channel)
{
    if (GetTransferState(channel) != kTransferRunning)
        SetTransferState(channel, kTransferIdle);
    else
        while (!Advance(channel)) {
            // The window keeps its events while the job runs in the controller.
            PumpMessages();
        }
    return true;
}

bool COqeDriver::Advance(int channel)
{
    // A job the controller never took ends with what its send gave, never as done.
    if (m_sendStatus != kStatusReady) {
        Finish(channel, m_sendStatus);
        return true;
    }
    if (IsEmptyRequest(channel)) {
        Finish(channel, kStatusReady);
        return true;
    }
    const int status = QueryStatus();
    if (status != kStatusReady) {
        Finish(channel, status);
        return true;
    }
    if (!(m_statusFlags & kJobRunning)) {
        Finish(channel, EndJob(channel));
        return true;
    }
    TickTimeout(channel);
    if (!IsTimedOut(channel))
        return false;
    Finish(channel, SetNamedStatus(kStatusTimeout, 1));
    return true;
}

int COqeDriver::EndJob(int channel)
{
    if (m_statusFlags & kTextAvailable) {
        const int status = QueryInfo();
        if (status != kStatusReady)
            return status;
    }
    if (!IsWriteRequest(channel) && m_resultCode == 0) {
        // Data that did not arrive whole never count as read.
        const int status = FetchReadData(channel);
        if (status != kStatusReady)
            return status;
    }
    return Status().Set(m_resultCode, m_resultText, 1);
}

void COqeDriver::Finish(int channel, int code)
{
    m_sendStatus = kStatusReady;
    FinishTransfer(channel, code);
}

int COqeDriver::LogOn()
{
    if (m_statusFlags & kLoggedOn)
        return kStatusReady;
    int status = QueryStatus();
    if (status != kStatusReady || (m_statusFlags & kLoggedOn))
        return status;
    for (int attempt = 0; attempt < kLogOnAttempts; ++attempt) {
        uint8_t frame[kLogOnFrameSize] = {kFrameKind, kLogOnFrameSize, kLogOnJob, m_flags, m_baud, m_protocol,
                                         m_station,  m_e7,            m_e8,      m_e6,    m_e10};
        status = SendFrame(frame, sizeof frame);
        if (status != kStatusReady)
            return status;
        status = ReceiveAcknowledgement();
        if (status != kStatusReady)
            return status;
        for (int wait = 0; wait < kLogOnWaits; ++wait) {
            WaitMs(kLogOnWaitMs);
            status = QueryStatus();
            if (!(m_statusFlags & kLogOnRunning))
                break;
        }
        if (m_statusFlags & kLoggedOn) {
            QueryVersion();
            return QueryInfo();
        }
    }
    return status;
}

int COqeDriver::SendWriteRequest(int channel)
{
    const uint8_t count = std::min(GetRequestByte(channel, kRequestCount), kRequestMaxCount);
    SetRequestCount(channel, count);
    const int status = LogOn();
    if (status != kStatusReady)
        return status;
    uint8_t frame[kJobHeadSize + kRequestMaxCount + 1] = {kFrameKind, static_cast<uint8_t>(count + kJobHeadSize + 1),
                                                          kWriteJob};
    for (std::size_t i = 0; i < kJobHeaderBytes; ++i)
        frame[3 + i] = GetRequestByte(channel, static_cast<int>(kRequestWidth + i));
    frame[kJobHeadSize - 1] = count;
    std::memcpy(frame + kJobHeadSize, GetRequestData(channel, 0), count);
    return SendJob(frame, kJobHeadSize + count + 1);
}

int COqeDriver::SendReadRequest(int channel)
{
    const uint8_t count = std::min(GetRequestByte(channel, kRequestCount), kRequestMaxCount);
    SetRequestCount(channel, count);
    const int status = LogOn();
    if (status != kStatusReady)
        return status;
    uint8_t frame[kReadJobSize] = {kFrameKind, kReadJobSize, kReadJob};
    for (std::size_t i = 0; i < kJobHeaderBytes; ++i)
        frame[3 + i] = GetRequestByte(channel, static_cast<int>(kRequestWidth + i));
    frame[kReadJobSize - 2] = count;
    return SendJob(frame, sizeof frame);
}

int COqeDriver::SendJob(uint8_t* frame, std::size_t length)
{
    const int status = SendFrame(frame, length);
    if (status != kStatusReady)
        return status;
    return ReceiveAcknowledgement();
}

int COqeDriver::ReceiveAcknowledgement()
{
    std::size_t length = 0;
    return ReceiveFrame(m_reply, sizeof m_reply, kQueryFrameSize, length, false);
}

int COqeDriver::FetchReadData(int channel)
{
    uint8_t frame[kQueryFrameSize] = {kFrameKind, kQueryFrameSize, kFetchJob};
    int status = SendFrame(frame, sizeof frame);
    if (status != kStatusReady)
        return status;
    uint8_t reply[kDataBufferSize];
    std::size_t length = 0;
    status = ReceiveFrame(reply, sizeof reply, kFrameOverhead, length, true);
    if (status != kStatusReady)
        return status;
    const std::size_t count = reply[2];
    if (count > length - kFrameOverhead || count > kRequestMaxCount)
        return SetNamedStatus(kStatusProtocol, 1);
    std::memcpy(GetRequestData(channel, 0), reply + 3, count);
    // The copy into the tags takes only what came.
    SetRequestCount(channel, static_cast<uint8_t>(count));
    return kStatusReady;
}

int COqeDriver::SendQuery(uint8_t query, std::size_t minimum)
{
    uint8_t frame[kQueryFrameSize] = {kQueryKind, kQueryFrameSize, query};
    const int status = SendFrame(frame, sizeof frame);
    if (status != kStatusReady)
        return status;
    std::size_t length = 0;
    return ReceiveFrame(m_reply, sizeof m_reply, minimum, length, true);
}

int COqeDriver::QueryStatus()
{
    m_statusFlags = 0;
    m_stateByte = 0;
    const int status = SendQuery(kStatusQuery, kStatusReplySize);
    if (status == kStatusReady) {
        m_stateByte = m_reply[2];
        m_statusFlags = m_reply[3];
    }
    return status;
}

int COqeDriver::QueryVersion()
{
    m_version = kVersionWithoutReply;
    const int status = SendQuery(kVersionQuery, kVersionReplySize);
    if (status == kStatusReady) {
        m_version = m_reply[2];
        m_controllerName = FieldText(m_reply + 3, kNameSize);
    }
    return status;
}

int COqeDriver::QueryInfo()
{
    const int status = SendQuery(kInfoQuery, kInfoReplySize);
    if (status == kStatusReady) {
        m_resultCode = m_reply[2];
        m_resultText = FieldText(m_reply + 3, kResultTextSize);
    }
    return status;
}

int COqeDriver::SendFrame(uint8_t* frame, std::size_t length)
{
    if (!Port())
        return SetNamedStatus(kStatusHardware, 1);
    DiscardInput();
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < length; ++i) {
        if (!Port()->WriteByte(frame[i]))
            return SetNamedStatus(kStatusHardware, 1);
        sum += frame[i];
    }
    frame[length - 1] = static_cast<uint8_t>((256 - sum % 256) % 256);
    if (!Port()->WriteByte(frame[length - 1]))
        return SetNamedStatus(kStatusHardware, 1);
    SetReady();
    return kStatusReady;
}

int COqeDriver::ReceiveFrame(uint8_t* buffer, std::size_t capacity, std::size_t minimum, std::size_t& length,
                             bool frameExpected)
{
    length = 0;
    uint8_t first = 0;
    if (!Port()->ReadByte(first)) {
        DiscardInput();
        return SetNamedStatus(kStatusConnection, 1);
    }
    if (first == kFrameKind)
        return ReadFrameBody(buffer, capacity, minimum, length);
    if (frameExpected) {
        // The recovery pause keeps the window's events flowing and ends when the program
        // quits; whatever the controller sent meanwhile answers nothing that follows.
        WaitMs(kProtocolPauseMs);
        DiscardInput();
        return SetNamedStatus(kStatusProtocol, 1);
    }
    if (first == kAck) {
        SetReady();
        return kStatusReady;
    }
    return SetNamedStatus(first == kEot ? kStatusFailed : kStatusProtocol, 1);
}

int COqeDriver::ReadFrameBody(uint8_t* buffer, std::size_t capacity, std::size_t minimum, std::size_t& length)
{
    uint8_t size = 0;
    if (!Port()->ReadByte(size)) {
        DiscardInput();
        return SetNamedStatus(kStatusTimeout, 1);
    }
    buffer[0] = kFrameKind;
    buffer[1] = size;
    unsigned sum = kFrameKind + size;
    // Every byte the length announces is read, kept or not, so the line stays in step.
    for (std::size_t i = 2; i < size; ++i) {
        uint8_t byte = 0;
        if (!Port()->ReadByte(byte)) {
            DiscardInput();
            return SetNamedStatus(kStatusTimeout, 1);
        }
        if (i < capacity)
            buffer[i] = byte;
        sum += byte;
    }
    if (size > capacity || size < std::max(minimum, kFrameOverhead))
        return SetNamedStatus(kStatusProtocol, 1);
    if (sum % 256 != 0)
        return SetNamedStatus(kStatusChecksum, 1);
    length = size;
    SetReady();
    return kStatusReady;
}

