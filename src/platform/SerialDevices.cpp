/*
 * Finds the serial devices of the machine and decides which of them a COM name stands for. A name
 * becomes a number, a setting for that number wins, and otherwise the unmapped names up to
 * kAutoMappedPorts share out the present devices in list order. Devices are compared by resolved
 * path, so a by-id link and its ttyUSB node count as one. The list comes from the caller's source,
 * else the installed one, else a scan of the device tree.
 */
#include "platform/SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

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
        // Checking the number before it grows keeps it within int: five digits pass, so COM99999
        // is accepted, and a sixth after them is refused. COM0 also gives 0 and so counts as no
        // COM name.
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 9999)
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

namespace fs = std::filesystem;

// The number after a name's prefix ("ttyUSB3" with "ttyUSB" gives 3), or -1.
int NumberAfter(const std::string& name, const std::string& prefix)
{
    // At most six digits may follow the prefix, which keeps the number within int; a bare prefix
    // without digits is refused too.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int number = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// Two names of one device (a by-id link and its ttyUSB node) compare equal by this.
std::string DeviceIdentity(const std::string& path)
{
    std::error_code error;
    // Follows links and also accepts a path whose last parts do not exist, so a configured device
    // that is unplugged still gets an identity.
    const fs::path resolved = fs::weakly_canonical(fs::path(path), error);
    return error ? path : resolved.string();
}

// A missing folder gives an empty list rather than an error, as with serial/by-id when no USB
// adapter is plugged in. The sort matters because the directory gives its entries in no fixed
// order.
std::vector<std::string> SortedEntries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The ttyN names of one prefix, by number.
std::vector<std::string> NumberedEntries(const std::vector<std::string>& names, const std::string& prefix)
{
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& name : names) {
        const int number = NumberAfter(name, prefix);
        if (number >= 0)
            numbered.emplace_back(number, name);
    }
    // Sorting by number puts ttyUSB2 before ttyUSB10, which a sort by name would not.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> result;
    for (const auto& entry : numbered)
        result.push_back(entry.second);
    return result;
}

// A ttyS node stands for a UART only when the kernel has a device behind it whose type
// is known (type 0 is a port the kernel found no chip at).
bool IsRealUart(const std::string& sysRoot, const std::string& name)
{
    const fs::path tty = fs::path(sysRoot) / "class" / "tty" / name;
    std::error_code error;
    if (!fs::exists(tty / "device", error))
        return false;
    std::ifstream typeFile(tty / "type");
    int type = -1;
    // A type file that is missing or unreadable does not rule the port out; only a clear 0 does.
    return !(typeFile >> type) || type != 0;
}

SerialDeviceSource& InstalledSource()
{
    static SerialDeviceSource source;
    return source;
}

// The identities of the devices that settings give to the automatic names, so that none is handed
// out a second time. Without a lookup the loop does not run and the set is empty.
std::set<std::string> MappedDevices(const SerialSettingLookup& lookup)
{
    std::set<std::string> mapped;
    for (int n = 1; lookup && n <= kAutoMappedPorts; ++n) {
        const std::string device = lookup(SerialPortName(n));
        if (!device.empty())
            mapped.insert(DeviceIdentity(device));
    }
    return mapped;
}

}  // namespace

std::vector<std::string> ListPresentSerialDevices(const std::string& devRoot, const std::string& sysRoot)
{
    std::vector<std::string> devices;
    std::set<std::string> named;
    const std::string byId = devRoot + "/serial/by-id";
    for (const std::string& name : SortedEntries(byId)) {
        const std::string path = byId + "/" + name;
        devices.push_back(path);
        named.insert(DeviceIdentity(path));
    }
    const std::vector<std::string> entries = SortedEntries(devRoot);
    for (const char* prefix : {"ttyUSB", "ttyACM"}) {
        for (const std::string& name : NumberedEntries(entries, prefix)) {
            const std::string path = devRoot + "/" + name;
            // The insert fails when a by-id link already led to this node, so an adapter is listed
            // once, under its by-id name.
            if (named.insert(DeviceIdentity(path)).second)
                devices.push_back(path);
        }
    }
    for (const std::string& name : NumberedEntries(entries, "ttyS")) {
        if (IsRealUart(sysRoot, name))
            devices.push_back(devRoot + "/" + name);
    }
    return devices;
}

std::string SerialPortName(int comNumber)
{
    return "COM" + std::to_string(comNumber);
}

void InstallSerialDeviceSource(SerialDeviceSource source)
{
    InstalledSource() = std::move(source);
}

std::vector<std::string> PresentSerialDevices()
{
    const SerialDeviceSource& source = InstalledSource();
    return source ? source() : ListPresentSerialDevices();
}

std::string SerialDeviceForCom(int comNumber, const SerialSettingLookup& lookup,
                               const std::vector<std::string>& present)
{
    if (comNumber < 1)
        return std::string();
    const std::string configured = lookup ? lookup(SerialPortName(comNumber)) : std::string();
    // A setting is returned as it stands, without a check that the device is present. Above the
    // automatic range an empty setting means no device.
    if (!configured.empty() || comNumber > kAutoMappedPorts)
        return configured;
    // The unmapped names below this one have taken the first free devices.
    std::size_t taken = 0;
    for (int n = 1; n < comNumber; ++n)
        if (!lookup || lookup(SerialPortName(n)).empty())
            ++taken;
    const std::set<std::string> mapped = MappedDevices(lookup);
    // Example: COM1 is set to ttyUSB0, and ttyUSB0, ttyUSB1 and ttyUSB2 are present. For COM3 only
    // COM2 counts as taken, so taken is 1; ttyUSB0 is passed over as mapped, ttyUSB1 goes to COM2
    // and ttyUSB2 is returned.
    for (const std::string& device : present) {
        if (mapped.count(DeviceIdentity(device)) != 0)
            continue;
        if (taken == 0)
            return device;
        --taken;
    }
    return std::string();
}

std::string SerialDeviceForCom(int comNumber, const SerialSettingLookup& lookup, const SerialDeviceSource& source)
{
    // The devices are listed before the setting is looked up, even when the setting then decides
    // alone.
    return SerialDeviceForCom(comNumber, lookup, source ? source() : PresentSerialDevices());
}

std::string SerialDeviceForName(const std::string& portName, const SerialSettingLookup& lookup,
                                const SerialDeviceSource& source)
{
    const int number = ComNumberOfName(portName);
    // Whatever is not a COM name, such as a device path, is passed through unchanged.
    return number > 0 ? SerialDeviceForCom(number, lookup, source) : portName;
}

bool CanOpenSerialDevice(const std::string& device)
{
    if (device.empty())
        return false;
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the device from
    // becoming the controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios state{};
    // tcgetattr fails on anything that is not a terminal. The lock is the one SerialPort::Open
    // takes, so a port held there shows as unusable; closing the descriptor gives the lock back.
    const bool usable = tcgetattr(fd, &state) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return usable;
}

}  // namespace platform
