#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DravDriver.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/PlcClock.h"
#include "inspector/plc/SerialPort.h"
#include "platform/MonotonicClock.h"
#include "platform/RegistryKey.h"

namespace drav_test {

inline const std::string kProgramKey = kInspectorProgramKey;
inline const std::string kDeviceName = kProtocolSlotNames[kSlotDrav];
inline constexpr int kChannel = 0;
// Card selection on, as for protocol 101.
inline constexpr int kSelectCard = 1;

// The driver with its port's receive queue in view.
class TestableDravDriver : public CDravDriver {
public:
    using CDravDriver::CDravDriver;
    // The bytes waiting in the port's receive queue.
    std::size_t InputCount() const
    {
        auto* port = dynamic_cast<CSerialPort*>(Port());
        return port != nullptr ? port->GetInputCount() : 0;
    }
};

// A DRAV driver on channel 0 with the PLC layer on a stepping clock, so that the line's
// time-outs and the transfer's seconds pass without real waiting.
class DravDriverFixture : public ::testing::Test {
protected:
    DravDriverFixture() { UseClock(std::make_unique<platform::SteppingClock>(std::chrono::milliseconds(20))); }

    void SetUp() override { ResetChannelRecords(); }
    void TearDown() override
    {
        m_driver.reset();
        ResetChannelRecords();
    }

    // Before Open: the clock the port and the transfer seconds run on.
    void UseClock(std::unique_ptr<platform::MonotonicClock> clock)
    {
        m_scope.reset();
        m_clock = std::move(clock);
        m_scope.emplace(*m_clock);
    }

    static void SetConnection(const std::string& connection)
    {
        CRegistryKey key(platform::RegistryRoot::LocalMachine());
        ASSERT_TRUE(key.CreateKey(CSerialDevice::BuildSettingsKey(kProgramKey, kDeviceName)));
        key.WriteString("Connection", connection);
        key.Close();
    }

    // The driver's settings point at the device; channel 0 opens on it at 9600 8N1 as the
    // driver manager opens it.
    void Open(const std::string& device)
    {
        SetConnection(device);
        m_driver = std::make_unique<TestableDravDriver>(kProgramKey, kDeviceName);
        ASSERT_EQ(m_driver->OpenChannel(kChannel, 0, 100, 0, 3, 0, 0, 0, 0, 1, 0, 3, 0, 0), 0);
    }

    static void SetRequest(char area, unsigned first, unsigned count, unsigned card = 0)
    {
        std::uint8_t* head = g_requestRecords[kChannel].bytes;
        head[kRequestCount] = static_cast<std::uint8_t>(count);
        head[kRequestStation] = static_cast<std::uint8_t>(area);
        head[kRequestWord2Low] = static_cast<std::uint8_t>(card);
        head[kRequestStart] = static_cast<std::uint8_t>(first & 0xFF);
        head[kRequestStart + 1] = static_cast<std::uint8_t>(first >> 8);
    }

    static void SetData(std::initializer_list<int> bytes)
    {
        std::size_t at = 0;
        for (const int byte : bytes)
            g_requestRecords[kChannel].Data()[at++] = static_cast<std::uint8_t>(byte);
    }

    static std::vector<int> Data(std::size_t count)
    {
        const std::uint8_t* data = g_requestRecords[kChannel].Data();
        return std::vector<int>(data, data + count);
    }

    static CChannelState& State() { return g_channelStates[kChannel]; }

    // Polls as the cycle does, one cycle of time apart, until the transfer has ended;
    // the number of polls made.
    int PollToEnd(int most = 2000)
    {
        int polls = 0;
        while (State().transferState == kTransferRunning && polls < most) {
            m_driver->Poll(kChannel);
            m_clock->Sleep(std::chrono::milliseconds(10));
            ++polls;
        }
        return polls;
    }

    bool Read(char area, unsigned first, unsigned count, int cardSelect = 0)
    {
        SetRequest(area, first, count);
        if (!m_driver->StartRead(kChannel, cardSelect))
            return false;
        PollToEnd();
        return State().transferState == kTransferFinished;
    }

    bool Write(char area, unsigned first, std::initializer_list<int> bytes)
    {
        SetRequest(area, first, static_cast<unsigned>(bytes.size()));
        SetData(bytes);
        if (!m_driver->StartWrite(kChannel, 0))
            return false;
        PollToEnd();
        return State().transferState == kTransferFinished;
    }

    std::string StatusText() const { return m_driver->GetStatusText(); }
    static std::string Named(const std::string& word) { return kDeviceName + word; }

    std::unique_ptr<platform::MonotonicClock> m_clock;
    std::optional<ScopedPlcClock> m_scope;
    std::unique_ptr<TestableDravDriver> m_driver;
};

}  // namespace drav_test
