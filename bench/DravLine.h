#pragma once

#include <cstdint>
#include <string>

#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "platform/RegistryKey.h"

// What the serial benchmarks of the DRAV driver share: its channel's header bytes and the
// pointing of its settings at the simulator's side of the line.
namespace benchdrav {

inline constexpr int kGenerationTwoPcInterface = 0x20;
inline constexpr int kDravProtocol = 100;
// A start bit, eight data bits and a stop bit.
inline constexpr double kBitsPerByte = 10;

inline int BaudByteOf(int64_t baud)
{
    return baud == 115200 ? 17 : 0;  // any other byte is 9600
}

// The driver's settings name the device, in a machine root of its own.
inline bool PointDriverAt(const std::string& device)
{
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    const bool written = key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey,
                                                                       kProtocolSlotNames[kSlotDrav])) == 1 &&
                         key.WriteString("Connection", device) == 1;
    return key.Close() == 1 && written;
}

}  // namespace benchdrav
