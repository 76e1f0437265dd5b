#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "PlcTestSupport.h"
#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/KeltraDriver.h"
#include "inspector/plc/PlcClock.h"
#include "sim/SharedSteppingClock.h"
#include "support/PtyPeer.h"

namespace test {

inline constexpr int kKeltraProtocol = 102;
inline constexpr char kKeltraName[] = "KELTRA 7xx 1.00 (COM) ";

// One KELTRA line for a test: the machine settings in a folder of their own, the PLC
// layer on a stepping clock (1 ms of its time for every few real milliseconds, so the
// far end has ample real time to answer and a time-out still ends quickly), a
// pseudo-terminal whose slave is the driver's connection, and the driver manager.
class KeltraLine {
public:
    explicit KeltraLine(CDriverManager::DriverFactoryFunction factory = CreateProtocolDriver)
        : m_scopedClock(m_clock), m_manager(std::move(factory))
    {
        ResetChannelRecords();
        WriteMachineStrings(InterfaceKey(kKeltraName), {{"Connection", m_peer.Slave()}});
    }
    ~KeltraLine() { ResetChannelRecords(); }
    KeltraLine(const KeltraLine&) = delete;
    KeltraLine& operator=(const KeltraLine&) = delete;

    PtyPeer& Peer() { return m_peer; }
    SharedSteppingClock& Clock() { return m_clock; }
    CDriverManager& Manager() { return m_manager; }
    CKeltraDriver* Driver() const { return dynamic_cast<CKeltraDriver*>(m_manager.ActiveDriver()); }
    CChannelState& State(int channel = 0) { return g_channelStates[channel]; }

    // Opens the channel as the channel layer does, with the protocol code of the series
    // 7xx (103, the model 716, takes the same slot and driver).
    bool Open(int channel = 0, int protocol = kKeltraProtocol)
    {
        return m_manager.OpenChannel(channel, 0, protocol, 0, 0, 0, 0, 0, 0);
    }

    // The request head as the copy rules fill it: the count and the address, low byte first.
    static void SetRequest(int channel, uint16_t address, uint8_t count, const std::string& data = {})
    {
        CRequestRecord& request = g_requestRecords[channel];
        request.bytes[kRequestCount] = count;
        request.bytes[kRequestStart] = static_cast<uint8_t>(address & 0xFF);
        request.bytes[kRequestStart + 1] = static_cast<uint8_t>(address >> 8);
        std::memset(request.Data(), 0, kRequestDataSize);
        std::memcpy(request.Data(), data.data(), std::min(data.size(), kRequestDataSize));
    }
    static std::string RequestData(int channel, std::size_t count)
    {
        return std::string(reinterpret_cast<const char*>(g_requestRecords[channel].Data()), count);
    }

    // One transfer as the cycle runs it: the start, then one poll. False when it did not start.
    bool Read(uint16_t address, uint8_t count, int channel = 0)
    {
        SetRequest(channel, address, count);
        return m_manager.StartRead(channel, 0) && m_manager.Poll(channel);
    }
    bool Write(uint16_t address, const std::string& data, int channel = 0)
    {
        SetRequest(channel, address, static_cast<uint8_t>(data.size()), data);
        return m_manager.StartWrite(channel, 0) && m_manager.Poll(channel);
    }

private:
    ScopedMachineSettings m_settings;
    SharedSteppingClock m_clock{std::chrono::milliseconds(1)};
    ScopedPlcClock m_scopedClock;
    PtyPeer m_peer;
    CDriverManager m_manager;
};

}  // namespace test
