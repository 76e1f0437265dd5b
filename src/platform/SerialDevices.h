#pragma once

#include <functional>
#include <string>

namespace platform {

// The setting section that maps port names to devices: "COM1=/dev/ttyUSB0".
inline constexpr char kSerialPortsSection[] = "Serial Ports";

// "COM" followed by the number.
std::string SerialPortName(int comNumber);

// The device of a port when the settings name none: COM1 is /dev/ttyS0, COM2 /dev/ttyS1 ...
std::string DefaultSerialDevice(int comNumber);

// Reads one value of the section "Serial Ports" ("" when it is missing).
using SerialSettingLookup = std::function<std::string(const std::string& portName)>;

// The device of a port number: the setting of its name when there is one, else the
// default. A number below 1 names no device.
std::string SerialDeviceForCom(int comNumber, const SerialSettingLookup& lookup);

// The device of a port given by name ("COM3") or as a device path ("/dev/ttyUSB0").
std::string SerialDeviceForName(const std::string& portName, const SerialSettingLookup& lookup);

// True when the device opens as an exclusive serial port; it is closed again at once
// without touching the modem lines or the line settings.
bool CanOpenSerialDevice(const std::string& device);

}  // namespace platform
