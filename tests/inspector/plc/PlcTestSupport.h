#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>

#include "inspector/plc/PlcDriver.h"
#include "inspector/plc/SerialPort.h"
#include "platform/RegistryKey.h"
#include "support/TempDir.h"

namespace test {

// The machine settings of one test in a folder of its own; the folder before comes back
// afterwards.
class ScopedMachineSettings {
public:
    ScopedMachineSettings() : m_saved(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_dir.Path().string()));
    }
    ~ScopedMachineSettings() { qputenv("XDG_CONFIG_HOME", m_saved); }
    ScopedMachineSettings(const ScopedMachineSettings&) = delete;
    ScopedMachineSettings& operator=(const ScopedMachineSettings&) = delete;

private:
    TempDir m_dir;
    QByteArray m_saved;
};

// The settings key of a device of the inspector.
inline std::string InterfaceKey(const std::string& deviceName)
{
    return CSerialDevice::BuildSettingsKey(kInspectorProgramKey, deviceName);
}

// Writes string values into a key of the machine root, creating it.
inline void WriteMachineStrings(const std::string& key,
                                const std::vector<std::pair<std::string, std::string>>& values)
{
    CRegistryKey registry(platform::RegistryRoot::LocalMachine());
    registry.CreateKey(key);
    for (const auto& [name, value] : values)
        registry.WriteString(name, value);
    registry.Close();
}

// A value of a key of the machine root; "<missing>" when there is none.
inline std::string ReadMachineString(const std::string& key, const std::string& name)
{
    CRegistryKey registry(platform::RegistryRoot::LocalMachine(), platform::KeyOpening::ExistingOnly);
    std::string value = "<missing>";
    if (registry.Open(key) && !registry.ReadString(name, value, "<missing>"))
        value = "<missing>";
    registry.Close();
    return value;
}

// The arguments a driver's OpenChannel was given.
struct OpenChannelCall {
    int channel = -1;
    int flags = -1;
    int protocol = -1;
    int station = -1;
    int baudCode = -1;
    uint8_t f = 0, g = 0, h = 0, l = 0;
    int portNumber = -1;
    int parityCode = -1;
    int dataBitsCode = -1;
    int stopBitsCode = -1;
    int handshake = -1;
};

// A driver that does what the base asks of every driver and records what it was asked,
// with the base's shared operations open to the tests.
class RecordingDriver : public CPlcDriver {
public:
    RecordingDriver(const std::string& programKey, const std::string& name) : CPlcDriver(programKey, name)
    {
        SetRetryDelay(kDriverRetryDelay);
    }

    int OpenChannel(int channel, int flags, int protocol, int station, int baudCode, uint8_t f, uint8_t g,
                    uint8_t h, uint8_t l, int portNumber, int parityCode, int dataBitsCode, int stopBitsCode,
                    int handshake) override
    {
        opened = {channel, flags, protocol, station, baudCode, f, g, h, l,
                  portNumber, parityCode, dataBitsCode, stopBitsCode, handshake};
        ResetChannel(channel);
        if (!Open(portNumber, baudCode, parityCode, dataBitsCode, stopBitsCode, handshake))
            return SetNamedStatus(kStatusHardware, 0);
        return kStatusReady;
    }
    int SendCommand(int, const std::string& command, std::string& reply) override
    {
        reply = "echo " + command;
        return kStatusReady;
    }
    uint8_t GetVersion() override { return 0x21; }
    void WriteStatusText(int channel) override { WriteChannelText(channel, GetStatusText(), kBoardDataSize); }
    void WriteDriverName(int channel) override { WriteChannelText(channel, "RDR", kBoardDataSize); }
    bool StartWrite(int channel, int) override { return Start(channel, kRequestStartedWrite); }
    bool StartRead(int channel, int) override { return Start(channel, kRequestStartedRead); }
    bool Poll(int) override
    {
        ++polls;
        return true;
    }
    bool Complete(int channel) override
    {
        SetTransferState(channel, kTransferFinished);
        return true;
    }

    // The line as the open port set it.
    const SerialLineRecord* Line() const
    {
        const auto* port = dynamic_cast<const CSerialPort*>(Port());
        return port ? &port->GetLineRecord() : nullptr;
    }
    bool HasPort() const { return Port() != nullptr; }
    void SetStatusCode(int code) { SetNamedStatus(code, 0); }

    using CPlcDriver::CanStart;
    using CPlcDriver::GetRequestByte;
    using CPlcDriver::GetRequestData;
    using CPlcDriver::GetRequestDataByte;
    using CPlcDriver::GetTransferState;
    using CPlcDriver::IsRequestArea;
    using CPlcDriver::IsTimedOut;
    using CPlcDriver::IsWriteRequest;
    using CPlcDriver::ResetChannel;
    using CPlcDriver::SetChannelResult;
    using CPlcDriver::SetRequestCount;
    using CPlcDriver::SetRequestDataByte;
    using CPlcDriver::SetRequestFlags;
    using CPlcDriver::SetTransferState;
    using CPlcDriver::StartTimeout;
    using CPlcDriver::TickTimeout;
    using CPlcDriver::WriteChannelText;

    OpenChannelCall opened;
    int polls = 0;

private:
    bool Start(int channel, uint8_t flags)
    {
        if (!CanStart(channel))
            return false;
        SetRequestFlags(channel, flags);
        SetTransferState(channel, kTransferRunning);
        StartTimeout(channel);
        return true;
    }
};

}  // namespace test
