#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/SerialDevice.h"

// Polls a driver in error skips between two tries.
inline constexpr int kDriverRetryDelay = 40;

// A PC protocol driver: one transfer at a time for one channel, started by StartWrite or
// StartRead, advanced by Poll once per cycle or run to its end by Complete, with the
// outcome in the channel state record and the device status.
class CPlcDriver : public CSerialDevice {
public:
    using CSerialDevice::CSerialDevice;

    // Opens the port and resets the channel; 0, or 101 when the port cannot be opened.
    virtual int OpenChannel(int channel, int flags, int protocol, int station, int baudCode, uint8_t f, uint8_t g,
                            uint8_t h, uint8_t l, int portNumber, int parityCode, int dataBitsCode,
                            int stopBitsCode, int handshake) = 0;
    // The terminal command of the system page; a status code.
    virtual int SendCommand(int channel, const std::string& command, std::string& reply) = 0;
    // High nibble the major, low nibble the minor number.
    virtual uint8_t GetVersion() = 0;
    virtual void WriteStatusText(int channel) = 0;
    virtual void WriteDriverName(int channel) = 0;
    virtual bool StartWrite(int channel, int cardSelect) = 0;
    virtual bool StartRead(int channel, int cardSelect) = 0;
    virtual bool Poll(int channel) = 0;
    virtual bool Complete(int channel) = 0;
    // Asked before each poll: a driver in error makes one poll in every retry delay + 1.
    virtual bool IsBackingOff();
    virtual void SetRetryDelay(int polls) { m_retryDelay = polls; }

    // Runs while a wait inside a driver lasts; the host installs one that handles window
    // events other than user input and never runs the cycle. Gives the one before.
    using MessagePump = std::function<void()>;
    static MessagePump InstallMessagePump(MessagePump pump);
    // Waits ms on the PLC clock, letting the pump run meanwhile; a quit requested meanwhile
    // ends the wait at once, so the program closes without sitting out a pause.
    static void WaitMs(uint32_t ms);
    // Runs the pump once, unless it is running already.
    static void PumpMessages();

protected:
    void ResetChannel(int channel);
    // False when the channel is not a driver channel or a transfer runs; clamps the
    // request's byte count to what one transfer moves.
    bool CanStart(int channel);
    void SetRequestFlags(int channel, uint8_t value);
    // The request flags of a started transfer (192 write, 128 read), transfer state running
    // and the time-out started.
    void StartTransfer(int channel, uint8_t requestFlags);
    // A block without tags moves no byte: it is never put on the line, and its transfer
    // is done at the next poll.
    bool IsEmptyRequest(int channel) const;
    // Discards what waits in the receive queue: before the first byte of every request and
    // after every time-out, so a late or stray answer is never taken for the answer to a
    // later request. Never between the steps of one exchange; output is never discarded.
    void DiscardInput();
    void SetTransferState(int channel, uint8_t value);
    uint8_t GetTransferState(int channel) const;
    void SetChannelResult(int channel, int code);
    // The transfer has ended with the status code: it becomes the channel's result.
    void FinishTransfer(int channel, int code);
    // The status becomes "Ready" unless it is already.
    void SetReady();
    // The transfer time-out counts changes of the local-time second seen while ticking:
    // more than 4 mean a time-out, so a transfer gets between 4 and 5 seconds.
    void StartTimeout(int channel);
    void TickTimeout(int channel);
    bool IsTimedOut(int channel) const;
    bool IsWriteRequest(int channel) const;
    bool IsRequestArea(int channel, char letter) const;
    // Bytes 0..9 of the request head.
    uint8_t GetRequestByte(int channel, int index) const;
    void SetRequestCount(int channel, uint8_t count);
    uint8_t* GetRequestData(int channel, int offset);
    uint8_t GetRequestDataByte(int channel, int offset) const;
    void SetRequestDataByte(int channel, int offset, uint8_t value);
    // Zeroes the channel's text part, then copies at most length bytes of the text, so a
    // zero byte always ends it.
    void WriteChannelText(int channel, const std::string& text, std::size_t length);

    static CChannelState& State(int channel);
    static CRequestRecord& Request(int channel);

private:
    int m_retryDelay = 0;
    int m_backOff = 0;
};
