#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The setting section that maps port names to devices: "COM1=/dev/ttyUSB0".
inline constexpr char kSerialPortsSection[] = "Serial Ports";

// "COM" followed by the number.
std::string SerialPortName(int comNumber);

// The port names that stand for a present device when the settings map them to none.
inline constexpr int kAutoMappedPorts = 8;

// The serial devices present on the machine, in the order the unmapped port names take
// them: USB adapters by their names in serial/by-id (sorted), other ttyUSB and ttyACM
// devices that have no such name, then the built-in ttyS ports the kernel knows as real
// UARTs, by number. devRoot and sysRoot are the device tree and the kernel's tty view; a
// test gives a fake tree of both.
std::vector<std::string> ListPresentSerialDevices(const std::string& devRoot = "/dev",
                                                  const std::string& sysRoot = "/sys");

// Gives the present serial devices.
using SerialDeviceSource = std::function<std::vector<std::string>()>;

// Puts the source in place that look-ups without their own use; empty returns to the
// machine's devices (ListPresentSerialDevices). Tests keep the machine's ports out so.
void InstallSerialDeviceSource(SerialDeviceSource source);
// The present devices by the installed source.
std::vector<std::string> PresentSerialDevices();

// Reads one value of the section "Serial Ports" ("" when it is missing).
using SerialSettingLookup = std::function<std::string(const std::string& portName)>;

// The device of a port number: the setting of its name when there is one; otherwise,
// for COM1 to COM8, the next present device that no setting names, the unmapped names
// taking them in ascending order. Empty when the number names no device. Without a
// source the installed one counts.
std::string SerialDeviceForCom(int comNumber, const SerialSettingLookup& lookup,
                               const std::vector<std::string>& present);
std::string SerialDeviceForCom(int comNumber, const SerialSettingLookup& lookup,
                               const SerialDeviceSource& source = {});

// The device of a port given by name ("COM3") or as a device path ("/dev/ttyUSB0").
std::string SerialDeviceForName(const std::string& portName, const SerialSettingLookup& lookup,
                                const SerialDeviceSource& source = {});

// True when the device opens as an exclusive serial port; it is closed again at once
// without touching the modem lines or the line settings.
bool CanOpenSerialDevice(const std::string& device);

}  // namespace platform
