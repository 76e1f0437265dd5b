/*
 * Keeps the bookkeeping that protocol drivers share, all of it in the global channel records. A
 * transfer passes from CanStart through StartTransfer to FinishTransfer, with TickTimeout and
 * IsTimedOut measuring the wait between them. Waits inside a driver go through WaitMs, which keeps
 * the message pump running.
 */
#include "inspector/plc/PlcDriver.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "inspector/core/RuntimeObjects.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialPort.h"

namespace {

using std::chrono::milliseconds;

CPlcDriver::MessagePump g_pump;
// Stops nesting: a pump handler that itself reaches a wait must not start the pump again.
bool g_pumping = false;
// A channel number outside the records works on this one, so a bad number from a file
// or the line never reaches another channel's records.
CChannelState g_strayState;
CRequestRecord g_strayRequest;
CBoardArea g_strayBoard;

constexpr milliseconds kPumpSlice{10};

CBoardArea& Board(int channel)
{
    return IsChannelIndex(channel) ? g_boardAreas[channel] : g_strayBoard;
}

bool ValidDataOffset(int offset)
{
    return offset >= 0 && offset < static_cast<int>(kRequestDataSize);
}

}  // namespace

CChannelState& CPlcDriver::State(int channel)
{
    return IsChannelIndex(channel) ? g_channelStates[channel] : g_strayState;
}

CRequestRecord& CPlcDriver::Request(int channel)
{
    return IsChannelIndex(channel) ? g_requestRecords[channel] : g_strayRequest;
}

// With a delay of 40, the first call in error gives false and loads the counter, the next 40 give
// true, and the one after that lets a poll through again. With a delay of 0 no poll is skipped.
bool CPlcDriver::IsBackingOff()
{
    if (GetStatusCode() == kStatusReady)
        return false;
    if (m_backOff > 0) {
        --m_backOff;
        return true;
    }
    m_backOff = m_retryDelay;
    return false;
}

CPlcDriver::MessagePump CPlcDriver::InstallMessagePump(MessagePump pump)
{
    // After the swap the parameter holds the pump installed before, which goes back to the caller
    // for restoring.
    std::swap(g_pump, pump);
    return pump;
}

void CPlcDriver::PumpMessages()
{
    if (!g_pump || g_pumping)
        return;
    g_pumping = true;
    g_pump();
    g_pumping = false;
}

void CPlcDriver::WaitMs(uint32_t ms)
{
    platform::MonotonicClock& clock = PlcClock();
    // The deadline is fixed once, so time spent in the pump counts towards the wait. If the pump
    // takes no time, 25 ms become sleeps of 10, 10 and 5 ms; a wait of 0 still pumps once.
    const milliseconds deadline = clock.Now() + milliseconds(ms);
    for (;;) {
        PumpMessages();
        if (IsQuitRequested())
            return;
        const milliseconds remaining = deadline - clock.Now();
        if (remaining <= milliseconds(0))
            return;
        clock.Sleep(std::min(remaining, kPumpSlice));
    }
}

void CPlcDriver::ResetChannel(int channel)
{
    CChannelState& state = State(channel);
    state.kind = kChannelPcDriver;
    state.transferState = kTransferIdle;
    state.result = 0;
    state.lastReportedResult = 0;
    state.synchronised = 0;
    // The flags are replaced, not added to, so flags a caller wants to keep must be set after the
    // reset, as OpenChannelDriver does once its driver is open.
    state.activeFlags = kChannelActive;
}

bool CPlcDriver::CanStart(int channel)
{
    const CChannelState& state = State(channel);
    if (state.kind != kChannelPcDriver || state.transferState == kTransferRunning)
        return false;
    uint8_t& count = Request(channel).bytes[kRequestCount];
    // The clamp changes the record itself, so later steps that read the count see the limited
    // value too.
    count = std::min(count, kRequestMaxCount);
    return true;
}

void CPlcDriver::SetRequestFlags(int channel, uint8_t value)
{
    Request(channel).bytes[kRequestFlags] = value;
}

void CPlcDriver::StartTransfer(int channel, uint8_t requestFlags)
{
    SetRequestFlags(channel, requestFlags);
    SetTransferState(channel, kTransferRunning);
    // Each transfer counts its seconds afresh. The result byte is not cleared here and still
    // belongs to the transfer before, so it means something only once the state is finished.
    StartTimeout(channel);
}

