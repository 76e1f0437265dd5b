#pragma once

#include <cstdint>
#include <string>

#include "inspector/plc/CommPort.h"
#include "platform/SerialPort.h"

// How a modem line is driven: held off, held on, or by the flow control.
enum class SerialLineControl { Disable, Enable, Handshake };

// Speed, framing and flow control of a line, as the parameter string gives them.
struct SerialLineRecord {
    platform::SerialLineSettings line;
    bool inX = false;
    bool outX = false;
    bool outDsrFlow = false;
    bool outCtsFlow = false;
    SerialLineControl dtrControl = SerialLineControl::Disable;
    SerialLineControl rtsControl = SerialLineControl::Disable;
};

// What became of one byte offered to the line without waiting.
enum class ByteOffer { Sent, Busy, Failed };

// Handshake kinds of Open.
inline constexpr int kHandshakeNone = 0;
inline constexpr int kHandshakeXonXoff = 1;
inline constexpr int kHandshakeWaitForDsr = 3;
inline constexpr int kHandshakeHardware = 4;

// Purge selectors.
inline constexpr int kPurgeInput = 0;
inline constexpr int kPurgeOutput = 1;
inline constexpr int kPurgeBoth = 2;

// The program key of the inspector's machine settings.
inline constexpr char kInspectorProgramKey[] = "Zembrix AG\\Vantrel Project Inspector";

// True when the port "COMn:" (1 to 8) opens now, exclusively, through the inspector's
// "Serial Ports" settings or the devices present; it is closed again at once.
bool IsPortAvailable(int n);

// A serial line of the machine, configured from the registry key of its device. The
// connection ("COM1:", "COM1" or a device path) is mapped to a device through the
// "Serial Ports" settings of the inspector's machine key; "None" never opens.
class CSerialPort : public CCommPort {
public:
    explicit CSerialPort(std::string keyPath);
    ~CSerialPort() override;

    bool Open(int portNumber, int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
              int handshake) override;
    bool Close() override;
    bool Purge(int which) override;
    bool HasInput() override;
    uint32_t SetReadTimeout(uint32_t ms) override;
    uint32_t SetWriteTimeout(uint32_t ms) override;
    bool WriteByte(uint8_t byte) override;
    bool WriteString(const std::string& text) override;
    bool ReadByte(uint8_t& byte) override;
    bool ReadString(std::string& text, std::size_t n) override;
    void LoadSettings() override;

    static std::string FormatParameters(int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
                                        int handshake);
    static bool ParseParameters(const std::string& parameters, SerialLineRecord& record);
    // The device a connection text names; empty for "None".
    static std::string DeviceOfConnection(const std::string& connection);

    bool IsOpen() const { return m_port.IsOpen(); }
    bool HasOutputPending();
    uint16_t GetInputCount();
    uint16_t GetOutputCount();

    bool IsDsrOn() { return TestModemLine(&platform::SerialModemStatus::dsr); }
    bool IsCtsOn() { return TestModemLine(&platform::SerialModemStatus::cts); }
    bool IsRingOn() { return TestModemLine(&platform::SerialModemStatus::ring); }
    bool IsRlsdOn() { return TestModemLine(&platform::SerialModemStatus::dcd); }
    bool SetDtr(bool on);
    bool SetRts(bool on);
    bool SetHandshakeA(bool on);
    bool SetHandshakeB(bool on);
    bool SetHandshakeC(bool on);
    // Hands one byte to the line when it takes it now (DSR on where the output follows DSR,
    // room in the output queue); Busy when it does not, so that the caller tries again later.
    ByteOffer OfferByte(uint8_t byte);
    // True once DSR has the wanted state or ms have passed: the write goes on either way.
    bool WaitForDsr(bool wanted, uint32_t ms);

    const std::string& GetConnection() const { return m_connection; }
    const std::string& GetParameters() const { return m_parameters; }
    int GetHandshake() const { return m_handshake; }
    uint32_t GetReadTimeout() const { return m_readTimeout; }
    uint32_t GetWriteTimeout() const { return m_writeTimeout; }
    uint32_t GetDsrTimeout() const { return m_dsrTimeout; }
    bool IsOverlapped() const { return m_overlapped; }
    uint32_t GetRxQueue() const { return m_rxQueue; }
    uint32_t GetTxQueue() const { return m_txQueue; }
    const SerialLineRecord& GetLineRecord() const { return m_working; }

private:
    bool FailOpen();
    bool ApplyLine(const SerialLineRecord& record);
    bool Send(const std::string& bytes);
    bool TestModemLine(bool platform::SerialModemStatus::*line);
    bool SetModemLine(bool dtr, bool on);

    bool m_overlapped = false;
    int m_handshake = 0;
    uint32_t m_dsrTimeout = 0;
    uint32_t m_readTimeout = 0;
    uint32_t m_writeTimeout = 0;
    std::string m_parameters;
    std::string m_openName;
    std::string m_connection;
    // The line as the port had it when it was taken, restored on close when it was saved.
    SerialLineRecord m_saved;
    bool m_hasSaved = false;
    SerialLineRecord m_working;
    uint32_t m_rxQueue = 0;
    uint32_t m_txQueue = 0;
    bool m_dtrOn = false;
    bool m_rtsOn = false;
    platform::SerialPort m_port;
};
