#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/OqeDriver.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialPort.h"
#include "platform/MonotonicClock.h"
#include "platform/RegistryKey.h"
#include "platform/RegistryRoot.h"
#include "support/CaseNames.h"

namespace oqetest {

// A failing case of a table is shown by its name, not by its bytes.
using test::PrintTo;

inline const std::string kOqeName = kProtocolSlotNames[kSlotOqe];
// Not channel 0, so a driver that forgets its channel shows up.
inline constexpr int kChannel = 2;

inline std::string OqeSettingsKey()
{
    return CSerialDevice::BuildSettingsKey(kInspectorProgramKey, kOqeName);
}

// Points the driver's settings at a device, as the communication dialog would.
inline void SetConnection(const std::string& device)
{
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    key.CreateKey(OqeSettingsKey());
    key.WriteString("Connection", device);
    key.Close();
}

// The driver with its port in view.
class TestableOqeDriver : public COqeDriver {
public:
    TestableOqeDriver() : COqeDriver(kInspectorProgramKey, kOqeName) {}
    CSerialPort* SerialPort() const { return dynamic_cast<CSerialPort*>(Port()); }
};

// The channel table bytes a channel is opened with.
struct OqeChannel {
    int flags = 0x24;
    int protocol = 105;
    int station = 1;
    int baud = 87;
    uint8_t e7 = 0;
    uint8_t e8 = 0;
    uint8_t e6 = 0;
    uint8_t e10 = 0;
};

// The head of a request: width code, station, the three area fields and the start.
struct OqeRequestHead {
    uint8_t width = kWidthBytes;
    uint8_t station = 1;
    uint8_t low2 = 0;
    uint8_t low1 = 0;
    uint16_t word3 = 0;
    uint16_t start = 0;
};

// Every wait of the driver runs on a stepping clock: a millisecond per slice of real
// waiting, so the replies of a peer on another thread come in good time and long
// time-outs still end after short real waits.
class OqeDriverTest : public ::testing::Test {
protected:
    OqeDriverTest() { ResetChannelRecords(); }

    void OpenOn(const std::string& device, const OqeChannel& channel = OqeChannel())
    {
        SetConnection(device);
        ASSERT_EQ(0, m_driver.OpenChannel(kChannel, channel.flags, channel.protocol, channel.station, channel.baud,
                                          channel.e7, channel.e8, channel.e6, channel.e10, 1, 0, 3, 0, 0));
    }

    static CRequestRecord& Request() { return g_requestRecords[kChannel]; }
    static CChannelState& State() { return g_channelStates[kChannel]; }

    static void SetRequest(const OqeRequestHead& head, uint8_t count, const std::string& data = std::string())
    {
        uint8_t* bytes = Request().bytes;
        bytes[kRequestCount] = count;
        bytes[kRequestWidth] = head.width;
        bytes[kRequestStation] = head.station;
        bytes[kRequestWord2Low] = head.low2;
        bytes[kRequestWord1Low] = head.low1;
        bytes[kRequestWord3] = static_cast<uint8_t>(head.word3 & 0xFF);
        bytes[kRequestWord3 + 1] = static_cast<uint8_t>(head.word3 >> 8);
        bytes[kRequestStart] = static_cast<uint8_t>(head.start & 0xFF);
        bytes[kRequestStart + 1] = static_cast<uint8_t>(head.start >> 8);
        std::memcpy(Request().Data(), data.data(), std::min(data.size(), kRequestDataSize));
    }

    static std::string RequestData(std::size_t count)
    {
        return std::string(reinterpret_cast<const char*>(Request().Data()), count);
    }

    static std::string TextPart()
    {
        return std::string(reinterpret_cast<const char*>(g_boardAreas[kChannel].TextPart()));
    }

    // Polls as the cycle does until the transfer has ended; false when it never does.
    bool PollToEnd()
    {
        for (int poll = 0; poll < 100000; ++poll) {
            m_driver.Poll(kChannel);
            if (State().transferState != kTransferRunning)
                return true;
        }
        return false;
    }

    platform::SteppingClock m_clock{std::chrono::milliseconds(1)};
    ScopedPlcClock m_installed{m_clock};
    TestableOqeDriver m_driver;
};

}  // namespace oqetest
