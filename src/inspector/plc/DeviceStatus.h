#pragma once

#include <cstdint>
#include <string>

// Device status codes; 0 is success.
inline constexpr int kStatusReady = 0;
inline constexpr int kStatusConnection = 100;
inline constexpr int kStatusHardware = 101;
inline constexpr int kStatusTimeout = 102;
inline constexpr int kStatusProtocol = 103;
inline constexpr int kStatusChecksum = 104;
inline constexpr int kStatusPrinterDefinition = 106;
inline constexpr int kStatusFailed = 107;

// The state of a serial device: a code, a flag and the text shown for it.
class CDeviceStatus {
public:
    // Stores the three and gives the code.
    int Set(int code, const std::string& text, int flag);
    bool Differs(int code) const { return m_code != code; }
    int GetCode() const { return m_code; }
    int GetFlag() const { return m_flag; }
    const std::string& GetText() const { return m_text; }

    // The word shown behind the device name for a code; empty for a code without one.
    static std::string StatusWord(int code);
    // The device name (with its trailing blank) followed directly by the word.
    static std::string StatusText(const std::string& deviceName, int code);

private:
    int m_code = 0;
    int m_flag = 0;
    std::string m_text;
};
