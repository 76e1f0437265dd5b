#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "designer/compiler/MsgPlcAdr.h"

// One PLC message, compiled from one data block (72 + 2n bytes): its size in 16-bit words,
// its address on each of the four connections, the cycle, the tag count, the list code and
// one entry per tag name. The block's name, type and the place of the written name serve
// the name directory and are not part of the record.
class CMsg {
public:
    static constexpr int kLinkCount = 4;
    static constexpr uint16_t kFixedWords = 36;

    void Serialize(platform::Archive& archive) const;

    uint16_t m_size = kFixedWords;
    std::array<CMsgPlcAdr, kLinkCount> m_links;
    uint16_t m_cycle = 0xFFFF;
    uint16_t m_count = 0;
    uint8_t m_code = 0;
    std::vector<uint16_t> m_entries;

    std::string m_blockName;
    int m_blockType = 0;
    uint32_t m_namePos = 0;
    uint8_t m_nameLength = 0;
};
