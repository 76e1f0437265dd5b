#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace platform {
class Archive;
}

// A reference to a compiled PLC message (4 bytes): the block code (block type + 1), a
// reserved byte and the message number. The block's name and whether it has an address
// are kept for comparisons and are not written.
class COneMsgDef {
public:
    COneMsgDef() = default;
    COneMsgDef(uint16_t message, uint8_t blockType, std::string blockName, bool hasAddress)
        : m_blockType(blockType), m_message(message), m_blockName(std::move(blockName)), m_hasAddress(hasAddress)
    {
    }

    // The same message and block code, and names equal ignoring letter case.
    bool IsSameBlock(const COneMsgDef& other) const;
    void Serialize(platform::Archive& archive) const;

    uint8_t m_blockType = 0;
    uint16_t m_message = 0;
    std::string m_blockName;
    bool m_hasAddress = false;
};
