#include "platform/SerialDevices.h"

#include <cctype>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

// The number of a name "COMn" (any case), or 0.
int ComNumberOfName(const std::string& name)
{
    if (name.size() < 4 || std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M')
        return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 9999)
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

std::string SerialPortName(int comNumber)
{
    return "COM" + std::to_string(comNumber);
}

std::string DefaultSerialDevice(int comNumber)
{
    return comNumber < 1 ? std::string() : "/dev/ttyS" + std::to_string(comNumber - 1);
}

std::string SerialDeviceForCom(int comNumber, const SerialSettingLookup& lookup)
{
    if (comNumber < 1)
        return std::string();
    const std::string configured = lookup ? lookup(SerialPortName(comNumber)) : std::string();
    return configured.empty() ? DefaultSerialDevice(comNumber) : configured;
}

std::string SerialDeviceForName(const std::string& portName, const SerialSettingLookup& lookup)
{
    const int number = ComNumberOfName(portName);
    return number > 0 ? SerialDeviceForCom(number, lookup) : portName;
}

bool CanOpenSerialDevice(const std::string& device)
{
    if (device.empty())
        return false;
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios state{};
    const bool usable = tcgetattr(fd, &state) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return usable;
}

}  // namespace platform
