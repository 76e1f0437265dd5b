#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One entry of the channel table that follows the channel count in the project header.
// Bytes are numbered as the runtime reads them: byte k of entry n lies at header offset
// 191 + 22n + k (the compiler writes its 22-byte records from 192 on, so its byte k - 1 is
// our byte k; byte 0 is the byte before the compiler's record and carries nothing).
class CChannelEntry {
public:
    static constexpr size_t kSize = 22;
    static constexpr size_t kTableOffset = 191;
    static constexpr size_t kCountOffset = 190;
    static constexpr int kMaxChannels = 4;

    static constexpr size_t kInterface = 1;
    static constexpr size_t kProtocol = 2;
    static constexpr size_t kStation = 3;
    static constexpr size_t kBaud = 4;
    static constexpr size_t kBoardParameter = 5;
    static constexpr size_t kParameter6 = 6;
    static constexpr size_t kParameter7 = 7;
    static constexpr size_t kParameter8 = 8;
    static constexpr size_t kFlags = 9;
    static constexpr size_t kParameter10 = 10;
    static constexpr size_t kBoardSlot = 15;

    static constexpr uint8_t kPcSerialInterface = 7;
    static constexpr uint8_t kPcDriverFlag = 0x04;
    static constexpr uint8_t kChangeFlagsFlag = 0x02;

    CChannelEntry() = default;
    // The entry of a channel in a 528-byte project header; channels past the table give an
    // entry of zeros.
    CChannelEntry(const uint8_t* header, size_t headerSize, int channel);

    uint8_t Byte(size_t k) const { return k < kSize ? m_bytes[k] : 0; }
    uint8_t Interface() const { return m_bytes[kInterface]; }
    uint8_t Protocol() const { return m_bytes[kProtocol]; }
    uint8_t Station() const { return m_bytes[kStation]; }
    uint8_t Baud() const { return m_bytes[kBaud]; }
    uint8_t Flags() const { return m_bytes[kFlags]; }
    uint8_t BoardSlot() const { return m_bytes[kBoardSlot]; }
    // The high nibble of the flags: 1 and 2 are the two board interface generations.
    int Generation() const { return m_bytes[kFlags] >> 4; }
    bool HasPcDriverFlag() const { return (m_bytes[kFlags] & kPcDriverFlag) != 0; }
    bool AppendsChangeFlags() const { return (m_bytes[kFlags] & kChangeFlagsFlag) != 0; }
    // Bytes 2, 3 and 7 are 3, 1 and 1: the channel takes no synchronous transfers.
    bool TakesNoSynchronousTransfers() const;

private:
    std::array<uint8_t, kSize> m_bytes{};
};

// The channel count of a project header, at most four.
int ChannelCountOf(const uint8_t* header, size_t headerSize);

// The channel count and entries of the loaded project (none without a project).
int ChannelCount();
CChannelEntry ChannelEntry(int channel);
