/*
 * Returns a port-name look-up that captures the profile by value rather than by reference.
 */
#include "designer/transfer/SerialPortsSetting.h"

platform::SerialSettingLookup SerialPortsSetting(const platform::Profile& profile)
{
    return [profile](const std::string& portName) {
        return profile.GetProfileString(platform::kSerialPortsSection, portName);
    };
}
