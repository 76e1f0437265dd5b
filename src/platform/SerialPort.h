#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/MonotonicClock.h"

struct termios;

namespace platform {

class SerialOutputCounter;

// The outcome of a serial port operation; never a crash, never an exception.
enum class SerialResult {
    Ok,
    NoSuchPort,
    PortBusy,
    AccessDenied,
    NotASerialPort,
    OpenFailed,
    NotOpen,
    BadSetting,
    SettingFailed,
    ReadFailed,
    WriteFailed,
    ModemStatusFailed,
    TimedOut,
    Cancelled,
};

// A short English name of the result for logs and test output (not a user text).
const char* SerialResultName(SerialResult result);

enum class SerialParity { None, Odd, Even };

// XON/XOFF in both directions, or RTS/CTS.
enum class SerialFlowControl { None, XonXoff, Hardware };

struct SerialLineSettings {
    int baudRate = 9600;
    int dataBits = 8;
    SerialParity parity = SerialParity::None;
    int stopBits = 1;
    SerialFlowControl flow = SerialFlowControl::None;
};

struct SerialModemStatus {
    // False on a port that has no modem lines (a pseudo-terminal, some USB adapters);
    // such a port reports DSR and CTS on.
    bool hasModemLines = false;
    bool dsr = false;
    bool cts = false;
    bool dcd = false;
    bool ring = false;
};

// Asked between slices of a wait; true ends the wait with Cancelled.
using SerialCancelCheck = std::function<bool()>;

// One serial line, opened raw and exclusive, with non-blocking reads and writes that
// wait at most their time-out on the port's clock. Any device that is a terminal
// works: /dev/ttyS0, /dev/ttyUSB0, the slave of a pseudo-terminal.
class SerialPort {
public:
    explicit SerialPort(MonotonicClock& clock = SystemMonotonicClock());
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device and sets it raw at 9600 baud, 8 data bits, no parity, one stop
    // bit, local line, receiver on, no flow control. A port open already is closed first.
    SerialResult Open(const std::string& device);
    // Closes the port; the line settings and modem lines are left as they are.
    void Close();
    // Puts back the line settings the device had before Open changed them, once its
    // output has left (bounded by the time-out; what is left then is discarded).
    SerialResult RestoreOpeningSettings(std::chrono::milliseconds timeout);
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Device() const { return m_device; }

    // Waits for the output to leave, then sets speed and framing.
    SerialResult Configure(const SerialLineSettings& settings);
    // Waits for the output to leave, then sets the speed alone; any positive rate.
    SerialResult SetBaudRate(int baudRate);
    int BaudRate() const { return m_settings.baudRate; }
    const SerialLineSettings& Settings() const { return m_settings; }

    // Sets DTR and RTS; a port without modem lines succeeds without change.
    SerialResult SetModemLines(bool dtr, bool rts);
    SerialResult ReadModemStatus(SerialModemStatus& status);

    // Reads up to count bytes, waiting until all have come, the time-out has passed or
    // the cancel check asks to stop; got holds the bytes read in every case. TimedOut
    // when fewer than count came.
    SerialResult Read(void* buffer, std::size_t count, std::size_t& got, std::chrono::milliseconds timeout,
                      const SerialCancelCheck& cancel = {});
    // Hands every byte to the line, waiting while the output queue is full.
    SerialResult Write(const void* bytes, std::size_t count, std::chrono::milliseconds timeout,
                       const SerialCancelCheck& cancel = {});
    // Waits until the output queue is empty.
    SerialResult Drain(std::chrono::milliseconds timeout, const SerialCancelCheck& cancel = {});
    // The time one character takes on the line at the set speed and framing.
    std::chrono::microseconds CharacterTime() const;
    // Waits on the line while queued bytes are still to be sent: as long as they need at the
    // set speed (at least one character), at most one slice of the clock for the remaining
    // time, and no longer once input has come when asked. False when the wait itself failed.
    bool WaitForOutput(std::size_t queued, std::chrono::milliseconds remaining, bool wakeOnInput);

    // Bytes received and not yet read; bytes written and not yet sent.
    SerialResult InputWaiting(std::size_t& count) const;
    SerialResult OutputWaiting(std::size_t& count) const;
    // Discards what was received and not yet read.
    void PurgeInput();
    // Discards what was written and not yet sent.
    void PurgeOutput();

    // The system error of the last failed operation.
    int LastError() const { return m_lastError; }
    MonotonicClock& Clock() { return m_clock; }

private:
    SerialResult Fail(SerialResult result);
    SerialResult ApplySettings(const SerialLineSettings& settings);
    // Waits one slice of the remaining time for the port to be ready; false when the
    // wait itself failed.
    bool WaitReady(short events, std::chrono::milliseconds remaining);
    SerialResult Move(std::size_t count, std::size_t& done, std::chrono::milliseconds timeout,
                      const SerialCancelCheck& cancel, short events, SerialResult failure,
                      const std::function<long(std::size_t)>& step);

    MonotonicClock& m_clock;
    int m_fd = -1;
    std::string m_device;
    SerialLineSettings m_settings;
    // The device's settings as Open found them.
    std::unique_ptr<termios> m_openingState;
    // Counts the output queue of a device whose driver cannot; null on a real port.
    SerialOutputCounter* m_outputCounter = nullptr;
    int m_lastError = 0;
};

}  // namespace platform
