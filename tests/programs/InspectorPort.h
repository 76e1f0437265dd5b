#pragma once

#include <filesystem>
#include <string>

#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"

namespace test {

// Gives an inspector started with this settings folder a serial port: COM1 stands for the
// line, so the probe of its start finds a port whatever the machine has, and asks nothing.
inline bool GiveInspectorAPort(const std::filesystem::path& configRoot, const std::string& device)
{
    CRegistryKey key(platform::RegistryRoot::LocalMachineIn(configRoot));
    const bool written = key.CreateKey("SOFTWARE\\Zembrix AG\\Vantrel Project Inspector\\Serial Ports") == 1 &&
                         key.WriteString("COM1", device) == 1;
    key.Close();
    return written;
}

}  // namespace test
