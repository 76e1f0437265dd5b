#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "inspector/plc/PlcDriver.h"

namespace test {

// How one transfer of the scripted driver goes: the polls it takes, the status it ends
// with, or a start the driver refuses (the channel's records stay as they are).
struct ScriptedOutcome {
    int polls = 1;
    int status = 0;
    bool refuseStart = false;
};

// A request as the driver saw it when the transfer started.
struct ScriptedRequest {
    int channel = 0;
    bool write = false;
    int cardSelect = 0;
    std::array<uint8_t, 10> head{};
    std::vector<uint8_t> data;  // the bytes of a write

    uint16_t Start() const { return static_cast<uint16_t>(head[8] | head[9] << 8); }
};

// A PLC driver for the channel tests that keeps to the drivers' contract with the channel
// records without a line: each transfer ends after its scripted polls with its scripted
// status (every transfer without a script succeeds at its first poll); a read takes its
// bytes from the driver's PLC memory at the request's start address, a write that
// succeeds puts them there.
class CScriptedPlcDriver : public CPlcDriver {
public:
    CScriptedPlcDriver(const std::string& programKey, const std::string& deviceName);

    int OpenChannel(int channel, int flags, int protocol, int station, int baudCode, uint8_t f, uint8_t g, uint8_t h,
                    uint8_t l, int portNumber, int parityCode, int dataBitsCode, int stopBitsCode,
                    int handshake) override;
    int SendCommand(int channel, const std::string& command, std::string& reply) override;
    uint8_t GetVersion() override { return 0x21; }
    void WriteStatusText(int channel) override;
    void WriteDriverName(int channel) override;
    bool StartWrite(int channel, int cardSelect) override;
    bool StartRead(int channel, int cardSelect) override;
    bool Poll(int channel) override;
    bool Complete(int channel) override;

    void Script(ScriptedOutcome outcome) { m_script.push_back(outcome); }
    void FailOpen() { m_failOpen = true; }
    // PLC memory, one byte per address.
    void SetWord(uint16_t address, uint16_t value);
    uint16_t Word(uint16_t address) const;

    const std::vector<ScriptedRequest>& Requests() const { return m_requests; }
    int Polls() const { return m_polls; }
    int OpenedChannel() const { return m_openedChannel; }
    int OpenedBaudCode() const { return m_baudCode; }

private:
    bool Start(int channel, bool write, int cardSelect);
    void Finish(int channel);

    std::deque<ScriptedOutcome> m_script;
    ScriptedOutcome m_running;
    int m_pollsLeft = 0;
    std::vector<ScriptedRequest> m_requests;
    std::map<uint16_t, uint8_t> m_memory;
    int m_polls = 0;
    int m_openedChannel = -1;
    int m_baudCode = -1;
    bool m_failOpen = false;
};

}  // namespace test
