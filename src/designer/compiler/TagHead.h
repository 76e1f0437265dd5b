#pragma once

#include <cstdint>

namespace platform {
class Archive;
}

// The head every compiled tag record begins with: the tag kind code, and where the PLC
// messages carry the tag (block code, message number, position in the message), which
// the message lists fill in once the tables exist.
struct CTagHead {
    static constexpr uint16_t kNoMessage = 0xFFFF;

    // The head a new record of that kind starts with: no block, no message (kind 1 starts
    // at message 0), position 0.
    static CTagHead ForKind(uint8_t kind);

    void SetHead(uint8_t kind, uint8_t blockType, uint16_t message, uint16_t entry);
    // Six bytes.
    void Serialize(platform::Archive& archive) const;

    uint8_t m_kind = 0;
    uint8_t m_blockType = 0;
    uint16_t m_message = kNoMessage;
    uint16_t m_entry = 0;
};
