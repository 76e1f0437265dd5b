#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>

#include "inspector/plc/ChannelRecords.h"
#include "inspector/plc/DriverManager.h"
#include "inspector/plc/SerialDevice.h"
#include "inspector/plc/SerialPort.h"
#include "platform/RegistryKey.h"

// What the serial benchmarks of the DRAV driver share: their channel opened on the
// simulator's side of the line, and its request record filled.
namespace benchdrav {

// The channel the benchmarks drive.
inline constexpr int kChannel = 0;
inline constexpr int kGenerationTwoPcInterface = 0x20;
inline constexpr int kDravProtocol = 100;
// A start bit, eight data bits and a stop bit.
inline constexpr double kBitsPerByte = 10;

inline int BaudByteOf(int64_t baud)
{
    return baud == 115200 ? 17 : 0;  // any other byte is 9600
}

// The driver's settings name the device, in a machine root of its own.
inline bool PointDriverAt(const std::string& device)
{
    CRegistryKey key(platform::RegistryRoot::LocalMachine());
    const bool written = key.CreateKey(CSerialDevice::BuildSettingsKey(kInspectorProgramKey,
                                                                       kProtocolSlotNames[kSlotDrav])) == 1 &&
                         key.WriteString("Connection", device) == 1;
    return key.Close() == 1 && written;
}

// The channel's DRAV driver on the device at the rate: its settings pointed there, then opened.
inline bool OpenDravChannel(CDriverManager& manager, const std::string& device, int64_t baud)
{
    return PointDriverAt(device) &&
           manager.OpenChannel(kChannel, kGenerationTwoPcInterface, kDravProtocol, 0, BaudByteOf(baud), 0, 0, 0, 0);
}

// The channel's request for words of the P area from the first variable on; the values go
// into its data, low byte first, when they are given (a read leaves the data as it is).
inline void PrepareRequest(uint16_t first, int words, std::span<const uint16_t> values = {})
{
    uint8_t* request = g_requestRecords[kChannel].bytes;
    request[kRequestCount] = static_cast<uint8_t>(2 * words);
    request[kRequestStation] = 'P';
    request[kRequestStart] = first & 0xFF;
    request[kRequestStart + 1] = first >> 8;
    for (size_t k = 0; k < values.size(); ++k) {
        g_requestRecords[kChannel].Data()[2 * k] = values[k] & 0xFF;
        g_requestRecords[kChannel].Data()[2 * k + 1] = values[k] >> 8;
    }
}

// One transfer of the channel's request, a write or a read, waited for to its end; false
// when it did not start or ended with a fault.
inline bool Transfer(CDriverManager& manager, bool write)
{
    const bool started = write ? manager.StartWrite(kChannel, 0) : manager.StartRead(kChannel, 0);
    manager.Complete(kChannel);
    return started && g_channelStates[kChannel].result == 0;
}

// The run's time against the protocol minimum: the bytes the line carried, both ways, at
// their bit times at the rate.
inline void ReportAgainstTheLine(benchmark::State& state, double seconds, double lineBytes, int64_t baud)
{
    const double minimum = lineBytes * kBitsPerByte / static_cast<double>(baud);
    state.counters["minimum_s"] = minimum;
    state.counters["ratio"] = minimum > 0 ? seconds / minimum : 0;
}

}  // namespace benchdrav