bool CPlcDriver::IsEmptyRequest(int channel) const
{
    return Request(channel).bytes[kRequestCount] == 0;
}

void CPlcDriver::DiscardInput()
{
    if (Port() != nullptr)
        Port()->Purge(kPurgeInput);
}

void CPlcDriver::SetTransferState(int channel, uint8_t value)
{
    State(channel).transferState = value;
}

uint8_t CPlcDriver::GetTransferState(int channel) const
{
    return State(channel).transferState;
}

void CPlcDriver::SetChannelResult(int channel, int code)
{
    // Only the low byte is kept, so codes must stay within 0..255: 256 would be stored as 0, which
    // stands for success.
    State(channel).result = static_cast<uint8_t>(code & 0xFF);
}

void CPlcDriver::FinishTransfer(int channel, int code)
{
    // The result is stored first, so the finished state never stands beside an outdated result.
    SetChannelResult(channel, code);
    SetTransferState(channel, kTransferFinished);
}

void CPlcDriver::SetReady()
{
    if (GetStatusCode() != kStatusReady)
        SetNamedStatus(kStatusReady, 1);
}

void CPlcDriver::StartTimeout(int channel)
{
    CChannelState& state = State(channel);
    state.secondStamp = static_cast<uint8_t>(PlcLocalSecond());
    state.secondsCounter = 0;
}

void CPlcDriver::TickTimeout(int channel)
{
    CChannelState& state = State(channel);
    const auto second = static_cast<uint8_t>(PlcLocalSecond());
    // Only a difference counts, so the step from 59 to 0 is one change like the others, and a gap
    // of several seconds between two ticks also adds just one.
    if (second == state.secondStamp)
        return;
    // The counter stops at 255; wrapping to 0 would make an expired transfer look fresh.
    if (state.secondsCounter < 0xFF)
        ++state.secondsCounter;
    state.secondStamp = second;
}

bool CPlcDriver::IsTimedOut(int channel) const
{
    // A transfer started in second 10 counts 1 at second 11 and 5 at second 15, where it times out
    // if it was ticked in each second.
    return State(channel).secondsCounter > 4;
}

bool CPlcDriver::IsWriteRequest(int channel) const
{
    return (Request(channel).bytes[kRequestFlags] & kRequestWriteBit) != 0;
}

bool CPlcDriver::IsRequestArea(int channel, char letter) const
{
    return Request(channel).bytes[kRequestStation] == static_cast<uint8_t>(letter);
}

uint8_t CPlcDriver::GetRequestByte(int channel, int index) const
{
    // An index outside the head reads as 0, which the caller cannot tell from a stored zero.
    return index >= 0 && index < static_cast<int>(kRequestHeaderSize) ? Request(channel).bytes[index] : 0;
}

void CPlcDriver::SetRequestCount(int channel, uint8_t count)
{
    Request(channel).bytes[kRequestCount] = count;
}

uint8_t* CPlcDriver::GetRequestData(int channel, int offset)
{
    // A bad offset gives the start of the data, not null. Only the offset is checked, so the
    // caller must keep the bytes it moves from there within the data area.
    return Request(channel).Data() + (ValidDataOffset(offset) ? offset : 0);
}

uint8_t CPlcDriver::GetRequestDataByte(int channel, int offset) const
{
    return ValidDataOffset(offset) ? Request(channel).Data()[offset] : 0;
}

void CPlcDriver::SetRequestDataByte(int channel, int offset, uint8_t value)
{
    if (ValidDataOffset(offset))
        Request(channel).Data()[offset] = value;
}

void CPlcDriver::WriteChannelText(int channel, const std::string& text, std::size_t length)
{
    uint8_t* part = Board(channel).TextPart();
    std::memset(part, 0, kBoardDataSize);
    // The smallest limit wins: 12 characters with a length of 8 copy 8. The last byte of the part
    // is left out so that it stays zero for TextPart's readers.
    const std::size_t count = std::min({text.size(), length, kBoardDataSize - 1});
    std::memcpy(part, text.data(), count);
}
