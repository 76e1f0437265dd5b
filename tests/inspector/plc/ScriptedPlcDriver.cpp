/*
 * Plays a PLC driver without a serial line. A start takes the next scripted outcome and copies the
 * request out of the channel's records, each poll counts down, and the last one moves the bytes
 * between the request and a map that serves as PLC memory. The running outcome, the polls left and
 * the last request are kept once for the whole driver and not per channel, so one transfer has to
 * end before the next one starts.
 */
#include "ScriptedPlcDriver.h"

#include <algorithm>

namespace test {

namespace {

constexpr int kHardwareStatus = 101;

}  // namespace

CScriptedPlcDriver::CScriptedPlcDriver(const std::string& programKey, const std::string& deviceName)
    : CPlcDriver(programKey, deviceName)
{
    SetRetryDelay(kDriverRetryDelay);
}

int CScriptedPlcDriver::OpenChannel(int channel, int, int, int, int baudCode, uint8_t, uint8_t, uint8_t, uint8_t, int,
                                    int, int, int, int)
{
    m_openedChannel = channel;
    m_baudCode = baudCode;
    // A failing open still leaves its channel and baud code for the test to read, but returns
    // before the channel's records are reset.
    if (m_failOpen)
        return Status().Set(kHardwareStatus, GetDeviceName() + "Hardware", 0);
    ResetChannel(channel);
    return SetNamedStatus(0, 0);
}

int CScriptedPlcDriver::SendCommand(int, const std::string& command, std::string& reply)
{
    reply = command;
    return 0;
}

void CScriptedPlcDriver::WriteStatusText(int channel)
{
    WriteChannelText(channel, GetStatusText(), kBoardDataSize - 1);
}

void CScriptedPlcDriver::WriteDriverName(int channel)
{
    WriteChannelText(channel, "DRV", kBoardDataSize - 1);
}

bool CScriptedPlcDriver::StartWrite(int channel, int cardSelect)
{
    return Start(channel, true, cardSelect);
}

bool CScriptedPlcDriver::StartRead(int channel, int cardSelect)
{
    return Start(channel, false, cardSelect);
}

bool CScriptedPlcDriver::Start(int channel, bool write, int cardSelect)
{
    ScriptedOutcome outcome;
    // The outcome leaves the script before the start is checked, so a refused start uses one up
    // too.
    if (!m_script.empty()) {
        outcome = m_script.front();
        m_script.pop_front();
    }
    if (outcome.refuseStart || !CanStart(channel))
        return false;
    SetRequestFlags(channel, write ? kRequestStartedWrite : kRequestStartedRead);
    SetTransferState(channel, kTransferRunning);
    StartTimeout(channel);
    // Copied at the start, so later changes to the channel's records alter neither what the tests
    // see nor what Finish writes to memory.
    ScriptedRequest request;
    request.channel = channel;
    request.write = write;
    request.cardSelect = cardSelect;
    for (int i = 0; i < 10; ++i)
        request.head[static_cast<size_t>(i)] = GetRequestByte(channel, i);
    if (write)
        request.data.assign(GetRequestData(channel, 0), GetRequestData(channel, 0) + request.head[kRequestCount]);
    m_requests.push_back(request);
    m_running = outcome;
    // At least one poll: a scripted 0 would step to -1 in Poll and miss the comparison with 0.
    m_pollsLeft = std::max(outcome.polls, 1);
    return true;
}

bool CScriptedPlcDriver::Poll(int channel)
{
    ++m_polls;
    // The finished state lasts until the next poll, which sets the channel idle.
    if (GetTransferState(channel) != kTransferRunning) {
        SetTransferState(channel, kTransferIdle);
        return true;
    }
    if (--m_pollsLeft == 0)
        Finish(channel);
    return true;
}

void CScriptedPlcDriver::Finish(int channel)
{
    const ScriptedRequest& request = m_requests.back();
    const uint8_t count = request.head[kRequestCount];
    if (m_running.status == 0) {
        for (uint8_t i = 0; i < count; ++i) {
            // The cast wraps at 16 bits: start 0xFFFF with i = 1 gives address 0. An address never
            // written reads as 0, since the map creates it on access.
            const auto address = static_cast<uint16_t>(request.Start() + i);
            if (request.write)
                m_memory[address] = request.data[i];
            else
                SetRequestDataByte(channel, i, m_memory[address]);
        }
    }
    // A status other than 0 skips the copying but finishes the transfer all the same, so failure
    // shows in the result and not in the transfer state.
    SetNamedStatus(m_running.status, 0);
    SetChannelResult(channel, m_running.status);
    SetTransferState(channel, kTransferFinished);
}

bool CScriptedPlcDriver::Complete(int channel)
{
    // This ends because m_pollsLeft starts at 1 or more and falls with each poll.
    while (GetTransferState(channel) == kTransferRunning)
        Poll(channel);
    return true;
}

void CScriptedPlcDriver::SetWord(uint16_t address, uint16_t value)
{
    // Low byte first: 0x1234 at address 10 puts 0x34 at 10 and 0x12 at 11.
    m_memory[address] = static_cast<uint8_t>(value & 0xFF);
    m_memory[static_cast<uint16_t>(address + 1)] = static_cast<uint8_t>(value >> 8);
}

uint16_t CScriptedPlcDriver::Word(uint16_t address) const
{
    auto byte = [this](uint16_t at) {
        const auto found = m_memory.find(at);
        return found == m_memory.end() ? 0 : found->second;
    };
    return static_cast<uint16_t>(byte(address) | byte(static_cast<uint16_t>(address + 1)) << 8);
}

}  // namespace test
