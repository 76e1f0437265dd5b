#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "inspector/plc/PlcDriver.h"

// The KELTRA protocol (series 7xx and model 716): byte blocks of the PLC's memory read
// and written with short binary frames, each started by 0C and closed by the XOR of its
// bytes after the 0C. The PLC publishes the base address of the panel's data area, which
// the driver reads once and adds to every request address. A whole transfer runs inside
// one poll.
class CKeltraDriver : public CPlcDriver {
public:
    // The base address while it has not been read.
    static constexpr uint16_t kBaseUnknown = 0xFFFF;
    // Where the PLC publishes the base address (two bytes, high byte first).
    static constexpr uint16_t kBaseAddressLocation = 64;

    CKeltraDriver(const std::string& programKey, const std::string& deviceName);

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

    uint16_t GetBaseAddress() const { return m_base; }

protected:
    // The port the frames go through; the open port of the device.
    virtual CCommPort* Line() const { return Port(); }

private:
    bool Start(int channel, uint8_t requestFlags);
    bool Transfer(int channel);
    int ReadBaseAddress();
    int ReadRequestBlock(int channel);
    int WriteRequestBlock(int channel);
    uint16_t RequestAddress(int channel) const;
    int ReadBlock(uint16_t address, std::size_t count, uint8_t* buffer);
    int WriteBlock(uint16_t address, std::size_t count, const uint8_t* data);
    // 0C, the frame and its XOR, opened by BeginTransmit; a failed write closes the
    // bracket and gives false with the status Hardware.
    bool SendFrame(const std::string& frame);
    // Closes the bracket, then one answer byte within the time-out; false when none came.
    bool ReceiveAnswer(uint32_t timeoutMs, uint8_t& byte);
    // What waits in the line's receive queue is dropped (before a block and after a time-out).
    void DiscardLineInput();

    uint16_t m_base = kBaseUnknown;
};
