/*
 * Gives serial devices their common life cycle: a port object is created for each open and
 * destroyed at close, while the status and the settings key stay with the device. Open runs the
 * virtual steps ReadSettings, InitPort and Connect in that order, and derived classes add their
 * behaviour there.
 */
#include "inspector/plc/SerialDevice.h"

#include "inspector/plc/SerialPort.h"
#include "platform/RegistryKey.h"

CSerialDevice::CSerialDevice(const std::string& programKey, const std::string& deviceName)
    : m_settingsKey(BuildSettingsKey(programKey, deviceName)), m_deviceName(deviceName)
{
    m_status.Set(kStatusReady, "Connection to device " + deviceName + " is ready", 0);
}

CSerialDevice::~CSerialDevice() = default;

std::string CSerialDevice::BuildSettingsKey(const std::string& programKey, const std::string& deviceName)
{
    return "SOFTWARE\\" + programKey + "\\Interface\\" + deviceName;
}

bool CSerialDevice::Open(int portNumber, int baudCode, int parityCode, int dataBitsCode, int stopBitsCode,
                         int handshake)
{
    if (m_open)
        return false;
    // Must come before the port is created: the port's constructor loads the same key, so values
    // that an override writes here already take effect.
    ReadSettings();
    m_port = std::make_unique<CSerialPort>(m_settingsKey);
    m_open = m_port->Open(portNumber, baudCode, parityCode, dataBitsCode, stopBitsCode, handshake);
    if (!m_open) {
        // The port goes at once, so nothing of it holds the line until the next open.
        m_port.reset();
        m_status.Set(kStatusConnection, "Could not open device " + m_deviceName, 0);
        return false;
    }
    InitPort();
    // If Connect returns false the device stays open; IsOpen tells this apart from a port that
    // could not be opened.
    return Connect();
}

bool CSerialDevice::Close()
{
    if (!m_open)
        return false;
    m_open = false;
    m_status.Set(kStatusConnection, "No connection to device " + m_deviceName, 1);
    m_port.reset();
    return true;
}

int CSerialDevice::SetNamedStatus(int code, int flag)
{
    return m_status.Set(code, CDeviceStatus::StatusText(m_deviceName, code), flag);
}

bool CSerialDevice::CreateSettingsKey(const SerialSettingsDefaults& defaults) const
{
    CRegistryKey probe(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    if (probe.Exists(m_settingsKey))
        return true;
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    if (!key.CreateKey(m_settingsKey))
        return false;
    // The chain stops at the first value that cannot be written. Close stands first in the return
    // expression so that the key is closed in that case too.
    const bool written = key.WriteString("Connection", defaults.connection) &&
                         key.WriteString("Parameters", defaults.parameters) &&
                         key.WriteDword("RxQueue", defaults.rxQueue) && key.WriteDword("TxQueue", defaults.txQueue) &&
                         key.WriteDword("RxTimeout", defaults.rxTimeout) &&
                         key.WriteDword("TxTimeout", defaults.txTimeout) &&
                         key.WriteDword("DSRTimeout", defaults.dsrTimeout) &&
                         key.WriteDword("Overlapped", defaults.overlapped);
    return key.Close() && written;
}
