#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "inspector/plc/CommPort.h"
#include "inspector/plc/DeviceStatus.h"

// The values a device writes into its settings key when the key does not exist yet.
struct SerialSettingsDefaults {
    std::string connection;
    std::string parameters;
    uint32_t rxQueue = 2048;
    uint32_t txQueue = 1024;
    uint32_t rxTimeout = 0;
    uint32_t txTimeout = 0;
    uint32_t dsrTimeout = 3000;
    uint32_t overlapped = 1;
};

// The root of every serial device of the inspector: it owns a port while open, a device
// status and the registry key of its settings.
class CSerialDevice {
public:
    CSerialDevice(const std::string& programKey, const std::string& deviceName);
    virtual ~CSerialDevice();
    CSerialDevice(const CSerialDevice&) = delete;
    CSerialDevice& operator=(const CSerialDevice&) = delete;

    virtual bool Open(int portNumber, int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
                      int handshake);
    virtual bool Close();
    virtual bool Connect() { return true; }
    virtual void InitPort() {}
    virtual CDeviceStatus GetStatus() const { return m_status; }
    virtual std::string GetStatusText() const { return m_status.GetText(); }
    virtual int GetStatusCode() const { return m_status.GetCode(); }
    virtual void ReadSettings() {}

    const std::string& GetSettingsKey() const { return m_settingsKey; }
    const std::string& GetDeviceName() const { return m_deviceName; }
    bool IsOpen() const { return m_open; }
    // "SOFTWARE", the program key, "Interface" and the device name joined by backslashes;
    // the key lies under the machine root.
    static std::string BuildSettingsKey(const std::string& programKey, const std::string& deviceName);

protected:
    // The port while the device is open; null otherwise.
    CCommPort* Port() const { return m_port.get(); }
    CDeviceStatus& Status() { return m_status; }
    // The status with the text of its code: the device name followed by the word.
    int SetNamedStatus(int code, int flag);
    // Creates the settings key with these values when it does not exist; an existing
    // key is left as it is. False when the key could not be written.
    bool CreateSettingsKey(const SerialSettingsDefaults& defaults) const;

private:
    std::unique_ptr<CCommPort> m_port;
    CDeviceStatus m_status;
    std::string m_settingsKey;
    std::string m_deviceName;
    bool m_open = false;
};
