/*
 * Keeps the last status of a device and turns status codes into the words shown behind its name.
 */
#include "inspector/plc/DeviceStatus.h"

int CDeviceStatus::Set(int code, const std::string& text, int flag)
{
    // Only the low 16 bits are kept and returned, so 0x10064 becomes 100.
    m_code = code & 0xFFFF;
    m_text = text;
    m_flag = flag;
    return m_code;
}

std::string CDeviceStatus::StatusWord(int code)
{
    switch (code) {
    case kStatusReady: return "Ready";
    case kStatusConnection: return "Connection";
    case kStatusHardware: return "Hardware";
    case kStatusTimeout: return "Timeout";
    case kStatusProtocol: return "Protocol";
    case kStatusChecksum: return "Checksum";
    case kStatusFailed: return "Failed";
    // kStatusPrinterDefinition ends here too, leaving just the device name.
    default: return std::string();
    }
}

std::string CDeviceStatus::StatusText(const std::string& deviceName, int code)
{
    return deviceName + StatusWord(code);
}
