#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// A byte-stream port of a serial device, with its settings in one registry key of the
// machine. The owning device creates one for every open and deletes it on close.
class CCommPort {
public:
    explicit CCommPort(std::string keyPath) : m_keyPath(std::move(keyPath)) {}
    virtual ~CCommPort() = default;
    CCommPort(const CCommPort&) = delete;
    CCommPort& operator=(const CCommPort&) = delete;

    // The codes are those of a UART line control register (see CSerialPort); the port
    // number is not used, the port is the connection of the settings.
    virtual bool Open(int portNumber, int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
                      int handshake) = 0;
    virtual bool Close() = 0;
    // 0 what was received, 1 what waits to be sent, any other both.
    virtual bool Purge(int which) = 0;
    virtual bool HasInput() = 0;
    // Total time-outs of one read or write call; each gives the value before.
    virtual uint32_t SetReadTimeout(uint32_t ms) = 0;
    virtual uint32_t SetWriteTimeout(uint32_t ms) = 0;

    virtual bool WriteByte(uint8_t /*byte*/) { return true; }
    virtual bool WriteString(const std::string& /*text*/) { return true; }
    virtual bool ReadByte(uint8_t& /*byte*/) { return true; }
    // Reads n bytes; text holds those that came.
    virtual bool ReadString(std::string& /*text*/, std::size_t /*n*/) { return true; }
    // Bracket a frame on lines that must turn round; a serial port does nothing.
    virtual void BeginTransmit() {}
    virtual void EndTransmit() {}
    virtual void LoadSettings() {}
    // Writes the byte, then reads one when the write succeeded.
    virtual bool WriteAndRead(uint8_t out, uint8_t& in);

    const std::string& GetKeyPath() const { return m_keyPath; }

private:
    std::string m_keyPath;
};
