#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "inspector/plc/SerialDevice.h"

// A printer of the runtime: a serial device that opens at the speed its definition gives,
// takes bytes and describes itself for the printing's system messages.
class CPrinterDevice : public CSerialDevice {
public:
    using CSerialDevice::CSerialDevice;

    // Opens the port (the port number is not used: the port is the device's "Connection").
    virtual bool OpenAtBaud(int portNumber) = 0;
    // Writes count bytes (up to 255); false at the first failure.
    virtual bool WriteBytes(const uint8_t* bytes, std::size_t count) = 0;
    // The text the printing puts into its system messages.
    virtual std::string Describe() const = 0;
};
