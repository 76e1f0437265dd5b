#pragma once

#include <array>
#include <cstdint>

#include "designer/model/FileHeader.h"
#include "platform/PasswordScrambler.h"
#include "platform/Serializable.h"

// The 58-byte head of the password file: the compiled file head, the user and level
// counts, the six key bytes of the password scrambler, the user limit and the offsets of
// the level and user tables. All zero when constructed.
class CPwmFileHead : public platform::Serializable {
    VANTREL_SERIALIZABLE(CPwmFileHead)

    static constexpr size_t kSize = 58;

    CPwmFileHead() = default;

    // Field by field, little-endian; the spare bytes at 40 and the words at 54 and 56 are
    // read but always written 0.
    void Serialize(platform::Archive& archive) override;

    CFileHeader m_head;
    uint16_t m_userCount = 0;
    std::array<uint8_t, platform::kPasswordKeyLength> m_keyBytes{};
    std::array<uint8_t, 2> m_spare{};
    uint16_t m_levelCount = 0;
    uint32_t m_levelTableOffset = 0;
    uint16_t m_userLimit = 0;
    uint32_t m_userTableOffset = 0;
    uint16_t m_reserved1 = 0;
    uint16_t m_reserved2 = 0;
};
