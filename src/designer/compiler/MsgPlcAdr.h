#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Archive;
}

// Where one PLC connection finds a message (16 bytes): the block's link value, the area
// code of the matched address syntax, up to five address fields, the transfer length in
// bytes, the element width in bits, and bit 0 set when this is the block's selected link.
struct CMsgPlcAdr {
    static constexpr uint8_t kNoLink = 0xFF;
    static constexpr uint16_t kNoField = 0xFFFF;
    static constexpr uint8_t kSelectedLink = 0x01;

    void Serialize(platform::Archive& archive) const;

    uint8_t m_link = kNoLink;
    uint8_t m_area = 0xFF;
    std::array<uint16_t, 5> m_address = {kNoField, kNoField, kNoField, kNoField, kNoField};
    uint16_t m_length = 0;
    uint8_t m_bits = 0;
    uint8_t m_flags = 0;
};
