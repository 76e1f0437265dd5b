#pragma once

#include <cstdint>
#include <string>

#include "inspector/plc/PlcDriver.h"

// The DRAV line protocol: ASCII lines ended by CR, ranges of P or M variables read in one
// command, variables written one per poll, and on a multi-card controller a card chosen
// before every transfer. A transfer advances by one variable per poll, so the cycle never
// waits for more than one answer.
class CDravDriver : public CPlcDriver {
public:
    CDravDriver(const std::string& programKey, const std::string& deviceName);

    bool Connect() override;
    void InitPort() override;
    void ReadSettings() override;

    int OpenChannel(int channel, int flags, int protocol, int station, int baudCode, uint8_t f, uint8_t g,
                    uint8_t h, uint8_t l, int portNumber, int parityCode, int dataBitsCode, int stopBitsCode,
                    int handshake) override;
    int SendCommand(int channel, const std::string& command, std::string& reply) override;
    uint8_t GetVersion() override;
    void WriteStatusText(int channel) override;
    void WriteDriverName(int channel) override;
    bool StartWrite(int channel, int cardSelect) override;
    bool StartRead(int channel, int cardSelect) override;
    bool Poll(int channel) override;
    bool Complete(int channel) override;

    // Runs the connection handshake while there is no connection; the status code.
    int Reconnect();

private:
    class ValueScan;

    bool Start(int channel, int cardSelect, bool write);
    int SendLine(bool replyExpected, const std::string& text);
    int SelectCard(int card);
    int WriteNextValue(int channel);
    // Without waitForLine a value is read only when a byte waits, as a poll must not block.
    int ReadNextValue(int channel, bool waitForLine);
    // One step of the running transfer; the status code after it.
    int Step(int channel, bool waitForLine);
    // The port's writes and reads; false while the port is closed.
    bool SendBytes(const std::string& bytes);
    bool ReadByte(std::uint8_t& byte);
    // Reads the one byte that answers a line: LF gives 0 and leaves the status to the
    // caller, no byte sets "Connection", another byte "Protocol".
    int ReadAnswer();
    // Reads one reply line into the scan; false when the line ended without its CR.
    bool CollectLine(int channel, bool waitForLine, ValueScan& scan, int& status);
    int RequestCount(int channel);
    std::string AreaLetter(int channel);

    // Data bytes of the running transfer written or read so far.
    std::uint8_t m_offset = 0;
};
